// The menu commands: their effect on the session, the log and the state, and their enabling.
// Saved games have their own file (SavedGamesTest.cpp).

#include <filesystem>

#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

// Side a's single piece sits on 0 and side b's on 36 and 44; a point is numbered row times nine
// plus column, so the drags 44->43 in the tests below are one-column steps along the bottom row.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

using Commands = SessionTest;

// The match, the middle-row layout and the numbering are set first, then a chain is left open, so
// that the new game has to carry them all over and drop the unfinished turn.
TEST_F(Commands, NewGameKeepsTheMatchAndTheOptions) {
    session.SetMatch(Match{true, Side::A, 1}, false);
    // With No, the middle row of the new game reads "abab.abab", as the expected board below
    // shows.
    platform.Answer(false);  // the right-hand layout of the middle row
    Do(Command::LayoutVariant);
    platform.Answer(true);
    Do(Command::Numbering);
    Place(kChainRows, Side::B);
    Drag(40, 31);  // a chain left open
    const std::string oldLog = LogPath();
    Do(Command::NewGame);
    // A new game writes to a log file of its own.
    EXPECT_NE(LogPath(), oldLog);
    EXPECT_EQ(Shown(), "aaaaaaaaa/aaaaaaaaa/abab.abab/bbbbbbbbb/bbbbbbbbb");
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_TRUE(session.game().history().IsEmpty());
    EXPECT_TRUE(session.game().turn().path.IsEmpty());
    EXPECT_TRUE(session.game().velaRestriction());
    EXPECT_TRUE(session.game().match().velaMatch);
    EXPECT_EQ(session.game().match().velaSide, Side::A);
    EXPECT_EQ(session.game().match().velaLosses, 1);
    EXPECT_TRUE(session.numbering());
    EXPECT_EQ(session.mode(), Mode::TwoPlayers);
    // The fresh log holds only its two opening lines: the open chain of the old game is not
    // carried into it.
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(Commands, EverythingThatTouchesTheGameWaitsForTheComputer) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    // Each of these would open a file box or a question, change the mode or the position, or write
    // to the log while the search still reads the game.
    const Command blocked[] = {
        Command::NewGame,         Command::Save,          Command::Load,      Command::TwoPlayers,
        Command::AgainstComputer, Command::UndoMove,      Command::FirstMove, Command::Level,
        Command::InvertBoard,     Command::LayoutVariant, Command::Replay};
    for (Command command : blocked)
        EXPECT_FALSE(session.IsCommandEnabled(command)) << static_cast<int>(command);
    for (Command command : {Command::Numbering, Command::Help, Command::About, Command::Quit})
        EXPECT_TRUE(session.IsCommandEnabled(command)) << static_cast<int>(command);
    // Called anyway, they leave the game alone.
    for (Command command : blocked) Do(command);
    // Save, Load, Level and the layout item would each have asked through the platform, so empty
    // queues show that the blocked calls returned before reaching any box.
    EXPECT_TRUE(platform.fileChoices.empty());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(state(), Interaction::ComputerThinking);
    FinishComputerTurn();
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_EQ(session.mode(), Mode::AgainstComputer);
    // One record: the eleven blocked calls neither added nor took back a move.
    EXPECT_EQ(session.game().history().Count(), 1);
    EXPECT_EQ(computerTurns, 1);
}

TEST_F(Commands, AgainstComputerStartsItOnlyWhenSideAIsToMove) {
    // With side b to move, switching to the computer changes only the mode: the computer's turn
    // starts only when side a is to move.
    Place(kPlainRows, Side::B);
    Do(Command::AgainstComputer);
    EXPECT_EQ(session.mode(), Mode::AgainstComputer);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(computerTurns, 0);

    Do(Command::TwoPlayers);
    EXPECT_EQ(session.mode(), Mode::TwoPlayers);
    // The step is made in two-player mode, so it hands the move to side a without any search.
    Drag(44, 43);
    ASSERT_EQ(session.position().sideToMove, Side::A);
    choices.push_back(MoveChoice(0, 1));
    Do(Command::AgainstComputer);
    EXPECT_EQ(state(), Interaction::ComputerThinking);
    FinishComputerTurn();
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_EQ(computerTurns, 1);

    // On show, changing the mode leaves the move waiting for its confirmation.
    Do(Command::TwoPlayers);
    Do(Command::AgainstComputer);
    EXPECT_EQ(state(), Interaction::MoveShown);
    // Space confirms the shown move, putting side a's piece from 0 onto 1; the turn count stays at
    // 1, so selecting the computer again while a move was shown started no second search.
    KeyUp(Key::Space);
    EXPECT_EQ(ContentAt(1), Content::A);
    EXPECT_EQ(computerTurns, 1);
}

TEST_F(Commands, AgainstComputerEndsSideAsOpenChainAndHandsTheTurnToThePerson) {
    // Side a's piece on 40 steps to 31 and, by approach, takes b's 22, 13 and 4 up column four,
    // with further captures still open.
    Place({"b...b....", "....b....", "....b....", "......bb.", "....a...a"}, Side::A);
    Drag(40, 31);  // a takes 22, 13, 4 and could go on
    ASSERT_EQ(state(), Interaction::Chain);
    // The open chain is closed and logged with its captured labels in ascending order; the turn
    // then goes to side b, the person, so no search starts.
    Do(Command::AgainstComputer);
    EXPECT_EQ(GameLines(), Strings{"joueur a: 40->31:4,13,22,"});
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(computerTurns, 0);
}

TEST_F(Commands, FirstMoveFollowsTheModeAndThePieceCount) {
    EXPECT_TRUE(session.IsCommandEnabled(Command::FirstMove));
    // In two-player mode side a is given the first move, and no message is shown.
    Do(Command::FirstMove);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_TRUE(platform.messages.empty());

    PlayAgainstTheComputer();
    // Against the computer, side b is to move and the person is asked through the message, while
    // no search starts.
    Do(Command::FirstMove);
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(Messages(), Strings{"Exécutez le premier coup à faire jouer par l'ordinateur."});
    EXPECT_EQ(computerTurns, 0);

    // A pending choice has taken nothing: the item stays, and using it takes the step back.
    Drag(23, 22);
    ASSERT_EQ(state(), Interaction::Choice);
    // During a pending choice the item is still enabled, and using it takes the step back: initial
    // board, side a to move, empty history.
    Do(Command::FirstMove);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_TRUE(session.game().history().IsEmpty());

    Do(Command::TwoPlayers);
    Do(Command::FirstMove);
    Drag(31, 22);  // a capture greys the item
    EXPECT_FALSE(session.IsCommandEnabled(Command::FirstMove));
}

TEST_F(Commands, LevelAnswerSetsTheLevelAndLogsIt) {
    EXPECT_FALSE(session.IsCommandEnabled(Command::Level));
    PlayAgainstTheComputer();
    // A second No in a row still writes a fresh level line, so the log records each answer, not
    // just changes.
    for (bool yes : {true, false, false}) {
        platform.Answer(yes);
        Do(Command::Level);
        EXPECT_EQ(session.level(), yes ? Level::Advanced : Level::Beginner);
        EXPECT_EQ(GameLines().back(), yes ? "niveau: Avancé" : "niveau: Débutant");
    }
    EXPECT_EQ(platform.questions.back().text, "Voulez-vous jouer avec le niveau avancé?");
    EXPECT_EQ(platform.questions.back().title, "Choix du niveau de l'ordinateur");
    Do(Command::TwoPlayers);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Level));
}

TEST_F(Commands, NumberingHelpAndLayoutVariant) {
    platform.Answer(true);
    Do(Command::Numbering);
    EXPECT_TRUE(session.numbering());
    EXPECT_EQ(platform.questions.back().text, "Numéroter les pions ?");
    EXPECT_EQ(platform.questions.back().title, "Option de numérotation");
    platform.Answer(false);
    Do(Command::Numbering);
    EXPECT_FALSE(session.numbering());

    Do(Command::Help);
    // Help only asks the platform to show help; the counter records that request.
    EXPECT_EQ(platform.helpRequests, 1);

    struct Case {
        bool yes;
        int variant;
        const char* line;
        const char* middleRow;
    };
    // No gives layout 1 (middle row "abab.abab"), Yes gives layout 0 ("baba.baba"), and each has
    // its own log line.
    for (const Case c : {Case{false, 1, "Lahimbela: droite", "abab.abab"},
                         Case{true, 0, "Lahimbela: gauche", "baba.baba"}}) {
        // A move is made first, so the log that is closed has more in it than its opening lines.
        Drag(31, 22);
        Strings left = LogLines();
        const std::string leftLog = LogPath();
        platform.Answer(c.yes);
        Do(Command::LayoutVariant);
        EXPECT_EQ(platform.questions.back().text, "Voulez-vous commencer avec Lahimbela à droite?");
        EXPECT_EQ(platform.questions.back().title, "Choix du premier Lahimbela");
        EXPECT_EQ(session.game().middleRowVariant(), c.variant);
        // The layout line closes the log of the game being left.
        left.push_back(c.line);
        EXPECT_NE(LogPath(), leftLog);
        // The old file ends with the layout line, and the new log starts with just its two opening
        // lines.
        EXPECT_EQ(SplitLog(ReadBytes(leftLog)), left) << c.line;
        EXPECT_EQ(LogLines().size(), 2u);
        // Shown() separates the rows with '/', so the middle row starts at index 20 (two rows of 9
        // plus two separators).
        EXPECT_EQ(Shown().substr(20, 9), c.middleRow);
        EXPECT_TRUE(session.game().history().IsEmpty());
    }
}

// The whole position by place with the labels, and the history.
std::string Fingerprint(const Position& position, const MoveHistory& history) {
    std::string s;
    // A point's letter and label are written together, so a relabelling alone already changes the
    // string.
    for (Point p = 0; p < kPointCount; ++p)
        s += Letter(position.At(p)) + std::to_string(position.LabelAt(p)) + ",";
    s += Letter(position.sideToMove);
    for (const MoveRecord& r : history.Records()) {
        // A record with no end point is written as -1.
        s += "|" + std::to_string(r.start) + ">" + std::to_string(r.end.value_or(-1)) + ":";
        for (int label : r.captured) s += std::to_string(label) + ",";
    }
    return s;
}

// The contents of the points by label.
std::string ByLabel(const Position& position) {
    std::string s;
    // The content is read through the point that carries each label, so a half turn that moves
    // labels between points leaves this string unchanged.
    for (int label = 0; label < kPointCount; ++label)
        s += Letter(position.At(position.PointLabelled(label)));
    return s;
}

TEST_F(Commands, HalfTurnTwiceRestoresEverythingAndUndoFollowsTheLabels) {
    Drag(31, 22);
    // A move that could continue is closed with Escape, so that each Drag makes exactly one
    // record.
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    Drag(12, 4);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    ASSERT_EQ(session.game().history().Count(), 2);
    const std::string before = Fingerprint(session.position(), session.game().history());
    const std::string byLabel = ByLabel(session.position());

    Do(Command::InvertBoard);
    // After a half turn point 0 carries label 44, while the centre keeps its own label.
    EXPECT_EQ(session.position().LabelAt(0), 44);
    EXPECT_EQ(session.position().LabelAt(kCentre), kCentre);  // the centre stays in place
    EXPECT_EQ(ByLabel(session.position()), byLabel);  // the position seen through the labels
    // The pieces and labels have changed places, so the fingerprint differs even though ByLabel
    // does not.
    EXPECT_NE(Fingerprint(session.position(), session.game().history()), before);

    Do(Command::InvertBoard);
    // A second half turn restores the labels, the side to move and the history exactly.
    EXPECT_EQ(Fingerprint(session.position(), session.game().history()), before);

    // Undo after one half turn restores the pieces on the same labelled points.
    Do(Command::InvertBoard);
    Do(Command::UndoMove);
    Do(Command::UndoMove);
    Position initial;
    initial.LayOut(0);
    // It is compared by label with the layout-0 start, because the board is still turned and
    // point-by-point contents would differ.
    EXPECT_EQ(ByLabel(session.position()), ByLabel(initial));
    // A new game on the turned board still puts side a in the top rows, labelled 44 down.
    Do(Command::NewGame);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.position().LabelAt(0), 44);
}

TEST_F(Commands, HalfTurnIsRefusedDuringAChoiceAndEndsAnOpenChain) {
    Drag(23, 22);
    ASSERT_EQ(state(), Interaction::Choice);
    EXPECT_FALSE(session.IsCommandEnabled(Command::InvertBoard));
    Do(Command::InvertBoard);
    // The refused call leaves the labels unturned: point 0 still carries label 0.
    EXPECT_EQ(session.position().LabelAt(0), 0);
    // The pending step is taken back before the next setup.
    Do(Command::UndoMove);

    Place(kChainRows, Side::B);
    Drag(40, 31);
    ASSERT_EQ(state(), Interaction::Chain);
    // A half turn during an open chain first closes and logs it, then passes the move to side a.
    Do(Command::InvertBoard);
    EXPECT_EQ(GameLines().back(), "joueur b: 40->31:4,13,22,");
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(Shown(), "b......../.aa.b..../........./........./........a");
}

// As when Esc ends the chain, the side that is to move next may have no move left.
TEST_F(Commands, HalfTurnEndingAChainEndsTheGameWhenTheNextSideCannotMove) {
    // Side b's 11 steps to 10 and takes 12 by withdrawal; it could go on and take 0 by
    // withdrawal, but side a's last piece, on 0, is walled in.
    Place({"ab.......", "b.ba.....", ".........", ".........", "........."}, Side::B);
    Drag(11, 10);
    ASSERT_EQ(state(), Interaction::Chain);
    const std::string log = LogPath();
    // Closing the chain leaves side a unable to move, so the game ends as it would after Esc.
    Do(Command::InvertBoard);
    // The ended game's own log keeps the closing move as its last line.
    EXPECT_EQ(SplitLog(ReadBytes(log)).back(), "joueur b: 11->10:12,");
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    EXPECT_EQ(messages[0].text,
              "Le joueur 'a' est vaincu au Riatra, il doit affranchir les Vela pour rattraper le "
              "jeu." +
                  Ending(log));
    // A new game then starts from the initial layout with side a to move and pieces that can move.
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_FALSE(session.MovablePieces().empty());
}

TEST_F(Commands, HalfTurnHandingTheTurnToTheComputerAsksItTheTurnedPosition) {
    PlayAgainstTheComputer();
    Place(kChainRows, Side::B);
    Drag(40, 31);
    choices.push_back(MoveChoice(0, 1));
    Do(Command::InvertBoard);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    // Joining the worker makes sure the search has received its request before lastRequest is
    // read.
    session.JoinWorker();
    EXPECT_EQ(BoardString(lastRequest.position),
              "b......../.aa.b..../........./........./........a");
    // The request carries the turned position, labels included, not the board as it was before the
    // half turn.
    EXPECT_TRUE(lastRequest.position.IsTurned());
    FinishComputerTurn();
    EXPECT_EQ(state(), Interaction::MoveShown);
}

}  // namespace
