// What the board view shows: the board picture with each piece's picture where the table puts
// it, transparent around the piece; the numbers of the points; the computer's move in 'O'; and
// a piece dragged with the mouse.

#include "tests/shell/ShellTesting.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
const QColor kShownMoveColour(200, 200, 20);

struct PieceDrawing {
    char content;
    const char* picture;
    QPoint offset;
};
const PieceDrawing kPieces[] = {{'a', ":/pictures/piece-a.png", {-20, -15}},
                                {'b', ":/pictures/piece-b.png", {-20, -15}},
                                {'A', ":/pictures/piece-a-marked.png", {-20, -17}},
                                {'B', ":/pictures/piece-b-marked.png", {-21, -17}}};

QImage Picture(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

// The board as it should look: the board picture, and each piece's non-white pixels over it.
QImage ExpectedBoard(BoardPoint* root) {
    QImage image = Picture(":/pictures/board.png");
    Board::ForEachByPlace(root, [&](BoardPoint* p) {
        for (const PieceDrawing& piece : kPieces) {
            if (piece.content != p->content) continue;
            const QImage picture = Picture(piece.picture);
            const QPoint corner = QPoint(p->x, p->y) + piece.offset;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != kWhite)
                        image.setPixel(corner.x() + x, corner.y() + y, picture.pixel(x, y));
        }
    });
    return image;
}

// The pixels where two images differ, as a count inside and outside a set of rectangles.
struct Difference {
    int inside = 0;
    int outside = 0;
};
Difference Compare(const QImage& a, const QImage& b, const std::vector<QRect>& areas) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            const bool in = std::any_of(areas.begin(), areas.end(),
                                        [&](const QRect& r) { return r.contains(x, y); });
            ++(in ? d.inside : d.outside);
        }
    return d;
}

QRect NumberBox(const BoardPoint* p) {
    return QRect(p->x - 10, p->y - 10, 20, 20);
}

using BoardPaintTest = ShellTest;

TEST_F(BoardPaintTest, PiecesStandWhereTheTableSaysWithoutBackgrounds) {
    // The opening position, then a marked (selected) piece of side b.
    EXPECT_EQ(Grab(), ExpectedBoard(session().board.root));
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    ASSERT_EQ(ContentOf(kFirstMoveFrom), 'B');
    EXPECT_EQ(Grab(), ExpectedBoard(session().board.root));
    // The hand holding the piece while it is held, the arrow again once it is let go.
    EXPECT_EQ(view()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    EXPECT_EQ(view()->cursor().shape(), Qt::ArrowCursor);

    // No black rectangle: the corners of a piece's picture show the board.
    const QImage board = Picture(":/pictures/board.png");
    const QImage shown = Grab();
    const BoardPoint* topLeft = At(0);
    for (QPoint corner : {QPoint(-20, -15), QPoint(18, -15), QPoint(-20, 14), QPoint(18, 14)}) {
        const QPoint at = QPoint(topLeft->x, topLeft->y) + corner;
        EXPECT_EQ(shown.pixel(at), board.pixel(at)) << at.x() << "," << at.y();
    }
}

TEST_F(BoardPaintTest, DraggedPieceMovesAndCaptures) {
    Command(command_id::kTwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    EXPECT_EQ(ContentOf(kFirstMoveFrom), kEmpty);
    EXPECT_EQ(ContentOf(kFirstMoveTo), 'b');
    EXPECT_EQ(ContentOf(13), kEmpty);
    EXPECT_EQ(ContentOf(4), kEmpty);
    EXPECT_EQ(session().sideToMove, 'a');
    EXPECT_EQ(Grab(), ExpectedBoard(session().board.root));

    // A click (press and release on the same point) selects a movable piece and moves nothing.
    const int movable = session().rules.movable.First()->index;
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, PositionOf(movable));
    EXPECT_EQ(ContentOf(movable), 'A');
    EXPECT_EQ(session().sideToMove, 'a');
}

TEST_F(BoardPaintTest, NumbersEveryPointWhenNumberingIsOn) {
    const QImage plain = Grab();
    std::vector<QRect> boxes;
    Board::ForEachByPlace(session().board.root,
                          [&](BoardPoint* p) { boxes.push_back(NumberBox(p)); });

    ModalScript answers({Press(QMessageBox::Yes), Press(QMessageBox::No)});
    Command(command_id::kNumbering);
    ASSERT_TRUE(logic().NumberingShown());
    const QImage numbered = Grab();
    EXPECT_EQ(Compare(plain, numbered, boxes).outside, 0);
    for (const QRect& box : boxes)  // the empty centre point included
        EXPECT_GT(Compare(plain, numbered, {box}).inside, 10)
            << "no number at " << box.x() << "," << box.y();

    // After the half turn the top-left place carries label 44.
    Command(command_id::kInvertBoard);
    EXPECT_EQ(session().board.root->index, 44);
    const QImage turned = Grab();
    const QRect topLeftBox = NumberBox(session().board.root);
    EXPECT_NE(turned.copy(topLeftBox), numbered.copy(topLeftBox));

    Command(command_id::kNumbering);
    EXPECT_FALSE(logic().NumberingShown());
}

TEST_F(BoardPaintTest, ComputerMoveIsDrawnInO) {
    const struct {
        const char* name;
        int origin, destination;
        std::vector<int> captured, path;
    } cases[] = {
        {"plain step: one line origin to destination", 14, 13, {}, {}},
        {"capture: the path drawn, victims marked", 21, 13, {23}, {13, 22, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(command_id::kNewGame);
        UseFakeComputer([&](FakeComputer& computer) {
            computer.ChooseMove(c.origin, c.destination, c.captured, c.path);
        });
        Drag(kFirstMoveFrom, kFirstMoveTo);
        ASSERT_TRUE(WaitUntil([&] { return logic().state == 'O'; }));

        const QImage shown = Grab();
        std::vector<int> path = c.path.empty() ? std::vector<int>{c.destination, c.origin} : c.path;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const QPoint middle = (PositionOf(path[i]) + PositionOf(path[i + 1])) / 2;
            EXPECT_EQ(shown.pixelColor(middle + QPoint(5, 0)), kShownMoveColour)
                << path[i] << "->" << path[i + 1];
        }
        EXPECT_EQ(ContentOf(c.origin), 'A');
        for (int victim : c.captured) EXPECT_EQ(ContentOf(victim), 'B');

        // A press anywhere plays it.
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(logic().state, 'S');
        EXPECT_EQ(ContentOf(c.destination), 'a');
        EXPECT_EQ(Grab(), ExpectedBoard(session().board.root));
    }
}

TEST_F(BoardPaintTest, SnapshotIsShownWhileTheComputerComputes) {
    std::atomic<bool> scribbled{false};
    UseFakeComputer([&](FakeComputer& computer) {
        // The worker owns the live board meanwhile.
        computer.session.board.byIndex[0]->content = kEmpty;
        scribbled = true;
        while (!computer.stop) QThread::msleep(1);
    });
    const QImage before = [&] {
        Drag(kFirstMoveFrom, kFirstMoveTo);
        return ExpectedBoard(session().board.snapshotRoot);
    }();
    ASSERT_TRUE(WaitUntil([&] { return scribbled.load(); }));
    EXPECT_EQ(Grab(), before);
    view()->Shutdown();
}

}  // namespace
