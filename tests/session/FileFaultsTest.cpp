// Files that fail the program: a log folder that cannot be written, saves and loads that
// cannot be made, and a replayed file that is not a log. Each one shows its message and loses
// nothing of the game.

#include <filesystem>

#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

constexpr const char* kErrorCaption = "Erreur";
constexpr const char* kWriteError = "Erreur lors de l'écriture du fichier: ";
constexpr const char* kReadError = "Erreur de lecture du fichier: ";
constexpr const char* kLogError = "Le fichier log du jeu ne peut pas être écrit: ";
constexpr const char* kLogErrorEnding = "\r\nLe jeu continue sans être enregistré.";

// Everything of the game that a failed command must leave alone.
struct GameState {
    std::string board;
    Side sideToMove;
    int records;
    Interaction state;
    std::string log;
    std::vector<std::string> logLines;

    bool operator==(const GameState& o) const {
        return board == o.board && sideToMove == o.sideToMove && records == o.records &&
               state == o.state && log == o.log && logLines == o.logLines;
    }
};

class FileFaults : public SessionTest {
  protected:
    GameState Current() {
        return {Shown(),
                session.position().sideToMove,
                session.game().history().Count(),
                state(),
                LogPath(),
                LogLines()};
    }
    // One message with the error caption, and its text.
    std::string ErrorText() {
        const auto messages = platform.TakeMessages();
        if (messages.size() != 1u) return "messages: " + std::to_string(messages.size());
        EXPECT_EQ(messages[0].caption, kErrorCaption);
        EXPECT_EQ(messages[0].owner, Platform::Owner::None);
        return messages[0].text;
    }
    // A game in progress with a move on record and a chain open.
    void PlayAMoveAndOpenAChain() {
        Drag(31, 22);
        if (state() == Interaction::Chain) KeyUp(Key::Escape);
        Drag(12, 4);
    }
    std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
        return files;
    }
};

TEST_F(FileFaults, WithoutAWritableLogFolderTheFailureIsReportedOnceAndTheGameGoesOn) {
    UseTheRealComputer();
    PlayAgainstTheComputer();
    const std::string firstLog = LogPath();
    const std::string missing = logs.File("missing/folder");
    session.log().SetDirectory(missing);
    Do(Command::NewGame);
    ASSERT_FALSE(session.log().IsOpen());
    const std::string report = ErrorText();
    EXPECT_EQ(report.rfind(kLogError + missing + "/morvelan_", 0), 0u) << report;
    EXPECT_EQ(report.substr(report.size() - std::string(kLogErrorEnding).size()), kLogErrorEnding);

    // The person's capture, the computer's answer, its confirmation and the undo of both.
    Drag(31, 22);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    KeyUp(Key::Space);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(session.game().history().Count(), 2);
    platform.Answer(true);
    Do(Command::Level);
    EXPECT_EQ(session.level(), Level::Advanced);
    Do(Command::UndoMove);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_TRUE(session.game().history().IsEmpty());
    EXPECT_TRUE(platform.TakeMessages().empty());

    // A game end starts the next game, again without a log and without a second report.
    Place({".........", ".........", "....a....", ".........", "....b...."}, Side::B);
    Drag(40, 31);
    const auto messages = platform.TakeMessages();
    // The game end, then the person is told to play the beaten computer's first move.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    EXPECT_EQ(messages[1].text, "Exécutez le premier coup à faire jouer par l'ordinateur.");
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_FALSE(session.log().IsOpen());
    // No log was written meanwhile; the log of the game before the folder went missing held
    // nothing but its header and level lines, and went when the new game began.
    EXPECT_TRUE(FilesIn(logs.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(firstLog));

    // Once the log works again, a later failure is reported again.
    session.log().SetDirectory(logs.path());
    Do(Command::NewGame);
    EXPECT_TRUE(session.log().IsOpen());
    EXPECT_TRUE(platform.TakeMessages().empty());
    session.log().SetDirectory(missing);
    Do(Command::NewGame);
    EXPECT_EQ(ErrorText().rfind(kLogError, 0), 0u);
}

TEST_F(FileFaults, SaveToAPathThatCannotBeWrittenKeepsThePosition) {
    PlayAMoveAndOpenAChain();
    std::filesystem::create_directory(logs.File("folder.mvl"));
    for (const std::string& path : {logs.File("missing/game.mvl"), logs.File("folder.mvl")}) {
        const GameState before = Current();
        platform.ChooseNext(path);
        Do(Command::Save);
        EXPECT_EQ(ErrorText(), kWriteError + path);
        EXPECT_TRUE(Current() == before) << path;
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << path;
    }
    // The same position saved to a good path loads back whole.
    const std::string board = Shown();
    const std::string good = logs.File("good.mvl");
    platform.ChooseNext(good);
    Do(Command::Save);
    EXPECT_TRUE(platform.TakeMessages().empty());
    Do(Command::NewGame);
    platform.ChooseNext(good);
    Do(Command::Load);
    EXPECT_EQ(Shown(), board);
}

TEST_F(FileFaults, LoadOfAFolderOrAnEmptyFileChangesNothing) {
    PlayAMoveAndOpenAChain();
    const std::string empty = logs.File("empty.mvl");
    WriteFileBytes(empty, "");
    for (const std::string& path : {logs.path(), empty}) {
        const GameState before = Current();
        platform.ChooseNext(path);
        Do(Command::Load);
        EXPECT_EQ(ErrorText(), kReadError + path);
        EXPECT_TRUE(Current() == before) << path;
    }
    // The open chain goes on where it was.
    EXPECT_EQ(state(), Interaction::Chain);
}

// A platform whose file dialog returns a file that is deleted right after it was chosen.
class VanishingFilePlatform : public FakePlatform {
  public:
    std::optional<std::string> ChooseFile(FileChoice choice) override {
        std::optional<std::string> path = FakePlatform::ChooseFile(choice);
        EXPECT_TRUE(path && std::filesystem::is_regular_file(*path));
        if (path) std::filesystem::remove(*path);
        return path;
    }
};

TEST(FileFaultsVanishing, LoadOfAFileThatVanishesAfterTheDialogChangesNothing) {
    TempDir folder;
    VanishingFilePlatform platform;
    GameSession session{platform};
    session.log().SetDirectory(folder.path());
    session.Start();
    session.SetMode(Mode::TwoPlayers);
    session.OnPress(31);
    session.OnRelease(22);
    const std::string position = BoardString(session.position());
    const Side side = session.position().sideToMove;
    const int records = session.game().history().Count();
    const Interaction state = session.interaction();

    const std::string path = folder.File("vanishing.mvl");
    WriteFileBytes(path, EncodeSavedGame(MakePosition(kInitialRows, Side::B)));
    platform.ChooseNext(path);
    session.Execute(Command::Load);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kReadError + path);
    EXPECT_EQ(messages[0].caption, kErrorCaption);
    EXPECT_EQ(BoardString(session.position()), position);
    EXPECT_EQ(session.position().sideToMove, side);
    EXPECT_EQ(session.game().history().Count(), records);
    EXPECT_EQ(session.interaction(), state);
}

TEST_F(FileFaults, ReplayOfAFileThatIsNotALogListsItsLinesAndReplaysNothing) {
    std::string junk = "\x01\x02 joueur\r\n\xFF\xFE:->,,\n";
    junk += std::string(3000, 'x') + '\0' + "joueur c: 1->2:3,\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t lines;
    };
    const Case cases[] = {
        {"saved.mvl", EncodeSavedGame(MakePosition(kInitialRows, Side::B)), 1},
        {"notes.txt", "Morvelan\r\nune partie\r\n", 2},
        {"junk.bin", junk, 5},  // two short lines, two full 1023-byte ones, the rest
        {"empty.log", "", 0},
    };
    for (const Case& c : cases) {
        const std::string path = logs.File(c.name);
        WriteFileBytes(path, c.bytes);
        platform.ChooseNext(path);
        ASSERT_TRUE(session.OnReplay()) << c.name;
        std::string listed;
        for (const std::string& line : session.ReplayLines()) listed += line;
        EXPECT_EQ(session.ReplayLines().size(), c.lines) << c.name;
        std::string expected = c.bytes;
        for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
            expected.erase(at, 1);
        EXPECT_EQ(listed, expected) << c.name;
        for (int line = -1; line <= static_cast<int>(c.lines); ++line) {
            session.SelectReplayLine(line);
            EXPECT_EQ(Shown(), Rows(kInitialRows)) << c.name << " line " << line;
            EXPECT_EQ(state(), Interaction::Select) << c.name << " line " << line;
            EXPECT_FALSE(session.CurrentShownMove()) << c.name << " line " << line;
        }
        session.EndReplay();
        EXPECT_EQ(state(), Interaction::Select);
        EXPECT_TRUE(platform.TakeMessages().empty()) << c.name;
    }
}

}  // namespace
