// Files that fail the program: a log folder that cannot be written, saves and loads that
// cannot be made, and a replayed file that is not a log. Each one shows its message and loses
// nothing of the game.

#include <cerrno>
#include <filesystem>
#include <functional>

#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "records/SystemFiles.h"
#include "tests/session/SessionTesting.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/Watchdog.h"

namespace {

constexpr const char* kErrorCaption = "Erreur";
constexpr const char* kWriteError = "Erreur lors de l'écriture du fichier: ";
constexpr const char* kReadError = "Erreur de lecture du fichier: ";
constexpr const char* kLogError = "Le fichier log du jeu ne peut pas être écrit: ";
constexpr const char* kLogErrorEnding = "\r\nLe jeu continue sans être enregistré.";
constexpr const char* kLogWorksAgain =
    "Le fichier log du jeu peut de nouveau être écrit.\r\nLa partie continue dans un nouveau "
    "fichier log : ";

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
    // Plays a turn of the side to move: its first movable piece to its first destination, a
    // choice by its first victim, a chain ended at once.
    void PlayAnyTurn() {
        session.OnPress(session.MovablePieces().front());
        session.OnRelease(session.Destinations().front());
        if (state() == Interaction::Choice)
            for (Point p : session.MarkedPoints())
                if (!Holds(session.position().At(p), session.position().sideToMove)) {
                    session.OnPress(p);
                    break;
                }
        if (state() == Interaction::Chain) KeyUp(Key::Escape);
        ASSERT_EQ(state(), Interaction::Select);
    }
    // The messages about the log since the last call; the others go.
    std::vector<std::string> LogMessages() {
        std::vector<std::string> texts;
        for (const auto& message : platform.TakeMessages())
            if (message.text.rfind("Le fichier log", 0) == 0) texts.push_back(message.text);
        return texts;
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

    // Once a log works again the player is told where it is, and a later failure is reported
    // again.
    session.log().SetDirectory(logs.path());
    Do(Command::NewGame);
    EXPECT_TRUE(session.log().IsOpen());
    const auto again = platform.TakeMessages();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].text, kLogWorksAgain + LogPath());
    // A log of the working folder is named with that folder ('/' between folders on every
    // system, as the program's other paths are).
    session.log().SetDirectory("missing-folder");
    Do(Command::NewGame);
    const std::string named = ErrorText();
    EXPECT_EQ(named.rfind(kLogError + std::filesystem::current_path().generic_u8string() +
                              "/missing-folder/morvelan_",
                          0),
              0u)
        << named;
}

// The disk fills in the middle of a game (the log's writer fails), then has room again. The log
// ends whole with the last line written before, and takes no line after it: lines buffered then
// would have given it a hole. Once a line can be written again the game goes on in a new log that
// begins with its header lines and the position then, so that each log replays to the game's
// positions. The player is told both times, with the logs' paths.
TEST_F(FileFaults, AFullDiskStopsTheLogAndTheGameGoesOnInANewLogOnceThereIsRoom) {
    bool full = false;
    session.log().SetWriter([&full](int fd, const char* bytes, std::size_t count) -> long {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return WriteToFile(fd, bytes, count);
    });
    PlayAnyTurn();
    PlayAnyTurn();
    const std::string first = LogPath();
    const std::string whole = ReadBytes(first);
    const std::string atTheStop = BoardString(session.position());

    full = true;
    PlayAnyTurn();
    Do(Command::UndoMove);
    PlayAnyTurn();
    PlayAnyTurn();
    EXPECT_EQ(LogMessages(), std::vector<std::string>{kLogError + first + kLogErrorEnding});
    EXPECT_EQ(ReadBytes(first), whole);

    full = false;
    PlayAnyTurn();
    const std::string second = LogPath();
    ASSERT_NE(second, first);
    EXPECT_EQ(LogMessages(), std::vector<std::string>{kLogWorksAgain + second});
    const std::string positionLine = "position: " + EncodeSavedGame(session.position());
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"joueur 'a': couleur jaune, joueur 'b': couleur marron",
                                        "niveau: Débutant", positionLine}));
    PlayAnyTurn();
    PlayAnyTurn();
    EXPECT_TRUE(LogMessages().empty());

    const auto replayedToTheEnd = [this](const std::string& path) {
        LogReplay replay;
        EXPECT_TRUE(replay.Open(path));
        const int lines = static_cast<int>(replay.Lines().size());
        return BoardString(replay.Select(lines, MakePosition(kInitialRows, Side::B), 0).position);
    };
    EXPECT_EQ(replayedToTheEnd(first), atTheStop);
    EXPECT_EQ(replayedToTheEnd(second), BoardString(session.position()));
    Do(Command::UndoMove);
    EXPECT_EQ(LogLines().back(), kUndoLine);
    EXPECT_EQ(FilesIn(logs.path()).size(), 2u);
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

TEST_F(FileFaults, LoadOfAnEmptyFileChangesNothing) {
    PlayAMoveAndOpenAChain();
    const std::string empty = logs.File("empty.mvl");
    WriteFileBytes(empty, "");
    const GameState before = Current();
    platform.ChooseNext(empty);
    Do(Command::Load);
    EXPECT_EQ(ErrorText(), kReadError + empty);
    EXPECT_TRUE(Current() == before);
    // The open chain goes on where it was.
    EXPECT_EQ(state(), Interaction::Chain);
}

// A folder, or a FIFO that no one writes, named to any reader: the reader never waits on it (a
// FIFO opened to be read waits for a writer), and refuses it saying what it is; the game, with
// its open chain, stays as it was.
TEST_F(FileFaults, EveryReaderRefusesWhatIsNotARegularFileAtOnce) {
    const Watchdog watchdog;
    session.SetResumeFile(logs.File("kept.mvlg"));
    PlayAMoveAndOpenAChain();
    const std::string notAFile =
        "\r\nCe n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique).";
    const std::string record =
        "\r\nce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)";
    const struct {
        const char* name;
        std::function<void(const std::string&)> read;
        std::function<std::string(const std::string&)> told;
    } readers[] = {
        {"Charger",
         [&](const std::string& path) {
             platform.ChooseNext(path);
             Do(Command::Load);
         },
         [&](const std::string& path) { return kReadError + path + notAFile; }},
        {"Ouvrir une partie",
         [&](const std::string& path) {
             platform.ChooseNext(path);
             Do(Command::OpenRecord);
         },
         [&](const std::string& path) { return "Partie illisible : " + path + record; }},
        {"Rejouer fic .log",
         [&](const std::string& path) {
             platform.ChooseNext(path);
             EXPECT_FALSE(session.OnReplay());
         },
         [&](const std::string& path) { return kReadError + path + notAFile; }},
        {"the command line", [&](const std::string& path) { session.OpenFile(path); },
         [&](const std::string& path) { return "Partie illisible : " + path + record; }},
        {"the command line, a saved game",
         [&](const std::string& path) { session.OpenFile(path + ".mvl"); },
         [&](const std::string& path) { return kReadError + path + ".mvl" + notAFile; }},
    };
    const std::string folder = logs.File("folder");
    const std::string fifo = logs.File("fifo");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + ".mvl");
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_TRUE(MakeFifo(fifo + ".mvl"));
    const std::string kept = ReadBytes(logs.File("kept.mvlg"));
    for (const auto& reader : readers)
        for (const std::string& path : {folder, fifo}) {
            SCOPED_TRACE(std::string(reader.name) + " " + path);
            const GameState before = Current();
            reader.read(path);
            EXPECT_EQ(ErrorText(), reader.told(path));
            EXPECT_TRUE(Current() == before);
            EXPECT_FALSE(session.IsReplayOpen());
            EXPECT_EQ(ReadBytes(logs.File("kept.mvlg")), kept);
        }
    EXPECT_EQ(state(), Interaction::Chain);
    EXPECT_TRUE(platform.usedFiles.empty());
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
