// The turn cycle through presses and releases on the board's points, and the computer's turn.

#include <cctype>
#include <functional>

#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(SessionTest, InSelectAPieceMovesByDraggingOrByTwoClicks) {
    Click(31);
    EXPECT_EQ(session.selected(), At(31));
    EXPECT_EQ(ContentAt(31), Content::B);
    EXPECT_TRUE(MarkedAt(31));
    EXPECT_FALSE(session.pieceHeld());

    Click(30);  // another movable piece takes the selection and the mark
    EXPECT_EQ(session.selected(), At(30));
    EXPECT_EQ(ContentAt(31), Content::B);
    EXPECT_FALSE(MarkedAt(31));

    // A press on an enemy or on an empty point that is not a destination drops the selection.
    Click(31);
    Press(13);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    Release(13);

    // The press on a destination keeps the selection; released elsewhere, nothing moves.
    Click(31);
    Press(22);
    EXPECT_EQ(session.selected(), At(31));
    Release(21);
    EXPECT_EQ(session.selected(), At(31));
    EXPECT_EQ(session.game().history().Count(), 0);

    // Click on the piece, then on its destination: the step and its capture.
    Click(22);
    EXPECT_EQ(ContentAt(31), Content::Empty);
    EXPECT_TRUE(Holds(ContentAt(22), Side::B));
    EXPECT_EQ(ContentAt(13), Content::Empty);
    EXPECT_EQ(ContentAt(4), Content::Empty);
    EXPECT_EQ(GameLines(), Strings{"joueur b: 31->22:4,13,"});
    EXPECT_GT(platform.changes, 0);
}

// Whatever the press drops the selection on, the board is repainted without the mark.
TEST_F(SessionTest, APressElsewhereDropsTheSelectionAndRepaintsIt) {
    // Plain moves; side b's piece on 36 is walled in by its own.
    Place({"a........", ".........", ".........", "bb.......", "bb......b"}, Side::B);
    const struct {
        const char* on;
        std::function<void()> press;
    } cases[] = {
        {"an empty point that is not a destination", [&] { Press(22); }},
        {"an enemy piece", [&] { Press(0); }},
        {"an own piece that may not move", [&] { Press(36); }},
        {"no point: off the board", [&] { PressOffBoard(); }},
    };
    WatchPainting();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        Click(44);
        ASSERT_EQ(session.selected(), At(44));
        ASSERT_EQ(painted.back(), Shown());
        c.press();
        ReleaseOffBoard();
        EXPECT_EQ(session.selected(), kNoPoint);
        EXPECT_EQ(ContentAt(44), Content::B);
        EXPECT_FALSE(MarkedAt(44));
        EXPECT_EQ(painted.back(), Shown()) << "the mark is still painted";
    }
}

TEST_F(SessionTest, ChainContinuesByClickAndIgnoresOtherPieces) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    ASSERT_EQ(state(), Interaction::Chain);
    EXPECT_EQ(ContentAt(31), Content::B);
    EXPECT_TRUE(MarkedAt(31));
    EXPECT_EQ(Shown(), "a......../........./........./....B.aa./........b");

    Click(44);  // another piece: nothing
    KeyUp(Key::Space);
    KeyUp(Key::Other);
    EXPECT_EQ(state(), Interaction::Chain);
    EXPECT_EQ(session.selected(), At(31));

    Click(32);  // a press on the empty neighbour keeps the selection; the release steps
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(Shown(), "a......../........./........./.....b.../........b");
    EXPECT_EQ(GameLines(), Strings{"joueur b: 40->31->31->32:4,13,22,34,33,"});
}

TEST_F(SessionTest, PressingTheMovingPieceAgainHoldsIt) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    Press(31);
    EXPECT_TRUE(session.pieceHeld());
    EXPECT_EQ(session.CurrentCursor(), Cursor::HandBrownPiece);
    Release(32);
    EXPECT_EQ(session.CurrentCursor(), Cursor::Default);
    EXPECT_EQ(ContentAt(32), Content::B);
    EXPECT_FALSE(MarkedAt(32));
}

TEST_F(SessionTest, EscEndsTheChainAndLogsIt) {
    Place(kChainRows, Side::B);
    KeyUp(Key::Escape);  // in Select: nothing
    Drag(40, 31);
    KeyUp(Key::Escape);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(ContentAt(31), Content::B);
    EXPECT_FALSE(MarkedAt(31));
    EXPECT_EQ(GameLines(), Strings{"joueur b: 40->31:4,13,22,"});
    EXPECT_EQ(session.game().history().Top().end, 31);
    EXPECT_TRUE(session.game().turn().path.IsEmpty());
}

TEST_F(SessionTest, SingleCapturerHintMarksItThenDropsIt) {
    Place(kChainRows, Side::B);
    Press(44);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Vous avez un unique pion qui peut prendre");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].owner, Platform::Owner::View);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(ContentAt(40), Content::B);
    EXPECT_FALSE(MarkedAt(40));
    Release(43);
    EXPECT_EQ(Shown(), Rows(kChainRows));
}

TEST_F(SessionTest, ApproachOrWithdrawalIsChosenByPressingACandidate) {
    struct Choice {
        int pressed, other;
    };
    for (const Choice c : {Choice{24, 21}, Choice{21, 24}}) {
        Do(Command::NewGame);
        platform.TakeMessages();
        Drag(23, 22);
        ASSERT_EQ(state(), Interaction::Choice);
        EXPECT_EQ(ContentAt(21), Content::A);
        EXPECT_TRUE(MarkedAt(21));
        EXPECT_EQ(ContentAt(24), Content::A);
        EXPECT_TRUE(MarkedAt(24));
        const auto messages = platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Sélectionnez les Pions à enlever!");
        EXPECT_EQ(messages[0].caption, "");
        EXPECT_EQ(messages[0].owner, Platform::Owner::View);

        Click(13);  // an unmarked enemy
        Click(31);  // an own piece
        Click(23);  // an empty point
        EXPECT_EQ(state(), Interaction::Choice);

        Press(c.pressed);
        EXPECT_EQ(ContentAt(c.pressed), Content::Empty);
        EXPECT_EQ(ContentAt(c.other), Content::A);
        EXPECT_FALSE(MarkedAt(c.other));
        EXPECT_NE(state(), Interaction::Choice);
        EXPECT_EQ(session.game().history().Top().captured.size(), 1u);  // the next piece is b's
    }
}

// The winning move is logged as every move is, before the game-end message, so that the log
// holds the whole game and its replay ends on the final position.
TEST_F(SessionTest, TakingTheLastPieceLogsTheMoveThenEndsTheGame) {
    const struct {
        const char* name;
        BoardRows rows;
        std::function<void(TestSession&)> win;
        const char* line;
        BoardRows end;
    } cases[] = {
        {"a plain capture",
         {".........", ".........", "....a....", ".........", "....b...."},
         [](TestSession& t) { t.Drag(40, 31); },
         "joueur b: 40->31:22,",
         {".........", ".........", ".........", "....B....", "........."}},
        {"a chain",
         {"....a....", "....a....", "....a....", "......aa.", "....b...b"},
         [](TestSession& t) {
             t.Drag(40, 31);
             t.Drag(31, 32);
         },
         "joueur b: 40->31->31->32:4,13,22,34,33,",
         {".........", ".........", ".........", ".....B...", "........b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        // Loaded, so that the log begins with the position its replay starts from.
        const std::string saved = t.logs.File("start.mvl");
        WriteFileBytes(saved, EncodeSavedGame(MakePosition(c.rows, Side::B)));
        t.platform.ChooseNext(saved);
        t.Do(Command::Load);
        const std::string finishedLog = t.LogPath();
        // Behind the message: the finished game, a guidance that says so (no one to move), and
        // its log on disk with the winning move last.
        std::string boardBehind, guidanceBehind;
        std::vector<std::string> logBehind;
        t.platform.onMessage = [&](const FakePlatform::Message&) {
            boardBehind = t.Shown();
            guidanceBehind = t.session.GuidanceText();
            logBehind = SplitLog(ReadBytes(finishedLog));
        };
        c.win(t);
        EXPECT_EQ(boardBehind, Rows(c.end));
        EXPECT_EQ(guidanceBehind, "Fin du jeu");
        ASSERT_EQ(logBehind.size(), 4u);
        EXPECT_EQ(logBehind.back(), c.line);
        EXPECT_EQ(t.state(), Interaction::Select);
        const auto messages = t.platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Fin du jeu");
        EXPECT_NE(t.LogPath(), finishedLog);
        EXPECT_EQ(SplitLog(ReadBytes(finishedLog)), logBehind);
        EXPECT_EQ(t.Shown(), Rows(kInitialRows));
        EXPECT_TRUE(t.session.game().history().IsEmpty());

        // Replayed to its end, past its last line, the log shows the final position.
        LogReplay replay;
        ASSERT_TRUE(replay.Open(finishedLog));
        const int end = static_cast<int>(replay.Lines().size());
        std::string final = Rows(c.end);
        for (char& square : final) square = static_cast<char>(std::tolower(square));
        EXPECT_EQ(BoardString(replay.Select(end, Position(), 0).position), final);
    }
}

// Side a's last piece on 0, side b's on 44: only plain steps.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

TEST_F(SessionTest, DuringTheComputersTurnThePositionStaysAndThePointerIsIgnored) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    session.JoinWorker();  // its choice is handed over, not yet taken
    const std::string before = "a......../........./........./........./.......b.";
    EXPECT_EQ(session.CurrentCursor(), Cursor::Wait);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(session.StatusLineContents().sideToMove, Side::A);
    EXPECT_FALSE(session.CurrentShownMove());
    // The computer was asked that very position.
    EXPECT_EQ(BoardString(lastRequest.position), before);
    EXPECT_EQ(lastRequest.level, Level::Beginner);

    Press(43);
    Release(42);
    KeyUp(Key::Space);
    EXPECT_EQ(state(), Interaction::ComputerThinking);
    EXPECT_EQ(Shown(), before);

    const int repaints = platform.changes;
    platform.RunPosted();
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_GT(platform.changes, repaints);
    EXPECT_EQ(session.CurrentCursor(), Cursor::Default);
    // The move is drawn over the position before it, which stays unmarked with side a to
    // move; the status line shows the computer's turn until its move is played.
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(session.StatusLineContents().sideToMove, Side::A);
    const std::optional<ShownMove> shown = session.CurrentShownMove();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->origin, At(0));
    EXPECT_EQ(shown->destination, At(1));
    EXPECT_TRUE(shown->captured.empty());
    EXPECT_TRUE(shown->path.empty());  // a plain move is drawn from its origin
    EXPECT_EQ(GameLines(), (Strings{"joueur b: 44->43:", "joueur a: 0->1:"}));
}

TEST_F(SessionTest, AShownCaptureIsDrawnAlongItsChainLatestPointFirst) {
    PlayAgainstTheComputer();
    Place({"a........", ".........", ".........", ".........", "........b"}, Side::B);
    ComputerChoice chain = MoveChoice(0, 2, {28, 30});
    chain.move.path = {0, 1, 1, 2};
    choices.push_back(chain);
    Drag(44, 43);
    FinishComputerTurn();
    const std::optional<ShownMove> shown = session.CurrentShownMove();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->captured, (std::vector<Point>{At(28), At(30)}));
    EXPECT_EQ(shown->path, (std::vector<Point>{At(2), At(1), At(1), At(0)}));
    EXPECT_EQ(GameLines().back(), "joueur a: 0->1->1->2:28,30,");
}

// The moves of the game are the log's move lines, the shown one apart until it is played; an
// undo takes them away.
TEST_F(SessionTest, TheGamesMovesAreItsLogLinesWithTheShownMoveApart) {
    const auto lines = [this](const GameMoves& moves) {
        std::vector<std::string> written;
        for (const RecordedMove& move : moves.played)
            written.push_back(GameLog::MoveLine(move.move, move.notation));
        return written;
    };
    PlayAgainstTheComputer();
    Place({"a........", ".........", ".........", ".........", "........b"}, Side::B);
    ComputerChoice chain = MoveChoice(0, 2, {28, 30});
    chain.move.path = {0, 1, 1, 2};
    choices.push_back(chain);
    Drag(44, 43);
    EXPECT_EQ(lines(session.Moves()), GameLines());
    EXPECT_FALSE(session.Moves().shown);
    FinishComputerTurn();
    GameMoves moves = session.Moves();
    EXPECT_EQ(lines(moves), (Strings{"joueur b: 44->43:"}));
    ASSERT_TRUE(moves.shown);
    EXPECT_EQ(GameLog::MoveLine(moves.shown->move, moves.shown->notation),
              "joueur a: 0->1->1->2:28,30,");
    KeyUp(Key::Space);
    moves = session.Moves();
    EXPECT_FALSE(moves.shown);
    EXPECT_EQ(lines(moves), GameLines());
    EXPECT_EQ(moves.played.size(), 2u);

    // A person's chain in two players, then an undo.
    session.SetMode(Mode::TwoPlayers);
    Place({"a........", ".........", "........a", "......a..", "........b"}, Side::B);
    Drag(44, 35);
    EXPECT_EQ(session.Moves().played.size(), 2u) << "a turn in progress is not listed";
    Drag(35, 34);
    EXPECT_EQ(lines(session.Moves()).back(), "joueur b: 44->35->35->34:26,33,");
    EXPECT_EQ(lines(session.Moves()), GameLines());
    Do(Command::UndoMove);
    EXPECT_EQ(session.Moves().played.size(), 2u);
}

TEST_F(SessionTest, TheShownComputerMoveIsPlayedByPressEscOrSpace) {
    enum class Confirm { PressFarAway, Esc, Space };
    for (Confirm how : {Confirm::PressFarAway, Confirm::Esc, Confirm::Space}) {
        PlayAgainstTheComputer();
        Do(Command::NewGame);
        Place(kPlainRows, Side::B);
        choices.push_back(MoveChoice(0, 9));
        Drag(44, 35);
        FinishComputerTurn();
        ASSERT_EQ(state(), Interaction::MoveShown);
        KeyUp(Key::Other);  // other keys do nothing
        EXPECT_EQ(state(), Interaction::MoveShown);
        if (how == Confirm::PressFarAway) PressOffBoard();
        if (how == Confirm::Esc) KeyUp(Key::Escape);
        if (how == Confirm::Space) KeyUp(Key::Space);
        EXPECT_EQ(state(), Interaction::Select);
        EXPECT_EQ(Shown(), "........./a......../........./........b/.........");
        EXPECT_EQ(session.game().history().Count(), 2);
        EXPECT_EQ(session.position().sideToMove, Side::B);
        EXPECT_FALSE(session.CurrentShownMove());
    }
}

TEST_F(SessionTest, ComputerMoveTakingTheLastPieceEndsTheGame) {
    PlayAgainstTheComputer();
    Place({".........", ".a.......", ".........", ".........", ".b......."}, Side::B);
    const std::string log = LogPath();
    choices.push_back(MoveChoice(10, 19, {28}));  // after 37 -> 28, a approaches and takes it
    Drag(37, 28);
    FinishComputerTurn();
    KeyUp(Key::Space);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(Messages(), Strings{"Vous avez perdu contre l'ordinateur" + Ending(log)});
    EXPECT_EQ(Shown(), Rows(kInitialRows));
}

// The computer's messages are shown on this thread once its choice is taken, in the order the
// program always showed them.
TEST_F(SessionTest, TheComputersMessagesComeWithItsChoice) {
    Do(Command::FirstMove);  // side a, the computer, moves first on the full board
    ComputerChoice opening = MoveChoice(23, 22, {21});
    opening.openingCapture = true;
    opening.openingNamesVictims = true;
    opening.move.path = {23, 22};
    choices.push_back(opening);
    Do(Command::AgainstComputer);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    session.JoinWorker();
    EXPECT_TRUE(platform.messages.empty());
    platform.RunPosted();
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Sélection du premier coup de l'ordinateur");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].owner, Platform::Owner::None);
    EXPECT_EQ(messages[1].text, "Sélectionnez les Pions à enlever!");
    EXPECT_EQ(messages[1].caption, "Confirmation");
    EXPECT_EQ(messages[1].owner, Platform::Owner::None);
    EXPECT_EQ(state(), Interaction::MoveShown);
}

TEST_F(SessionTest, WhenTheComputerCannotMoveTheNextGameBegins) {
    struct Case {
        const char* name;
        bool velaMatch;
        const char* message;
    };
    const Case cases[] = {
        {"Riatra", false, "Plus aucun mouvement possible!\r\nVous avez gagné le Riatra."},
        {"Vela", true, "Plus aucun mouvement possible!\r\nVous avez perdu le Vela."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.SetMatch(Match{c.velaMatch, Side::A, 1}, c.velaMatch);
        Place(kPlainRows, Side::A);
        const std::string finishedLog = LogPath();
        choices.push_back(NoMoveChoice());
        Do(Command::AgainstComputer);
        FinishComputerTurn();
        EXPECT_EQ(Messages(), Strings{c.message});
        EXPECT_EQ(state(), Interaction::Select);
        EXPECT_EQ(session.position().sideToMove, Side::B);
        EXPECT_EQ(Shown(), Rows(kInitialRows));
        EXPECT_NE(LogPath(), finishedLog);
        // A Vela phase is over; nothing else of the match changes.
        EXPECT_FALSE(session.game().match().velaMatch);
        EXPECT_FALSE(session.game().velaRestriction());
        EXPECT_EQ(session.game().match().velaSide, Side::A);
        EXPECT_EQ(session.game().match().velaLosses, 1);
        session.SetMode(Mode::TwoPlayers);
    }
}

TEST_F(SessionTest, CursorAndStatusLineFollowTheSideToMove) {
    EXPECT_EQ(session.CurrentCursor(), Cursor::Default);
    Press(31);
    EXPECT_EQ(session.CurrentCursor(), Cursor::HandBrownPiece);
    Release(31);
    EXPECT_EQ(session.CurrentCursor(), Cursor::Default);

    const StatusLine start = session.StatusLineContents();
    EXPECT_EQ(start.turnLabel, "TOUR :");
    EXPECT_EQ(start.sideToMove, Side::B);
    EXPECT_EQ(start.level, "Niveau \"Débutant\".");
    EXPECT_EQ(start.matchPhase, "RIATRA");

    Place(kPlainRows, Side::A);
    Press(0);
    EXPECT_EQ(session.CurrentCursor(), Cursor::HandYellowPiece);
    session.SetLevel(Level::Advanced);
    Match vela = session.game().match();
    vela.velaMatch = true;
    session.SetMatch(vela, session.game().velaRestriction());
    const StatusLine later = session.StatusLineContents();
    EXPECT_EQ(later.sideToMove, Side::A);
    EXPECT_EQ(later.level, "Niveau \"Avancé\".");
    EXPECT_EQ(later.matchPhase, "VELA");
}

}  // namespace
