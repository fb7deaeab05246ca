// The window at other sizes than the original one and on high-density screens: the board
// keeps its proportions, the pieces are drawn and found where the points stand at every size,
// and the pictures are drawn at the resolution shown, not stretched. The same tests run again
// with QT_SCALE_FACTOR=2 (a device pixel ratio of 2). The window, and the help window, never open
// larger than their screen's available area; their tests run again on a small screen and at pixel
// ratio 2.

#include "shell/HelpWindow.h"
#include "shell/SidePanel.h"
#include "shell/WindowFit.h"
#include "shell/pictures/BoardPicture.h"
#include "shell/pictures/PiecePictures.h"
#include "tests/session/SessionTesting.h"
#include "tests/shell/BoardImages.h"
#include "tests/shell/ShellTesting.h"

namespace {

// The device pixel ratio the run was started with.
qreal ExpectedPixelRatio() {
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

class Resizing : public ShellTest {
  protected:
    // Resizes the window so that the board widget gets this size.
    void ResizeBoard(QSize target) {
        window->resize(window->size() + target - board()->size());
        QCoreApplication::processEvents();
        ASSERT_EQ(board()->size(), target);
    }

    // Every point is found within its reach, scaled, and nowhere beyond it.
    void ExpectExactHitTests() {
        const double scale = board()->placement().scale;
        const double inside = 19.5 * scale;
        const double outside = 20.5 * scale;
        for (Point place = 0; place < kPointCount; ++place) {
            const QPointF at = board()->positionOf(place);
            EXPECT_EQ(board()->pointAt(at), place);
            for (const QPointF corner : {QPointF(inside, inside), QPointF(-inside, -inside),
                                         QPointF(inside, -inside), QPointF(-inside, inside)})
                EXPECT_EQ(board()->pointAt(at + corner), place) << place;
            for (const QPointF beyond : {QPointF(outside, 0), QPointF(-outside, 0),
                                         QPointF(0, outside), QPointF(0, -outside)})
                EXPECT_NE(board()->pointAt(at + beyond), place) << place;
        }
        EXPECT_EQ(board()->pointAt(QPointF(1, 1)), kNoPoint);
    }

    // The grabbed board shows, pixel for pixel on the device, the pictures drawn at the scale
    // shown: the board where no piece stands, and the side b piece of place 40 on its point.
    void ExpectPicturesAtTheResolutionShown() {
        const qreal ratio = board()->devicePixelRatioF();
        const BoardWidget::Placement placement = board()->placement();
        const double scale = placement.scale * ratio;
        const QImage shown = board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), board()->size() * ratio);
        const QPoint origin = (placement.origin * ratio).toPoint();

        const QImage picture = pictures::BoardPicture(scale);
        // Between the top rows of the board, where nothing is drawn over the picture.
        const QPoint free =
            ((BoardWidget::positionOnPicture(4) + QPointF(0, 38)) * scale).toPoint();
        for (int dx = -6; dx <= 6; ++dx)
            EXPECT_EQ(shown.pixel(origin + free + QPoint(dx, 0)),
                      picture.pixel(free + QPoint(dx, 0)));

        const QImage piece = pictures::PieceImage(pictures::PieceKind::B, scale)
                                 .convertToFormat(QImage::Format_ARGB32);
        const QPointF centre = (BoardWidget::positionOnPicture(40) + QPointF(0.5, 0.5)) * scale;
        const QPointF anchor =
            (QPointF(pictures::PieceAnchor(pictures::PieceKind::B)) + QPointF(0.5, 0.5)) * scale;
        const QPointF corner = QPointF(origin) + centre - anchor;
        const QPoint topLeft(qRound(corner.x()), qRound(corner.y()));
        int compared = 0;
        for (int y = 0; y < piece.height(); ++y)
            for (int x = 0; x < piece.width(); ++x) {
                if (qAlpha(piece.pixel(x, y)) != 255) continue;
                ++compared;
                EXPECT_EQ(shown.pixel(topLeft + QPoint(x, y)), piece.pixel(x, y) | 0xFF000000u)
                    << x << "," << y;
                if (HasFailure()) return;
            }
        EXPECT_GT(compared, 600 * scale * scale);
    }
};

TEST_F(Resizing, HitTestsAndPicturesAtThreeSizes) {
    EXPECT_EQ(board()->devicePixelRatioF(), ExpectedPixelRatio());
    const struct {
        const char* name;
        QSize board;
    } sizes[] = {{"two thirds", {660, 351}},
                 {"half as large again", {1485, 789}},
                 {"wider than the picture", {1300, 526}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        ResizeBoard(size.board);
        const BoardWidget::Placement placement = board()->placement();
        // Proportions kept, centred.
        EXPECT_NEAR(placement.scale,
                    std::min(size.board.width() / 990.0, size.board.height() / 526.0), 1e-9);
        EXPECT_NEAR(placement.origin.x() * 2 + 990 * placement.scale, size.board.width(), 1.0);
        EXPECT_NEAR(placement.origin.y() * 2 + 526 * placement.scale, size.board.height(), 1.0);
        ExpectExactHitTests();
        ExpectPicturesAtTheResolutionShown();

        // A move by the mouse at this size.
        Run(Command::TwoPlayers);
        Run(Command::NewGame);
        Drag(kFirstMoveFrom, kFirstMoveTo);
        EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    }
}

TEST_F(Resizing, MaximisedTheBoardFillsTheWindow) {
    window->showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return window->isMaximized(); }));
    QCoreApplication::processEvents();
    EXPECT_NE(board()->size(), QSize(990, 526));
    ExpectExactHitTests();
    ExpectPicturesAtTheResolutionShown();
}

// At 640 x 400 the board keeps the larger part of the window: the side panel narrows.
TEST_F(Resizing, InASmallWindowTheBoardKeepsTheLargerPart) {
    window->resize(640, 400);
    QCoreApplication::processEvents();
    const QWidget* dock = window->sidePanelDock();
    ASSERT_TRUE(dock->isVisible());
    EXPECT_GT(board()->width(), dock->width());
    EXPECT_GT(board()->width() * board()->height(), dock->width() * dock->height());
    EXPECT_GE(window->sidePanel()->width(), SidePanel::kNarrowestWidth);
}

TEST(WindowFit, TheSizeIsTheOneWantedWithinTheRoom) {
    const struct {
        const char* name;
        QSize wanted;
        QSize room;
        QSize fitted;
    } cases[] = {
        {"room to spare", {1250, 635}, {1904, 1040}, {1250, 635}},
        {"exactly the room", {1250, 635}, {1250, 635}, {1250, 635}},
        {"too wide", {1250, 635}, {1008, 560}, {1008, 560}},
        {"too tall only", {900, 635}, {1350, 500}, {900, 500}},
        {"a remembered size twice the screen", {3200, 2000}, {1584, 960}, {1584, 960}},
        {"no room at all", {1250, 635}, {-16, 0}, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowFit::fittedSize(c.wanted, c.room), c.fitted) << c.name;
}

// Once framed, the frame's own margins count: the whole frame, title bar included, stands in
// the screen's available area.
TEST(WindowFit, TheFrameStandsInTheRoom) {
    const struct {
        const char* name;
        QRect room;
        QPoint frameTopLeft;
        QSize size;
        QMargins frame;
        bool centre;
        WindowFit::Fit fit;
    } cases[] = {
        {"framed above the screen's top: centred",
         {0, 0, 800, 500},
         {0, -10},
         {784, 460},
         {1, 10, 1, 4},
         false,
         {{7, 13}, {784, 460}}},
        {"a title bar taller than the allowance",
         {0, 0, 800, 500},
         {0, 0},
         {784, 470},
         {1, 45, 1, 4},
         true,
         {{7, 0}, {784, 451}}},
        {"inside: kept",
         {0, 0, 1920, 1040},
         {100, 50},
         {1000, 635},
         {1, 20, 1, 5},
         false,
         {{100, 50}, {1000, 635}}},
        {"below a panel at the top",
         {0, 30, 1366, 738},
         {0, 0},
         {1250, 700},
         {1, 20, 1, 5},
         true,
         {{57, 36}, {1250, 700}}},
        {"partly off the right: centred",
         {0, 0, 1366, 738},
         {900, 10},
         {800, 600},
         {1, 20, 1, 5},
         false,
         {{282, 56}, {800, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFit::Fit fit =
            WindowFit::fitInRoom(c.room, c.frameTopLeft, c.size, c.frame, c.centre);
        EXPECT_EQ(fit.frameTopLeft, c.fit.frameTopLeft);
        EXPECT_EQ(fit.size, c.fit.size);
    }
}

class WindowFitOnScreen : public ShellTest {
  protected:
    // The window and the room its frame takes lie inside the screen's available area.
    void ExpectInsideTheScreen() const {
        const QRect room = window->screen()->availableGeometry();
        const QRect outer(window->pos(), window->size() + WindowFit::kFrameAllowance);
        EXPECT_TRUE(room.contains(outer))
            << "window at " << outer.x() << "," << outer.y() << " of " << outer.width() << "x"
            << outer.height() << " on " << room.width() << "x" << room.height();
    }
};

TEST_F(WindowFitOnScreen, OpensInsideTheScreenAlsoWhenALargerSizeWasRemembered) {
    ExpectInsideTheScreen();
    const QSize screen = window->screen()->availableGeometry().size();
    // The board at its original size on a screen with room for the whole window.
    if (screen.width() >= 1600 && screen.height() >= 900) {
        EXPECT_EQ(board()->size(), QSize(990, 526));
    }

    // A size larger than the screen, remembered at closing.
    window->move(40, 30);
    window->resize(screen * 2);
    window->close();
    OpenWindow();
    ExpectInsideTheScreen();
    EXPECT_LE(window->width(), screen.width());

    // A place off the screen, remembered.
    window->resize(400, 300);
    window->move(screen.width() + 500, screen.height() + 500);
    window->close();
    OpenWindow();
    ExpectInsideTheScreen();
}

// The help window too: at its preferred size where the screen has room, else as large as the room
// leaves it; its frame inside the screen's available area either way.
TEST_F(WindowFitOnScreen, TheHelpWindowFitsTheScreen) {
    Run(Command::Help);
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    const QRect room = help->screen()->availableGeometry();
    const QRect outer(help->pos(), help->size() + WindowFit::kFrameAllowance);
    EXPECT_TRUE(room.contains(outer)) << "help at " << outer.x() << "," << outer.y() << " of "
                                      << outer.width() << "x" << outer.height();
    const QSize helpRoom = room.size() - WindowFit::kFrameAllowance;
    EXPECT_EQ(help->width(), std::min(HelpWindow::kPreferredSize.width(), helpRoom.width()));
    EXPECT_EQ(help->height(), std::min(HelpWindow::kPreferredSize.height(), helpRoom.height()));
}

TEST(BoardRendering, AtPixelRatioTwoThePicturesAreDrawnAtTwiceTheirResolution) {
    // A picture drawn at twice the size is not the original stretched: its lines and edges
    // stay one device pixel sharp.
    const QImage original = pictures::PieceImage(pictures::PieceKind::A, 1.0);
    const QImage doubled = pictures::PieceImage(pictures::PieceKind::A, 2.0);
    ASSERT_EQ(doubled.size(), original.size() * 2);
    for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation})
        EXPECT_NE(doubled, original.scaled(doubled.size(), Qt::IgnoreAspectRatio, mode));
    const QImage board = pictures::BoardPicture(2.0);
    ASSERT_EQ(board.size(), QSize(1980, 1052));
    const QImage stretched = pictures::BoardPicture(1.0).scaled(board.size());
    EXPECT_NE(board, stretched);

    // The widget's own drawing at that ratio: the same pictures, device pixel for pixel.
    TestApplication();
    TestSession session;
    BoardWidget widget(session.session);
    const QImage shown =
        widget.renderImage(QSize(990, 526), 2.0).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(1980, 1052));
    EXPECT_EQ(shown.pixel(2 * 480, 2 * 113), board.pixel(2 * 480, 2 * 113));
    EXPECT_EQ(shown.copy(0, 0, 200, 100), board.copy(0, 0, 200, 100));
}

}  // namespace
