// The log replay as the board view runs it: the selected line's position and move, the board
// left to the replay while it is open, and the new game that closes it.

#include "tests/session/ViewTesting.h"

namespace {

class ReplayView : public ViewTest {
  protected:
    // b takes 13 and 4 from 31; a answers 12 -> 4, taking 20, 28 and 36 by withdrawal.
    std::string PlayTwoMoves() {
        Drag(31, 22);
        Drag(12, 4);
        if (view.state == 'C') view.OnKeyUp(kKeyEscape);
        session.logFile.Flush();
        return session.logFile.Path();
    }
    static std::vector<int> Labels(const std::vector<BoardPoint*>& points) {
        std::vector<int> labels;
        for (BoardPoint* p : points) labels.push_back(p->index);
        return labels;
    }
};

TEST_F(ReplayView, SelectedMoveLineIsShownOnThePositionBeforeIt) {
    const std::string log = PlayTwoMoves();
    view.BeginReplay(log);
    ASSERT_TRUE(view.IsReplayOpen());
    ASSERT_EQ(view.ReplayLines().size(), 4u);
    EXPECT_EQ(view.ReplayLines()[2], "joueur b: 31->22:4,13,\r\n");

    view.SelectReplayLine(2);
    EXPECT_EQ(view.state, 'O');
    const std::optional<ShownMove> shown = view.PrepareShownMove();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->origin, At(31));
    EXPECT_EQ(shown->destination, At(22));
    EXPECT_EQ(Labels(shown->captured), (std::vector<int>{4, 13}));
    EXPECT_EQ(Shown(), "aaaaAaaaa/aaaaAaaaa/baba.baba/bbbbBbbbb/bbbbbbbbb");

    view.SelectReplayLine(3);
    EXPECT_EQ(Upper(At(22)->content), 'B');
    EXPECT_EQ(At(13)->content, kEmpty);
    EXPECT_EQ(view.PrepareShownMove()->origin, At(12));

    // The header after a move line: the initial position and nothing drawn.
    view.SelectReplayLine(0);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_FALSE(view.PrepareShownMove());
}

TEST_F(ReplayView, TheBoardBelongsToTheReplayUntilItClosesWithANewGame) {
    const std::string log = PlayTwoMoves();
    platform.ChooseNext(log);
    ASSERT_TRUE(view.OnReplay());
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::ReplayLog);
    view.SelectReplayLine(2);
    const std::string shown = Shown();

    for (int id : {command_id::kNewGame, command_id::kUndoMove, command_id::kLoad,
                   command_id::kInvertBoard, command_id::kReplay})
        EXPECT_FALSE(view.IsCommandEnabled(id)) << id;
    view.OnLeftButtonDown(2000, 2000);  // no confirmation of a replayed move
    view.OnKeyUp(kKeySpace);
    view.OnUndoMove();
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(view.state, 'O');

    view.SetReplayNumbering(true);
    EXPECT_TRUE(view.NumberingShown());
    view.EndReplay();
    EXPECT_FALSE(view.IsReplayOpen());
    EXPECT_FALSE(view.NumberingShown());
    EXPECT_EQ(view.state, 'S');
    EXPECT_NE(session.logFile.Path(), log);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_TRUE(session.history.IsEmpty());
}

TEST_F(ReplayView, CancelledOrUnreadableFilesAndAComputerMoveOnShow) {
    platform.ChooseNext(std::nullopt);
    EXPECT_FALSE(view.OnReplay());
    EXPECT_FALSE(view.IsReplayOpen());

    view.BeginReplay(logs.File("missing.log"));
    EXPECT_TRUE(view.ReplayLines().empty());
    view.SelectReplayLine(0);
    view.EndReplay();

    // Replaying starts over: a computer move waiting on show is given up.
    PlayAgainstScript();
    computer.moves.push_back({12, 4, {20, 28, 36}});
    Drag(31, 22);
    FinishComputerTurn();
    ASSERT_EQ(view.state, 'O');
    view.BeginReplay(session.logFile.Path());
    EXPECT_EQ(computer.releases, 1);
    EXPECT_FALSE(computer.HasChosenMove());
    view.EndReplay();
    EXPECT_EQ(view.state, 'S');
}

}  // namespace
