// What the board widget shows and where it points: the board picture with each piece's picture
// where the table puts it, transparent around the piece; the numbers of the points; the
// computer's move while it is shown; a piece dragged with the mouse; and the point found under
// a position of the widget.

#include <cmath>

#include "tests/shell/BoardImages.h"
#include "tests/shell/ShellTesting.h"

namespace {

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

QRect NumberBox(Point place) {
    const QPoint at = BoardWidget::positionOnPicture(place).toPoint();
    return QRect(at.x() - 10, at.y() - 10, 20, 20);
}

TEST(BoardWidgetPoints, PositionsByPlaceAndStrictSquaresAroundThem) {
    EXPECT_EQ(BoardWidget::positionOnPicture(0), QPointF(137, 75));
    EXPECT_EQ(BoardWidget::positionOnPicture(27), QPointF(90, 330));
    EXPECT_EQ(BoardWidget::positionOnPicture(44), QPointF(907, 434));

    const struct {
        int x, y;
        Point place;
    } cases[] = {
        {137, 75, 0},         {157, 75, kNoPoint},  {137, 95, kNoPoint}, {156, 94, 0},
        {118, 56, 0},         {117, 75, kNoPoint},  {907, 434, 44},      {486, 330, 31},
        {990, 300, kNoPoint}, {300, 526, kNoPoint}, {-5, -5, kNoPoint},  {180, 113, kNoPoint},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardWidget::pointOnPicture(QPointF(c.x, c.y)), c.place) << c.x << "," << c.y;
    for (Point place = 0; place < kPointCount; ++place)
        EXPECT_EQ(BoardWidget::pointOnPicture(BoardWidget::positionOnPicture(place)), place);
}

using BoardPaintTest = ShellTest;

TEST_F(BoardPaintTest, PiecesStandWhereTheTableSaysWithoutBackgrounds) {
    // The opening position, then a marked (selected) piece of side b.
    EXPECT_EQ(Grab(), ExpectedBoard(position()));
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    ASSERT_EQ(session().MarkedPoints(), std::vector<Point>{kFirstMoveFrom});
    EXPECT_EQ(Grab(), ExpectedBoard(position(), {kFirstMoveFrom}));
    // The hand holding the piece while it is held, the arrow again once it is let go.
    EXPECT_EQ(board()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(kFirstMoveFrom));
    EXPECT_EQ(board()->cursor().shape(), Qt::ArrowCursor);

    // No black rectangle: the corners of a piece's picture show the board.
    const QImage picture = Picture(":/pictures/board.png");
    const QImage shown = Grab();
    for (QPoint corner : {QPoint(-20, -15), QPoint(18, -15), QPoint(-20, 14), QPoint(18, 14)}) {
        const QPoint at = PositionOf(0) + corner;
        EXPECT_EQ(shown.pixel(at), picture.pixel(at)) << at.x() << "," << at.y();
    }
}

TEST_F(BoardPaintTest, DraggedPieceMovesAndCaptures) {
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(position().sideToMove, Side::A);
    EXPECT_EQ(Grab(), ExpectedBoard(position()));

    // A click (press and release on the same point) selects a movable piece and moves nothing.
    const Point movable = session().game().turn().movable.pieces[0];
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, PositionOf(movable));
    EXPECT_EQ(session().MarkedPoints(), std::vector<Point>{movable});
    EXPECT_EQ(position().sideToMove, Side::A);
    EXPECT_TRUE(PieceDrawnAt(Grab(), movable, kMarkedA));
}

TEST_F(BoardPaintTest, NumbersEveryPointWhenNumberingIsOn) {
    const QImage plain = Grab();
    std::vector<QRect> boxes;
    for (Point place = 0; place < kPointCount; ++place) boxes.push_back(NumberBox(place));

    ModalScript answers({Press(QMessageBox::Yes), Press(QMessageBox::No)});
    Run(Command::Numbering);
    ASSERT_TRUE(session().numbering());
    const QImage numbered = Grab();
    EXPECT_EQ(Compare(plain, numbered, boxes).outside, 0);
    for (const QRect& box : boxes)  // the empty centre point included
        EXPECT_GT(Compare(plain, numbered, {box}).inside, 10)
            << "no number at " << box.x() << "," << box.y();

    // After the half turn the top-left place carries label 44.
    Run(Command::InvertBoard);
    EXPECT_EQ(position().LabelAt(0), 44);
    const QImage turned = Grab();
    const QRect topLeftBox = NumberBox(0);
    EXPECT_NE(turned.copy(topLeftBox), numbered.copy(topLeftBox));

    Run(Command::Numbering);
    EXPECT_FALSE(session().numbering());
}

TEST_F(BoardPaintTest, ComputerMoveIsDrawnWhileShown) {
    const struct {
        const char* name;
        Point origin, destination;
        std::vector<int> captured, path;
    } cases[] = {
        {"plain step: one arrow origin to destination", 14, 13, {}, {}},
        {"capture: an arrow a step, victims marked and ringed", 21, 13, {23}, {21, 22, 13}},
    };
    // A point of the widget between two points of the board, a share of the way.
    const auto between = [this](Point from, Point to, double share, double aside = 0) {
        const QPointF a = board()->positionOf(from) + QPointF(0.5, 0.5);
        const QPointF along = board()->positionOf(to) - board()->positionOf(from);
        const QPointF across =
            QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y()) * aside;
        const QPointF at = a + along * share + across;
        return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(Command::NewGame);
        UseComputer([&](const SearchRequest&, SearchControl&) {
            return ChosenMove(c.origin, c.destination, c.captured, c.path);
        });
        Drag(kFirstMoveFrom, kFirstMoveTo);
        ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));

        const QImage shown = Grab();
        const std::vector<int> path =
            c.path.empty() ? std::vector<int>{c.origin, c.destination} : c.path;
        // Each step's arrow, its number half way in a dark disc; the numbers differ.
        std::vector<QImage> numbers;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            EXPECT_EQ(shown.pixelColor(between(path[i], path[i + 1], 0.3)), kShownMoveColour)
                << path[i] << "->" << path[i + 1];
            // Its head at the point it reaches: wider than the line.
            EXPECT_EQ(shown.pixelColor(between(path[i], path[i + 1], 0.75, 3)), kShownMoveColour);
            EXPECT_NE(shown.pixelColor(between(path[i], path[i + 1], 0.3, 4)), kShownMoveColour);
            const QPoint middle = between(path[i], path[i + 1], 0.5);
            EXPECT_EQ(shown.pixelColor(middle - QPoint(0, 7)), kShownMoveNumberFill);
            numbers.push_back(shown.copy(QRect(middle - QPoint(5, 5), QSize(11, 11))));
        }
        if (numbers.size() == 2) {
            EXPECT_NE(numbers[0], numbers[1]);
        }
        // The marks are the painting's: the position keeps its plain pieces.
        EXPECT_EQ(ContentAt(c.origin), Content::A);
        EXPECT_TRUE(PieceDrawnAt(shown, c.origin, kMarkedA));
        for (int victim : c.captured) {
            EXPECT_EQ(ContentAt(victim), Content::B);
            EXPECT_TRUE(PieceDrawnAt(shown, victim, kMarkedB));
            EXPECT_EQ(shown.pixelColor(PositionOf(victim) + QPoint(26, 0)), kShownMoveVictimRing);
        }

        // A press anywhere plays it; it is shown moving, then as it is.
        QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(interaction(), Interaction::Select);
        EXPECT_EQ(ContentAt(c.destination), Content::A);
        EXPECT_TRUE(board()->animation().running());
        board()->finishAnimation();
        EXPECT_EQ(Grab(), ExpectedBoard(position()));
    }
}

TEST_F(BoardPaintTest, PositionAtTheHandOverIsShownWhileTheComputerComputes) {
    UseComputer([](const SearchRequest&, SearchControl& control) { return WaitForStop(control); });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(interaction(), Interaction::ComputerThinking);
    ASSERT_TRUE(WaitUntil([&] { return computer.started.load(); }));
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(Grab(), ExpectedBoard(position()));
    EXPECT_EQ(board()->cursor().shape(), Qt::WaitCursor);
    window->close();
}

}  // namespace
