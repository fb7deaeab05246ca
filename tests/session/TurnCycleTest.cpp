// The turn cycle through presses and releases at the points' screen positions.

#include "computer/ComputerPlayer.h"
#include "tests/session/ViewTesting.h"

namespace {

struct HitCase {
    int x, y;
    int label;  // -1: no point
};

TEST_F(ViewTest, HitTestUsesStrictSquaresAroundTheTablePositions) {
    const HitCase cases[] = {
        {137, 75, 0},   {157, 75, -1},  {137, 95, -1},  {156, 94, 0},
        {118, 56, 0},   {117, 75, -1},  {907, 434, 44}, {486, 330, 31},
        {990, 300, -1}, {300, 526, -1}, {-5, -5, -1},   {180, 113, -1},
    };
    for (const HitCase& c : cases) {
        BoardPoint* p = board.HitTest(c.x, c.y);
        EXPECT_EQ(p ? p->index : -1, c.label) << c.x << "," << c.y;
    }
}

TEST_F(ViewTest, DirectionBetweenAndStepPiece) {
    // 22 is even: eight links; 31 is odd: four.
    const int neighbours[][3] = {{22, 12, kNorthWest}, {22, 13, kNorth},     {22, 14, kNorthEast},
                                 {22, 21, kWest},      {22, 23, kEast},      {22, 30, kSouthWest},
                                 {22, 31, kSouth},     {22, 32, kSouthEast}, {22, 40, 0},
                                 {31, 21, 0},          {31, 22, kNorth},     {22, 22, 0}};
    for (const auto& n : neighbours)
        EXPECT_EQ(DirectionBetween(At(n[0]), At(n[1])), n[2]) << n[0] << "->" << n[1];

    BoardPoint* piece = At(31);
    StepPiece(piece, 'b', kNorth);
    EXPECT_EQ(piece, At(22));
    EXPECT_EQ(At(22)->content, 'B');
    EXPECT_EQ(At(31)->content, kEmpty);
    StepPiece(piece, 'b', kNoDirection);  // stays, still marked
    EXPECT_EQ(piece, At(22));
    EXPECT_EQ(At(22)->content, 'B');
}

TEST_F(ViewTest, InSelectAPieceMovesOnlyByDragging) {
    Click(31);
    EXPECT_EQ(session.selected, At(31));
    EXPECT_EQ(At(31)->content, 'B');
    EXPECT_FALSE(view.pieceHeld);

    Click(30);  // another movable piece takes the selection and the mark
    EXPECT_EQ(session.selected, At(30));
    EXPECT_EQ(At(31)->content, 'b');

    // Click then click on the empty neighbour: the second press drops the selection.
    Click(31);
    Click(22);
    EXPECT_EQ(session.selected, nullptr);
    EXPECT_EQ(Shown(), Rows(kInitialRows));

    // A press on an enemy or an empty point drops the selection as well.
    Click(31);
    Press(13);
    EXPECT_EQ(session.selected, nullptr);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    Release(13);

    Drag(31, 22);
    EXPECT_EQ(At(31)->content, kEmpty);
    EXPECT_EQ(Upper(At(22)->content), 'B');
    EXPECT_EQ(At(13)->content, kEmpty);
    EXPECT_EQ(At(4)->content, kEmpty);
    EXPECT_GT(platform.statusRefreshes, 0);
}

TEST_F(ViewTest, RefusedReleasesLeaveThePieceSelected) {
    Press(31);
    Release(40);                      // occupied
    Release(0);                       // occupied and not a neighbour
    view.OnLeftButtonUp(2000, 2000);  // no point
    EXPECT_EQ(session.selected, At(31));
    EXPECT_EQ(At(31)->content, 'B');
    EXPECT_EQ(session.history.Count(), 0);
    Release(22);
    EXPECT_EQ(session.history.Count(), 1);
}

TEST_F(ViewTest, ChainContinuesByClickAndIgnoresOtherPieces) {
    Position(kChainRows, 'b');
    Drag(40, 31);
    ASSERT_EQ(view.state, 'C');
    EXPECT_EQ(At(31)->content, 'B');
    EXPECT_EQ(Shown(), "a......../........./........./....B.aa./........b");

    Click(44);                // another piece: nothing
    view.OnKeyUp(kKeySpace);  // Space: nothing
    view.OnKeyUp(kKeyEscape + 1);
    EXPECT_EQ(view.state, 'C');
    EXPECT_EQ(session.selected, At(31));

    Click(32);  // a press on the empty neighbour keeps the selection; the release steps
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_EQ(Shown(), "a......../........./........./.....b.../........b");
    EXPECT_EQ(GameLines(), std::vector<std::string>{"joueur b: 40->31->31->32:4,13,22,34,33,"});
}

TEST_F(ViewTest, PressingTheMovingPieceAgainHoldsIt) {
    Position(kChainRows, 'b');
    Drag(40, 31);
    Press(31);
    EXPECT_TRUE(view.pieceHeld);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::HandBrownPiece);
    Release(32);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::Default);
    EXPECT_EQ(At(32)->content, 'b');
}

TEST_F(ViewTest, EscEndsTheChainAndLogsIt) {
    Position(kChainRows, 'b');
    view.OnKeyUp(kKeyEscape);  // in 'S': nothing
    Drag(40, 31);
    view.OnKeyUp(kKeyEscape);
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_EQ(session.selected, nullptr);
    EXPECT_EQ(At(31)->content, 'b');
    EXPECT_EQ(GameLines(), std::vector<std::string>{"joueur b: 40->31:4,13,22,"});
    EXPECT_EQ(session.history.Top().end, At(31));
    EXPECT_TRUE(session.rules.chainPath.IsEmpty());
}

TEST_F(ViewTest, SingleCapturerHintMarksItThenDropsIt) {
    Position(kChainRows, 'b');
    Press(44);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Vous avez un unique pion que peut prendre");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].owner, Platform::Owner::View);
    EXPECT_EQ(session.selected, nullptr);
    EXPECT_EQ(At(40)->content, 'b');
    Release(43);
    EXPECT_EQ(Shown(), Rows(kChainRows));
}

TEST_F(ViewTest, ApproachOrWithdrawalIsChosenByPressingACandidate) {
    struct Choice {
        int pressed, other;
    };
    for (const Choice c : {Choice{24, 21}, Choice{21, 24}}) {
        view.OnNewGame();
        platform.TakeMessages();
        Drag(23, 22);
        ASSERT_EQ(view.state, 'A');
        EXPECT_EQ(At(21)->content, 'A');
        EXPECT_EQ(At(24)->content, 'A');
        EXPECT_EQ(Messages(), std::vector<std::string>{"Sélectionnez les Pions à enlever!"});

        Click(13);  // an unmarked enemy
        Click(31);  // an own piece
        Click(23);  // an empty point
        EXPECT_EQ(view.state, 'A');

        Press(c.pressed);
        EXPECT_EQ(At(c.pressed)->content, kEmpty);
        EXPECT_EQ(At(c.other)->content, 'a');
        EXPECT_NE(view.state, 'A');
        EXPECT_EQ(session.history.Top().captured.Count(), 1);  // the next piece is b's own
    }
}

TEST_F(ViewTest, TakingTheLastPieceEndsTheGameWithoutAMoveLine) {
    Position({".........", ".........", "....a....", ".........", "....b...."}, 'b');
    const std::string finishedLog = session.logFile.Path();
    Drag(40, 31);
    EXPECT_EQ(view.state, 'S');
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    EXPECT_NE(session.logFile.Path(), finishedLog);
    EXPECT_EQ(SplitLog(ReadBytes(finishedLog)).size(), 2u);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_TRUE(session.history.IsEmpty());
}

// Side a's last piece on 0, side b's on 44: only plain steps.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

TEST_F(ViewTest, ComputerTurnPaintsTheSnapshotAndIgnoresThePointer) {
    PlayAgainstScript();
    Position(kPlainRows, 'b');
    computer.moves.push_back({0, 1, {}});
    Drag(44, 43);
    ASSERT_EQ(view.state, 'M');
    view.JoinWorker();  // the live board is the worker's until its report
    EXPECT_EQ(platform.waitCursorDepth, 1);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::Wait);
    EXPECT_EQ(view.PaintRoot(), board.snapshotRoot);
    EXPECT_EQ(BoardString(board.snapshotRoot), "a......../........./........./........./.......b.");
    EXPECT_EQ(view.StatusLineContents().sideToMove, 'a');
    EXPECT_FALSE(view.PrepareShownMove());

    Press(43);
    view.OnKeyUp(kKeySpace);
    EXPECT_EQ(view.state, 'M');

    FinishComputerTurn();
    EXPECT_EQ(view.state, 'O');
    EXPECT_EQ(platform.waitCursorDepth, 0);
    EXPECT_EQ(view.PaintRoot(), board.root);
    EXPECT_EQ(At(0)->content, 'A');  // the moving piece is shown marked
    const std::optional<ShownMove> shown = view.PrepareShownMove();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->origin, At(0));
    EXPECT_EQ(shown->destination, At(1));
    EXPECT_EQ(GameLines(), (std::vector<std::string>{"joueur b: 44->43:", "joueur a: 0->1:"}));
}

TEST_F(ViewTest, TheShownComputerMoveIsPlayedByPressEscOrSpace) {
    enum class Confirm { PressFarAway, Esc, Space };
    for (Confirm how : {Confirm::PressFarAway, Confirm::Esc, Confirm::Space}) {
        PlayAgainstScript();
        view.OnNewGame();
        Position(kPlainRows, 'b');
        computer.moves.push_back({0, 9, {}});
        Drag(44, 35);
        FinishComputerTurn();
        ASSERT_EQ(view.state, 'O');
        view.OnKeyUp('X');  // other keys do nothing
        EXPECT_EQ(view.state, 'O');
        if (how == Confirm::PressFarAway) view.OnLeftButtonDown(2000, 2000);
        if (how == Confirm::Esc) view.OnKeyUp(kKeyEscape);
        if (how == Confirm::Space) view.OnKeyUp(kKeySpace);
        EXPECT_EQ(view.state, 'S');
        EXPECT_EQ(Shown(), "........./a......../........./........b/.........");
        EXPECT_EQ(session.history.Count(), 2);
        EXPECT_EQ(session.sideToMove, 'b');
        EXPECT_FALSE(computer.HasChosenMove());
    }
}

TEST_F(ViewTest, ComputerMoveTakingTheLastPieceEndsTheGame) {
    PlayAgainstScript();
    Position({".........", ".a.......", ".........", ".........", ".b......."}, 'b');
    computer.moves.push_back({10, 19, {28}});  // after 37 -> 28, a approaches and takes it
    Drag(37, 28);
    FinishComputerTurn();
    view.OnKeyUp(kKeySpace);
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
}

TEST_F(ViewTest, CursorAndStatusLineFollowTheSideToMove) {
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::Default);
    Press(31);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::HandBrownPiece);
    Release(31);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::Default);

    const BoardView::StatusLine start = view.StatusLineContents();
    EXPECT_EQ(start.turnLabel, "TOUR :");
    EXPECT_EQ(start.sideToMove, 'b');
    EXPECT_EQ(start.level, "Niveau \"Débutant\".");
    EXPECT_EQ(start.matchPhase, "RIATRA");

    Position(kPlainRows, 'a');
    Press(0);
    EXPECT_EQ(view.CurrentCursor(), BoardView::Cursor::HandYellowPiece);
    session.beginnerLevel = 0;
    session.velaMatch = 1;
    const BoardView::StatusLine later = view.StatusLineContents();
    EXPECT_EQ(later.sideToMove, 'a');
    EXPECT_EQ(later.level, "Niveau \"Avancé\".");
    EXPECT_EQ(later.matchPhase, "VELA");
}

TEST_F(ViewTest, ShutdownStopsTheComputersTurnAndJoinsIt) {
    ComputerPlayer player(session);
    session.computer = &player;
    session.mode = 'M';
    Drag(31, 22);
    ASSERT_EQ(view.state, 'M');
    view.Shutdown();  // returns once the worker has ended
    const std::vector<char> reports = platform.TakeReports();
    EXPECT_LE(reports.size(), 1u);
    if (reports.empty()) {
        EXPECT_EQ(GameLines().size(), 1u);  // stopped: nothing logged
    }
}

}  // namespace
