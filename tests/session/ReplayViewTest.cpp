// The log replay as the session runs it: the selected line's position and move, the board
// left to the replay while it is open, and the new game that closes it.

#include "tests/session/SessionTesting.h"

namespace {

class ReplayView : public SessionTest {
  protected:
    // b takes 13 and 4 from 31; a answers 12 -> 4, taking 20, 28 and 36 by withdrawal.
    std::string PlayTwoMoves() {
        Drag(31, 22);
        Drag(12, 4);
        if (state() == Interaction::Chain) KeyUp(Key::Escape);
        session.log().Flush();
        return LogPath();
    }
    std::vector<Point> Points(const std::vector<int>& labels) const {
        std::vector<Point> points;
        for (int label : labels) points.push_back(At(label));
        return points;
    }
};

TEST_F(ReplayView, SelectedMoveLineIsShownOnThePositionBeforeIt) {
    const std::string log = PlayTwoMoves();
    ASSERT_TRUE(session.BeginReplay(log));
    ASSERT_TRUE(session.IsReplayOpen());
    ASSERT_EQ(session.ReplayLines().size(), 4u);
    EXPECT_EQ(session.ReplayLines()[2], "joueur b: 31->22:4,13,\r\n");

    session.SelectReplayLine(2);
    EXPECT_EQ(state(), Interaction::MoveShown);
    const std::optional<ShownMove> shown = session.CurrentShownMove();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->origin, At(31));
    EXPECT_EQ(shown->destination, At(22));
    EXPECT_EQ(shown->captured, Points({4, 13}));
    EXPECT_EQ(shown->path, Points({31, 22}));
    // The board widget draws the shown move's marks; the position is the one before it.
    EXPECT_EQ(Shown(), Rows(kInitialRows));

    session.SelectReplayLine(3);
    EXPECT_TRUE(Holds(ContentAt(22), Side::B));
    EXPECT_EQ(ContentAt(13), Content::Empty);
    ASSERT_TRUE(session.CurrentShownMove());
    EXPECT_EQ(session.CurrentShownMove()->origin, At(12));
    EXPECT_EQ(session.CurrentShownMove()->captured, Points({36, 28, 20}));

    // The header after a move line: the initial position and nothing drawn.
    session.SelectReplayLine(0);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_FALSE(session.CurrentShownMove());
}

TEST_F(ReplayView, TheBoardBelongsToTheReplayUntilItClosesBackToTheGame) {
    const std::string log = PlayTwoMoves();
    const std::string game = Shown();
    platform.ChooseNext(log);
    ASSERT_TRUE(session.OnReplay());
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::ReplayLog);
    session.SelectReplayLine(2);
    const std::string shown = Shown();

    // The numbering is the replay's box meanwhile.
    for (Command command :
         {Command::NewGame, Command::UndoMove, Command::Load, Command::InvertBoard, Command::Replay,
          Command::Save, Command::Numbering})
        EXPECT_FALSE(session.IsCommandEnabled(command)) << static_cast<int>(command);
    PressOffBoard();  // no confirmation of a replayed move
    KeyUp(Key::Space);
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_TRUE(session.CurrentShownMove());

    session.SetReplayNumbering(true);
    EXPECT_TRUE(session.numbering());
    session.EndReplay();
    EXPECT_FALSE(session.IsReplayOpen());
    EXPECT_FALSE(session.numbering());
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_FALSE(session.CurrentShownMove());
    // The game that was running goes on, in its own log.
    EXPECT_EQ(LogPath(), log);
    EXPECT_EQ(Shown(), game);
    EXPECT_EQ(session.game().history().Count(), 2);
    Do(Command::UndoMove);
    EXPECT_EQ(session.game().history().Count(), 1);
}

// Closing gives the game back as it was set before the replay: the numbering in force then
// (whatever the replay's box did meanwhile), and nothing left of a press made before it.
TEST_F(ReplayView, ClosingRestoresTheNumberingAndLeavesNoMustCaptureRings) {
    const std::string log = PlayTwoMoves();
    Do(Command::NewGame);
    for (const bool numbering : {true, false}) {
        SCOPED_TRACE(numbering);
        platform.Answer(numbering);
        Do(Command::Numbering);
        // 40 may not move while 23, 30, 31 and 32 must capture.
        Click(40);
        ASSERT_TRUE(session.MustCaptureShown());
        platform.ChooseNext(log);
        ASSERT_TRUE(session.OnReplay());
        session.SelectReplayLine(2);
        session.SetReplayNumbering(!numbering);
        session.EndReplay();
        EXPECT_EQ(session.numbering(), numbering);
        EXPECT_FALSE(session.MustCaptureShown());
        EXPECT_EQ(session.Guidance().step, text::GuidanceFacts::Step::Move);
    }
}

// Selecting a line refreshes the status line; a move line that cannot be read changes nothing,
// and the status line says so.
TEST_F(ReplayView, AnUnreadableMoveLineChangesNothingAndSaysSo) {
    const std::string path = logs.File("damaged.log");
    WriteFileBytes(path,
                   "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\n"
                   "joueur b: 31->22:4,13,\r\r\n"
                   "joueur b: 99->100:5,\r\r\n"
                   "joueur a: 12->13:\r\r\n");
    ASSERT_TRUE(session.BeginReplay(path));
    const std::string asked = "Relecture du journal : choisissez une ligne";
    const std::string unreadable = "Ligne illisible : elle ne change rien.";
    EXPECT_EQ(session.GuidanceText(), asked);

    constexpr BoardRows kAfterFirst = {"aaaa.aaaa", "aaaa.aaaa", "bababbaba", "bbbb.bbbb",
                                       "bbbbbbbbb"};
    const struct {
        int line;
        BoardRows board;
        bool drawn;
        std::string guidance;
    } cases[] = {{2, kAfterFirst, false, unreadable},
                 {3, kAfterFirst, true, asked},
                 {2, kAfterFirst, false, unreadable},
                 {0, kInitialRows, false, asked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const int refreshes = platform.changes;
        session.SelectReplayLine(c.line);
        EXPECT_GT(platform.changes, refreshes);
        EXPECT_EQ(Shown(), Rows(c.board));
        EXPECT_EQ(session.CurrentShownMove().has_value(), c.drawn);
        EXPECT_EQ(session.GuidanceText(), c.guidance);
    }
}

TEST_F(ReplayView, CancelledOrUnreadableFilesAndAComputerMoveOnShow) {
    platform.ChooseNext(std::nullopt);
    EXPECT_FALSE(session.OnReplay());
    EXPECT_FALSE(session.IsReplayOpen());
    EXPECT_TRUE(platform.messages.empty());

    // A log that cannot be read is reported and no replay opens.
    const std::string missing = logs.File("missing.log");
    platform.ChooseNext(missing);
    EXPECT_FALSE(session.OnReplay());
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Erreur de lecture du fichier: " + missing);
    EXPECT_EQ(messages[0].caption, "Erreur");
    EXPECT_EQ(messages[0].owner, Platform::Owner::None);
    EXPECT_FALSE(session.IsReplayOpen());
    EXPECT_TRUE(session.ReplayLines().empty());
    const std::string log = LogPath();
    session.SelectReplayLine(0);
    session.EndReplay();  // nothing to close: the game goes on
    EXPECT_EQ(LogPath(), log);
    EXPECT_EQ(Shown(), Rows(kInitialRows));

    // A computer move waiting on show waits through the replay, and is played after it.
    PlayAgainstTheComputer();
    choices.push_back(MoveChoice(12, 4, {20, 28, 36}));
    Drag(31, 22);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    ASSERT_EQ(session.StatusLineContents().sideToMove, Side::A);
    const std::string before = Shown();
    ASSERT_TRUE(session.BeginReplay(LogPath()));
    EXPECT_FALSE(session.CurrentShownMove());
    KeyUp(Key::Space);  // the replay's board plays nothing
    session.EndReplay();
    EXPECT_EQ(state(), Interaction::MoveShown);
    ASSERT_TRUE(session.CurrentShownMove());
    EXPECT_EQ(Shown(), before);
    KeyUp(Key::Space);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.game().history().Count(), 2);
    EXPECT_EQ(ContentAt(4), Content::A);
}

}  // namespace
