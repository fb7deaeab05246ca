// morvelan-pictures: draws every picture of the Morvelan desktop program and writes them as
// PNG files into a folder.
//
// Usage: morvelan-pictures <output folder>
//
// The board picture places its lines exactly through the screen positions of the 45 points
// (taken from the board library), the piece pictures are stones on pure white backgrounds
// that the board view draws transparent, and the cursors, icons, tool bar images and the
// About picture complete the set. Everything is drawn here with QPainter; nothing is loaded.
// The output is repeatable: the textures use a fixed seed. The pictures are committed under
// shell/resources/pictures, so the game's build does not run this program. The application
// icon is also written as a scalable SVG picture, drawn by the same strokes, and as the Windows
// program's icon file (app-icon.ico).

#include <QDir>
#include <QString>

#include <cstdio>

#include "shell/pictures/BoardPicture.h"
#include "shell/pictures/Canvas.h"
#include "shell/pictures/PiecePictures.h"
#include "tools/pictures/IconPictures.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitWriteFailed = 1;

bool WriteAll(const QString& folder) {
    using namespace pictures;
    bool ok = true;
    const QImage board = BoardPicture().convertToFormat(QImage::Format_RGB888);
    ok &= SavePng(board, folder, "board.png");

    const std::vector<PiecePicture> pieces = PiecePictures();
    for (const PiecePicture& piece : pieces) ok &= SavePng(piece.image, folder, piece.file);

    for (int size : kCursorSizes) {
        ok &= SavePng(HandCursor(true, size), folder, QString("cursor-hand-a-%1.png").arg(size));
        ok &= SavePng(HandCursor(false, size), folder, QString("cursor-hand-b-%1.png").arg(size));
    }
    for (int size : kAppIconSizes)
        ok &= SavePng(AppIcon(size), folder, QString("app-icon-%1.png").arg(size));
    ok &= SaveFile(AppIconSvg(), folder, "app-icon.svg");
    ok &= SaveFile(AppIconIco(), folder, "app-icon.ico");

    ok &= SavePng(ToolbarUndo(), folder, "toolbar-undo.png");
    ok &= SavePng(ToolbarAbout(), folder, "toolbar-about.png");
    ok &= SavePng(AboutPicture(board), folder, "about.png");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvelan-pictures <output folder>\n");
        return kExitUsage;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "morvelan-pictures: cannot create %s\n", argv[1]);
        return kExitWriteFailed;
    }
    if (!WriteAll(folder)) return kExitWriteFailed;
    std::printf("morvelan-pictures: pictures written to %s\n", argv[1]);
    return 0;
}
