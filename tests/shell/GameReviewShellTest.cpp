// "Analyse" -> "Analyser la partie" in the window: the item becomes a stop while the review
// runs, its progress in the guidance and the panel, then the mistake's mark and every reviewed
// move's tooltip in the move list, and the graph, whose click shows the position after its move.

#include <QSignalSpy>
#include <QToolButton>

#include "shell/EvaluationGraph.h"
#include "shell/MoveList.h"
#include "shell/SidePanel.h"
#include "tests/shell/ShellTesting.h"

namespace {

// Side a on 0, side b on 44: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

class GameReviewShellTest : public ShellTest {
  protected:
    GameReviewShellTest() {
        session().SetReviewFunction([this](const ReviewedGame& game,
                                           std::shared_ptr<const computer_detail::EndgameTables>,
                                           ReviewControl* control) {
            control->positionsDone = 1;
            while (!release && !control->search.stop) QThread::msleep(1);
            GameReview review;
            if (control->search.stop) {
                review.stopped = true;
                return review;
            }
            // The first move fine, the second a mistake: 1 -> 10 was better.
            review.moves.push_back({game.moves[0], 20, 10, game.moves[0], false, false});
            review.moves.push_back(
                {game.moves[1], -10, -250, Move{Side::A, {1, 10}, {}}, false, true});
            return review;
        });
        Run(Command::TwoPlayers);
        session().SetPosition(MakePosition(kPlainRows, Side::B));
        Drag(44, 43);
        Drag(0, 1);
    }
    ~GameReviewShellTest() override { release = true; }

    SidePanel* panel() const { return window->sidePanel(); }
    MoveList* list() const { return panel()->moveList(); }
    EvaluationGraph* graph() const { return panel()->evaluationGraph(); }

    std::atomic<bool> release{false};
};

TEST_F(GameReviewShellTest, TheReviewMarksTheMistakeAndItsGraphChoosesAMove) {
    QAction* item = window->action(Command::Review);
    EXPECT_EQ(item->text(), QString::fromUtf8("A&nalyser la partie"));
    EXPECT_FALSE(graph()->isVisibleTo(panel()));
    Run(Command::Review);
    ASSERT_TRUE(session().IsReviewing());
    EXPECT_EQ(item->text(), QString::fromUtf8("Arrêter l'a&nalyse"));
    ASSERT_TRUE(WaitUntil([&] {
        return window->firstPartText().contains(QStringLiteral("position 2 sur 3")) &&
               panel()->reviewProgressLabel()->text() ==
                   QString::fromUtf8("Position 2 sur 3… (Échap l'arrête)");
    })) << window->firstPartText().toStdString();
    EXPECT_TRUE(panel()->reviewProgressLabel()->isVisibleTo(panel()));

    release = true;
    ASSERT_TRUE(WaitUntil([&] { return !session().IsReviewing(); }));
    EXPECT_EQ(item->text(), QString::fromUtf8("A&nalyser la partie"));
    EXPECT_FALSE(window->firstPartText().contains(QStringLiteral("Analyse")));
    EXPECT_FALSE(panel()->reviewProgressLabel()->isVisibleTo(panel()));

    // The marks: "?" after the mistake, the Expert's opinion in every reviewed move's tooltip.
    QTableWidgetItem* fine = list()->itemOfMove(0);
    QTableWidgetItem* mistake = list()->itemOfMove(1);
    ASSERT_TRUE(fine != nullptr && mistake != nullptr);
    EXPECT_FALSE(fine->text().contains(QLatin1Char('?')));
    EXPECT_FALSE(fine->data(MoveList::kMistakeRole).toBool());
    EXPECT_TRUE(fine->toolTip().contains(QString::fromUtf8("Selon l'Expert, pour Marron")));
    EXPECT_TRUE(mistake->text().endsWith(QStringLiteral(" ?")));
    EXPECT_TRUE(mistake->data(MoveList::kMistakeRole).toBool());
    EXPECT_EQ(list()->notationAt(mistake->row(), mistake->column()), QStringLiteral("0->1:"));
    EXPECT_TRUE(mistake->toolTip().contains(QString::fromUtf8("mieux valait 1 → 10")))
        << mistake->toolTip().toStdString();

    // The graph: a point a move, the mistake's below zero (brown: side a lost ground); a click
    // near a point chooses its move.
    ASSERT_TRUE(graph()->isVisibleTo(panel()));
    ASSERT_EQ(graph()->moveCount(), 2);
    // Beside it the moves keep their rows at every height, the panel scrolling when it must.
    const QSize size = window->size();
    for (int lower = 0; lower <= 250; lower += 10) {
        window->resize(size - QSize(0, lower));
        QCoreApplication::processEvents();
        EXPECT_GE(list()->viewport()->height(), MoveList::kLeastRows * list()->rowHeight(0))
            << lower;
    }
    window->resize(size);
    QCoreApplication::processEvents();
    EXPECT_LT(graph()->pointOf(0).y(), graph()->pointOf(1).y());
    QSignalSpy clicked(graph(), &EvaluationGraph::moveClicked);
    // The first move: the board shows the position after it; the last: the game as it is.
    for (const int index : {0, 1}) {
        QTest::mouseClick(graph(), Qt::LeftButton, Qt::NoModifier,
                          graph()->pointOf(index).toPoint() + QPoint(2, 5));
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked.takeFirst().at(0).toInt(), index);
        EXPECT_EQ(graph()->selectedMove(), index);
        const std::optional<int> past = index == 0 ? std::optional<int>(0) : std::nullopt;
        EXPECT_TRUE(WaitUntil([&] { return session().pastMoveShown() == past; })) << index;
        EXPECT_EQ(list()->pastItem(), index == 0 ? list()->itemOfMove(0) : nullptr);
    }

    // A move taken back drops the review, its marks and its graph.
    Run(Command::UndoMove);
    EXPECT_FALSE(graph()->isVisibleTo(panel()));
    EXPECT_FALSE(list()->itemOfMove(0)->toolTip().contains(QStringLiteral("Expert")));
}

// At the window's default size the panel has room for everything at once, the graph and the
// longest match (the Vela phase, its sentence folded), with the moves' 8 rows: it does not
// scroll.
TEST_F(GameReviewShellTest, AtTheDefaultSizeTheGraphAndTheVelaMatchNeedNoScrolling) {
    session().SetMatch(Match{true, Side::B, 1}, false);
    release = true;
    Run(Command::Review);
    ASSERT_TRUE(WaitUntil([&] { return !session().IsReviewing(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(graph()->isVisibleTo(panel()));
    ASSERT_TRUE(panel()->velaToggle()->isVisibleTo(panel()));
    ASSERT_FALSE(panel()->velaExplanationLabel()->isVisibleTo(panel()));
    EXPECT_LE(panel()->height(), panel()->parentWidget()->height());
    EXPECT_GE(list()->viewport()->height(), MoveList::kLeastRows * list()->rowHeight(0));
}

TEST(EvaluationGraphValue, ForYellowAndClamped) {
    const struct {
        Side mover;
        int after;
        double value;
    } kCases[] = {{Side::A, 150, 1.5},
                  {Side::B, 150, -1.5},
                  {Side::A, -900, -5.0},
                  {Side::B, -29990, 5.0},
                  {Side::A, 0, 0.0}};
    for (const auto& c : kCases) {
        ReviewedMove move;
        move.move.side = c.mover;
        move.after = c.after;
        EXPECT_DOUBLE_EQ(EvaluationGraph::valueForYellow(move), c.value) << c.after;
    }
}

std::vector<ReviewedMove> MovesOf(const std::string& sides) {
    std::vector<ReviewedMove> moves;
    for (const char side : sides) {
        ReviewedMove move;
        move.move.side = side == 'a' ? Side::A : Side::B;
        moves.push_back(move);
    }
    return moves;
}

// Numbered as the move list numbers its rows: a turn begins with the first mover's move, or with
// a move its row has no room for (the first move passed, a side moving twice).
TEST(EvaluationGraphTurns, AsTheMoveListNumbersThem) {
    const struct {
        const char* sides;
        std::vector<int> turns;
    } kCases[] = {{"babab", {1, 1, 2, 2, 3}},
                  {"bba", {1, 2, 2}},
                  {"baab", {1, 1, 2, 3}},
                  {"abab", {1, 1, 2, 2}}};
    for (const auto& c : kCases)
        EXPECT_EQ(EvaluationGraph::turnsOf(MovesOf(c.sides)), c.turns) << c.sides;
}

// Under the plot, as many turn numbers as stand apart: every turn in a short game, every 5 in a
// game of 30 turns at the panel's width.
TEST(EvaluationGraphTurns, AsManyNumbersAsStandApart) {
    TestApplication();
    const struct {
        int turns;
        std::vector<int> numbered;
    } kCases[] = {{2, {1, 2}}, {30, {1, 5, 10, 15, 20, 25, 30}}};
    for (const auto& c : kCases) {
        std::string sides;
        for (int i = 0; i < c.turns; ++i) sides += "ba";
        const std::vector<ReviewedMove> moves = MovesOf(sides);
        EvaluationGraph graph;
        graph.resize(240, graph.sizeHint().height());
        graph.showReview(&moves);
        std::vector<int> numbered;
        for (const int index : graph.numberedMoves()) numbered.push_back(graph.turnOf(index));
        EXPECT_EQ(numbered, c.numbered) << c.turns;
    }
}

}  // namespace
