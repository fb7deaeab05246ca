// Files that fail the program: a log folder that cannot be written, saves and loads that
// cannot be made, and a replayed file that is not a log. Each one shows its message (a log
// that cannot be created shows none) and loses nothing of the game.

#include <filesystem>

#include "computer/ComputerPlayer.h"
#include "records/SavedGame.h"
#include "tests/session/ViewTesting.h"

namespace {

constexpr const char* kErrorCaption = "Erreur";
constexpr const char* kWriteError = "Erreur lors de l'écriture du fichier: ";
constexpr const char* kReadError = "Erreur de lecture du fichier: ";

// Everything of the game that a failed command must leave alone.
struct GameState {
    std::string board;
    char sideToMove;
    int records;
    char state;
    std::string log;
    std::vector<std::string> logLines;

    bool operator==(const GameState& o) const {
        return board == o.board && sideToMove == o.sideToMove && records == o.records &&
               state == o.state && log == o.log && logLines == o.logLines;
    }
};

class FileFaults : public ViewTest {
  protected:
    GameState Current() {
        return {Shown(),    session.sideToMove,     session.history.Count(),
                view.state, session.logFile.Path(), LogLines()};
    }
    // One message with the error caption, and its text.
    std::string ErrorText() {
        const auto messages = platform.TakeMessages();
        if (messages.size() != 1u) return "messages: " + std::to_string(messages.size());
        EXPECT_EQ(messages[0].caption, kErrorCaption);
        return messages[0].text;
    }
    // A game in progress with a move on record and a chain open.
    void PlayAMoveAndOpenAChain() {
        Drag(31, 22);
        if (view.state == 'C') view.OnKeyUp(kKeyEscape);
        Drag(12, 4);
    }
};

TEST_F(FileFaults, WithoutAWritableLogFolderTheGameGoesOnAgainstTheComputer) {
    ComputerPlayer player(session);
    session.computer = &player;
    session.mode = 'M';
    const std::string firstLog = session.logFile.Path();
    session.logFile.SetDirectory(logs.File("missing/folder"));
    view.OnNewGame();
    ASSERT_FALSE(session.logFile.IsOpen());

    // The person's capture, the computer's answer, its confirmation and the undo of both.
    Drag(31, 22);
    ASSERT_EQ(view.state, 'M');
    FinishComputerTurn();
    ASSERT_EQ(view.state, 'O');
    view.OnKeyUp(kKeySpace);
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.history.Count(), 2);
    view.OnUndoMove();
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_TRUE(session.history.IsEmpty());
    EXPECT_TRUE(platform.TakeMessages().empty());

    // A game end starts the next game, again without a log.
    Position({".........", ".........", "....a....", ".........", "....b...."}, 'b');
    Drag(40, 31);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(view.state, 'S');
    EXPECT_FALSE(session.logFile.IsOpen());
    // Only the log of the game before the folder went missing was ever written.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(logs.path()))
        files.push_back(entry.path().string());
    EXPECT_EQ(files, std::vector<std::string>{firstLog});
}

TEST_F(FileFaults, SaveToAPathThatCannotBeWrittenKeepsThePosition) {
    PlayAMoveAndOpenAChain();
    std::filesystem::create_directory(logs.File("folder.mvl"));
    for (const std::string& path : {logs.File("missing/game.mvl"), logs.File("folder.mvl")}) {
        const GameState before = Current();
        platform.ChooseNext(path);
        view.OnSave();
        EXPECT_EQ(ErrorText(), kWriteError + path);
        EXPECT_TRUE(Current() == before) << path;
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << path;
    }
    // The same position saved to a good path loads back whole.
    const std::string board = Shown();
    const std::string good = logs.File("good.mvl");
    platform.ChooseNext(good);
    view.OnSave();
    EXPECT_TRUE(platform.TakeMessages().empty());
    view.OnNewGame();
    platform.ChooseNext(good);
    view.OnLoad();
    EXPECT_EQ(Shown(), board);
}

TEST_F(FileFaults, LoadOfAFolderOrAnEmptyFileChangesNothing) {
    PlayAMoveAndOpenAChain();
    const std::string empty = logs.File("empty.mvl");
    WriteFileBytes(empty, "");
    for (const std::string& path : {logs.path(), empty}) {
        const GameState before = Current();
        platform.ChooseNext(path);
        view.OnLoad();
        EXPECT_EQ(ErrorText(), kReadError + path);
        EXPECT_TRUE(Current() == before) << path;
    }
    // The open chain goes on where it was.
    EXPECT_EQ(view.state, 'C');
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
    ScratchDir folder;
    VanishingFilePlatform platform;
    Board board;
    GameSession session{board, platform};
    session.logFile.SetDirectory(folder.path());
    session.Initialise();
    session.mode = '2';
    BoardView view{session};
    view.PrepareBoard();
    view.OnLeftButtonDown(board.byIndex[31]->x, board.byIndex[31]->y);
    view.OnLeftButtonUp(board.byIndex[22]->x, board.byIndex[22]->y);
    const std::string position = BoardString(board.root);
    const char side = session.sideToMove;
    const int records = session.history.Count();
    const char state = view.state;

    const std::string path = folder.File("vanishing.mvl");
    WriteFileBytes(path, EncodeSavedGame(board, 'b'));
    platform.ChooseNext(path);
    view.OnLoad();
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kReadError + path);
    EXPECT_EQ(messages[0].caption, kErrorCaption);
    EXPECT_EQ(BoardString(board.root), position);
    EXPECT_EQ(session.sideToMove, side);
    EXPECT_EQ(session.history.Count(), records);
    EXPECT_EQ(view.state, state);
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
        {"saved.mvl", EncodeSavedGame(board, 'b'), 1},
        {"notes.txt", "Morvelan\r\nune partie\r\n", 2},
        {"junk.bin", junk, 5},  // two short lines, two full 1023-byte ones, the rest
        {"empty.log", "", 0},
    };
    for (const Case& c : cases) {
        const std::string path = logs.File(c.name);
        WriteFileBytes(path, c.bytes);
        platform.ChooseNext(path);
        ASSERT_TRUE(view.OnReplay()) << c.name;
        std::string listed;
        for (const std::string& line : view.ReplayLines()) listed += line;
        EXPECT_EQ(view.ReplayLines().size(), c.lines) << c.name;
        std::string expected = c.bytes;
        for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
            expected.erase(at, 1);
        EXPECT_EQ(listed, expected) << c.name;
        for (int line = -1; line <= static_cast<int>(c.lines); ++line) {
            view.SelectReplayLine(line);
            EXPECT_EQ(Shown(), Rows(kInitialRows)) << c.name << " line " << line;
            EXPECT_EQ(view.state, 'S') << c.name << " line " << line;
            EXPECT_FALSE(view.PrepareShownMove()) << c.name << " line " << line;
        }
        view.EndReplay();
        EXPECT_EQ(view.state, 'S');
        EXPECT_TRUE(platform.TakeMessages().empty()) << c.name;
    }
}

}  // namespace
