// Saved games through the commands: "Sauver" and "Charger", the position and its marks, the
// log a loaded game goes on in, and the files refused or cancelled.

#include <functional>

#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

class SavedGames : public SessionTest {
  protected:
    std::string SaveTo(const std::string& name) {
        const std::string path = logs.File(name);
        platform.ChooseNext(path);
        Do(Command::Save);
        return path;
    }
    void LoadFrom(const std::optional<std::string>& path) {
        platform.ChooseNext(path);
        Do(Command::Load);
    }
};

TEST_F(SavedGames, RoundTripRestoresPositionAndSideAndClearsHistory) {
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    const std::string position = Shown();
    const Side side = session.position().sideToMove;
    const std::string path = SaveTo("game.mvl");
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::SaveGame);
    EXPECT_EQ(ReadBytes(path).size(), kSavedGameSize);
    Do(Command::NewGame);
    Drag(30, 22);
    LoadFrom(path);
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::LoadGame);
    EXPECT_EQ(Shown(), position);
    EXPECT_EQ(session.position().sideToMove, side);
    EXPECT_TRUE(session.game().history().IsEmpty());
    EXPECT_EQ(state(), Interaction::Select);
    // Saving over the file replaces it without a question.
    Do(Command::NewGame);
    SaveTo("game.mvl");
    EXPECT_EQ(ReadBytes(path)[0], 'b');
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(SavedGames, MarkedPieceOfAnOpenChainIsKept) {
    Place(kChainRows, Side::B);
    Drag(40, 31);
    const std::string path = SaveTo("chain.mvl");
    EXPECT_EQ(ReadBytes(path)[1 + 31], 'B');
    Do(Command::NewGame);
    LoadFrom(path);
    EXPECT_EQ(ContentAt(31), Content::B);
    EXPECT_TRUE(MarkedAt(31));
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.selected(), kNoPoint);
}

TEST_F(SavedGames, ASaveAfterOneHalfTurnLoadsTurnedOnThePicture) {
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    Do(Command::InvertBoard);
    const std::string turnedPicture = Shown();
    const std::string path = SaveTo("turned.mvl");
    LoadFrom(path);
    std::string reversed(turnedPicture.rbegin(), turnedPicture.rend());
    EXPECT_EQ(Shown(), reversed);
}

// The deliberate difference from the old program: the shown move is not in the position.
TEST_F(SavedGames, ASaveWhileTheComputersMoveIsShownStoresThePositionBeforeIt) {
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    const std::string path = SaveTo("shown.mvl");
    std::string expected = "a";  // side a to move, no marks
    for (int label = 0; label < kPointCount; ++label) expected += Letter(ContentAt(label));
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(expected.substr(1, 2), "aV");
    EXPECT_EQ(expected.substr(1 + 43, 2), "bV");
    // The move is still waiting for its confirmation.
    EXPECT_EQ(state(), Interaction::MoveShown);
    KeyUp(Key::Space);
    EXPECT_EQ(ContentAt(1), Content::A);

    // Loaded, it is side a's turn again on the position before the move.
    session.SetMode(Mode::TwoPlayers);
    LoadFrom(path);
    EXPECT_EQ(Shown(), "a......../........./........./........./b......b.");
    EXPECT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(state(), Interaction::Select);
}

TEST_F(SavedGames, APositionAlreadyOverIsPaintedBeforeItsMessage) {
    // Side b to move, its only piece walled in by side a.
    const std::string path = logs.File("over.mvl");
    std::string bytes = "b" + std::string(kPointCount, 'V');
    for (int label : {34, 35, 43}) bytes[1 + label] = 'a';
    bytes[1 + 44] = 'b';
    WriteFileBytes(path, bytes);
    WatchPainting();
    LoadFrom(path);
    ASSERT_EQ(paintedUnderMessages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "Fin du jeu");
    EXPECT_EQ(paintedUnderMessages[0], "........./........./........./.......aa/.......ab");
    // Then the new game.
    EXPECT_EQ(painted.back(), Rows(kInitialRows));
    EXPECT_EQ(Shown(), Rows(kInitialRows));
}

// After a load the game goes on in a new log that begins with the loaded position, so that its
// replay shows the positions the game had; a position already over ends in that log.
TEST_F(SavedGames, ALoadedGameGoesOnInANewLogThatReplaysFromItsPosition) {
    constexpr BoardRows kLoaded = {"a........", ".........", "....a....", ".........", "....b...b"};
    const std::string saved = EncodeSavedGame(MakePosition(kLoaded, Side::B), {});
    const std::string path = logs.File("loaded.mvl");
    WriteFileBytes(path, saved);
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    const std::string before = LogPath();
    LoadFrom(path);
    const std::string loadedLog = LogPath();
    EXPECT_NE(loadedLog, before);
    Drag(40, 31);  // takes 22 by approach
    EXPECT_EQ(GameLines(), (Strings{"position: " + saved, "joueur b: 40->31:22,"}));

    // Its move line shows the loaded position with that move drawn.
    LogReplay replay;
    ASSERT_TRUE(replay.Open(loadedLog));
    const ReplayView view = replay.Select(3, session.position(), 0);
    EXPECT_EQ(view.state, ReplayState::ShowingMove);
    EXPECT_EQ(BoardString(view.position), Rows(kLoaded));
    EXPECT_EQ(view.shown.captured, std::vector<int>{22});

    // A position already over: its game-end message names the log that holds it.
    const std::string over = logs.File("over.mvl");
    std::string bytes = "b" + std::string(kPointCount, 'V');
    for (int label : {34, 35, 43}) bytes[1 + label] = 'a';
    bytes[1 + 44] = 'b';
    WriteFileBytes(over, bytes);
    LoadFrom(over);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string named = messages[0].text.substr(messages[0].text.find('(') + 1);
    const std::string namedLog = named.substr(0, named.find(')'));
    EXPECT_NE(namedLog, loadedLog);
    EXPECT_EQ(SplitLog(ReadBytes(namedLog)).at(2), "position: " + bytes);

    // A cancelled or refused load keeps the log.
    const std::string current = LogPath();
    LoadFrom(std::nullopt);
    LoadFrom(logs.File("missing.mvl"));
    platform.TakeMessages();
    EXPECT_EQ(LogPath(), current);
}

TEST_F(SavedGames, RefusedFilesShowTheReadErrorAndChangeNothing) {
    const std::string good = EncodeSavedGame(session.position());
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badSide = good, badContent = good;
    badSide[0] = 'c';
    badContent[7] = 'x';
    const Case cases[] = {{"short.mvl", good.substr(0, 45)},
                          {"long.mvl", good + "V"},
                          {"side.mvl", badSide},
                          {"content.mvl", badContent},
                          {"missing.mvl", ""}};
    Drag(31, 22);
    const std::string position = Shown();
    const int records = session.game().history().Count();
    const Interaction before = state();
    for (const Case& c : cases) {
        const std::string path = logs.File(c.name);
        if (std::string(c.name) != "missing.mvl") WriteFileBytes(path, c.bytes);
        LoadFrom(path);
        const auto messages = platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, "Erreur de lecture du fichier: " + path);
        EXPECT_EQ(messages[0].caption, "Erreur");
        EXPECT_EQ(Shown(), position) << c.name;
        EXPECT_EQ(session.game().history().Count(), records) << c.name;
        EXPECT_EQ(state(), before);
    }
}

// "Charger" cancelled changes nothing: not the moves, not a turn in progress, not the log, not
// the game kept for the next start.
TEST_F(SavedGames, ACancelledLoadChangesNothing) {
    const std::string kept = logs.File("reprise.mvlg");
    session.SetResumeFile(kept);
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"between moves", [] {}},
        {"during a chain",
         [&] {
             Place(kChainRows, Side::B);
             Drag(40, 31);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const std::string position = Shown();
        const Interaction turn = state();
        const int records = session.game().history().Count();
        const std::string log = LogPath();
        const std::vector<std::string> lines = LogLines();
        const std::string resume = ReadBytes(kept);
        LoadFrom(std::nullopt);
        EXPECT_EQ(Shown(), position);
        EXPECT_EQ(state(), turn);
        EXPECT_EQ(session.game().history().Count(), records);
        EXPECT_EQ(LogPath(), log);
        EXPECT_EQ(LogLines(), lines);
        EXPECT_EQ(ReadBytes(kept), resume);
        EXPECT_TRUE(platform.TakeMessages().empty());
    }
    // The chain can still be taken back.
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), Rows(kChainRows));
}

// The platform hears of a chosen file only once it has been saved or read, so that a dialog
// remembers only folders that worked.
TEST_F(SavedGames, OnlyAFileThatWasUsedIsToldToThePlatform) {
    using Choice = Platform::FileChoice;
    const std::string refused = logs.File("refused.mvl");
    WriteFileBytes(refused, "b");
    // A log with a move in it, which the later load's new log leaves in place.
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    const std::string log = LogPath();
    session.log().Flush();
    const struct {
        const char* name;
        Command command;
        std::optional<std::string> path;
        bool used;
    } cases[] = {
        {"save cancelled", Command::Save, std::nullopt, false},
        {"save failed", Command::Save, logs.File("no-such-folder/game.mvl"), false},
        {"saved", Command::Save, logs.File("game.mvl"), true},
        {"load cancelled", Command::Load, std::nullopt, false},
        {"load refused", Command::Load, refused, false},
        {"load failed", Command::Load, logs.File("missing.mvl"), false},
        {"loaded", Command::Load, logs.File("game.mvl"), true},
        {"replay failed", Command::Replay, logs.File("missing.log"), false},
        {"replayed", Command::Replay, log, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.usedFiles.clear();
        platform.ChooseNext(c.path);
        Do(c.command);
        platform.TakeMessages();
        using Uses = std::vector<std::pair<Choice, std::string>>;
        const Uses expected = c.used ? Uses{{platform.fileChoices.back(), *c.path}} : Uses{};
        EXPECT_EQ(platform.usedFiles, expected);
    }
    session.EndReplay();
}

TEST_F(SavedGames, SaveErrorAndAnEmptyBoardThatEndsTheGame) {
    SaveTo("no-such-folder/game.mvl");
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Erreur lors de l'écriture du fichier: " + logs.File("no-such-folder/game.mvl"));
    EXPECT_EQ(messages[0].caption, "Erreur");

    platform.ChooseNext(std::nullopt);
    Do(Command::Save);  // cancelled: nothing
    EXPECT_TRUE(platform.messages.empty());

    const std::string path = logs.File("empty.mvl");
    WriteFileBytes(path, "b" + std::string(kPointCount, 'V'));
    const std::string oldLog = LogPath();
    LoadFrom(path);
    const auto ending = platform.TakeMessages();  // the game end
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].caption, "Fin du jeu");
    EXPECT_NE(LogPath(), oldLog);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.position().sideToMove, Side::B);
    EXPECT_EQ(state(), Interaction::Select);
}

}  // namespace
