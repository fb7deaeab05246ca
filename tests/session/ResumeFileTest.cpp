// The game kept between runs through the session: written as it changes, resumed by the next
// session in a log made only when the game goes on, a damaged file moved aside, an unreadable
// one kept, a file another copy of the program owns left to it, and a file given at the start.

#include "tests/session/GameRecordsTesting.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/Watchdog.h"

namespace {

using namespace game_records;

// The game kept between runs: written after every move, resumed by the next session with its
// moves, its match and a computer that chooses again; a new log holds its start and moves.
TEST_F(GameRecords, TheGameKeptIsResumedByTheNextSession) {
    const std::string kept = logs.File("kept.mvlg");
    session.SetResumeFile(kept);
    PlayAgainstTheComputer();
    session.SetMatch({true, Side::B, 2}, true);
    choices.push_back(MoveChoice(21, 31, {40}));  // searched, never handed over
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    const Strings moves = MoveLines(session.Moves());
    const std::string shown = Shown();
    session.KeepForResume();
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(ReadGameRecordFile(kept)));

    TestSession next;
    next.session.SetResumeFile(kept);
    next.choices.push_back(MoveChoice(21, 31, {40}));
    ASSERT_TRUE(next.session.Resume());
    EXPECT_EQ(MoveLines(next.session.Moves()), moves);
    EXPECT_EQ(next.Shown(), shown);
    EXPECT_EQ(next.session.play().match().velaLosses, 2);
    EXPECT_TRUE(next.session.game().velaRestriction());
    // Its log is made with the first line of its own: the computer's move.
    EXPECT_EQ(next.LogPath(), "");
    EXPECT_EQ(next.state(), Interaction::ComputerThinking);
    next.FinishComputerTurn();
    EXPECT_EQ(next.computerTurns, 1);
    Strings logged = moves;
    logged.push_back("joueur a: 21->31:40,");
    EXPECT_EQ(next.GameLines(), logged);
    EXPECT_TRUE(next.platform.messages.empty());
}

// Started again and again, the game kept is resumed each time, and a run that plays no move
// leaves no log: the game's start and moves are already in the log of the run that played them.
TEST_F(GameRecords, AResumeThatPlaysNoMoveLeavesNoLog) {
    const std::string kept = logs.File("kept.mvlg");
    session.SetResumeFile(kept);
    PlaySeededTurns(*this, 3, 7);
    const Strings moves = MoveLines(session.Moves());
    session.KeepForResume();
    const std::size_t logsBefore = LogFiles().size();
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        TestSession next;
        next.session.log().SetDirectory(logs.path());
        next.session.SetResumeFile(kept);
        ASSERT_TRUE(next.session.Resume());
        EXPECT_EQ(MoveLines(next.session.Moves()), moves);
        next.session.KeepForResume();
        next.session.log().Close();
        EXPECT_EQ(LogFiles().size(), logsBefore);
    }
}

// A resumed game won by its first move: its log, made at that move, begins with the game's start
// and ends with the winning move, and the game-end message names it.
TEST_F(GameRecords, AResumedGameWonByItsFirstMoveLogsItInTheLogItMakes) {
    const std::string kept = logs.File("kept.mvlg");
    // Side a's last piece on 22: b's 40 -> 31 takes it.
    GameRecord record;
    record.start.position =
        MakePosition({".........", ".........", "....a....", ".........", "....b...."}, Side::B);
    WriteFileBytes(kept, EncodeGameRecord(record));

    TestSession next;
    next.session.log().SetDirectory(logs.path());
    next.session.SetResumeFile(kept);
    ASSERT_TRUE(next.session.Resume());
    EXPECT_EQ(next.LogPath(), "");
    std::string named;
    next.platform.onMessage = [&named](const FakePlatform::Message& message) {
        if (message.caption != "Fin du jeu") return;
        const std::size_t open = message.text.find('(');
        ASSERT_NE(open, std::string::npos);
        named = message.text.substr(open + 1, message.text.find(')', open) - open - 1);
    };
    next.Drag(40, 31);
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(
        SplitLog(ReadBytes(named)),
        (Strings{"joueur 'a': couleur jaune, joueur 'b': couleur marron", "niveau: Débutant",
                 "position: " + EncodeSavedGame(record.start.position), "joueur b: 40->31:22,"}));
}

// A kept file that is not a record is moved aside, beside it, before the new game is kept in its
// place, so that the player may mend it; the latest damaged one replaces an older copy.
TEST_F(GameRecords, ADamagedResumeFileIsMovedAsideBeforeTheNewGameIsKept) {
    const std::string kept = logs.File("kept.mvlg");
    const std::string aside = logs.File("reprise-illisible.mvlg");
    session.SetResumeFile(kept);
    EXPECT_FALSE(session.Resume());  // missing: silently
    EXPECT_TRUE(Messages().empty());

    for (const std::string& damaged :
         {std::string("morvelan-game 1\ndate: x\n"), std::string("joueur b: 31->21:\n")}) {
        SCOPED_TRACE(damaged);
        WriteFileBytes(kept, damaged);
        const std::string shown = Shown();
        EXPECT_FALSE(session.Resume());
        const Strings messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(
            messages[0].rfind("La partie gardée pour la reprise au démarrage est illisible", 0),
            0u);
        const std::string ending = "\r\nLe fichier a été gardé sous le nom reprise-illisible.mvlg.";
        EXPECT_EQ(messages[0].substr(messages[0].size() - ending.size()), ending);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(ReadBytes(aside), damaged);
        // The game that goes on is kept in its place.
        EXPECT_TRUE(std::holds_alternative<ReadRecord>(ReadGameRecordFile(kept)));
    }
}

// A kept file that cannot be read at all (a loop of links, a folder, a FIFO that no one writes,
// one the player may not read) is told as such, and left as it is for the whole run: the game of
// this run is not kept in its place.
TEST_F(GameRecords, AnUnreadableResumeFileIsToldAndKeptAsItIs) {
    const Watchdog watchdog;
    const char* const notAFile =
        "ce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)";
    const char* const unreadable = "le fichier ne peut pas être lu";
    struct Case {
        std::string path;
        const char* why;
    };
    std::vector<Case> cases;
    const std::string folder = logs.File("folder.mvlg");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    cases.push_back({folder, notAFile});
    const std::string fifo = logs.File("fifo.mvlg");
    ASSERT_TRUE(MakeFifo(fifo));
    cases.push_back({fifo, notAFile});
    if (kPosixFiles) {
        const std::string loop = logs.File("loop.mvlg");
        ASSERT_TRUE(MakeLinkLoop(loop));
        cases.push_back({loop, unreadable});
        // The superuser reads any file.
        const std::string locked = logs.File("locked.mvlg");
        WriteFileBytes(locked, ReadBytes(SaveRecordTo("game.mvlg")));
        ASSERT_TRUE(MakeUnreadable(locked));
        if (!IsSuperuser()) cases.push_back({locked, unreadable});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        session.SetResumeFile(c.path);
        const auto before = std::filesystem::symlink_status(c.path).type();
        EXPECT_FALSE(session.Resume());
        EXPECT_EQ(Messages(),
                  Strings{"La partie gardée pour la reprise au démarrage ne peut pas être lue, une "
                          "nouvelle partie commence.\r\n" +
                          c.path + "\r\n" + c.why +
                          "\r\nLe fichier est laissé tel quel : la partie en cours ne sera pas "
                          "gardée pour le prochain démarrage."});
        PlaySeededTurns(*this, 2, 3);
        session.KeepForResume();
        session.SetResumeFile(c.path);
        session.KeepForResume();
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), before);
        EXPECT_FALSE(std::filesystem::exists(logs.File("reprise-illisible.mvlg")));
        session.SetResumeFile("");
    }
}

// Another copy of the program owns the file: this one neither reads nor writes it, and says
// once that its game will not be kept.
TEST_F(GameRecords, AResumeFileAnotherCopyOwnsIsLeftToIt) {
    const std::string kept = SaveRecordTo("kept.mvlg");
    const std::string owned = ReadBytes(kept);
    Do(Command::NewGame);
    session.SetResumeFile(kept, ResumeFile::Owner::AnotherProgram);
    EXPECT_FALSE(session.Resume());
    const auto told = platform.TakeMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text,
              "Morvelan est déjà ouvert et garde sa partie pour la reprise au "
              "démarrage : la partie de cette fenêtre ne sera pas gardée.");
    // News, not an error: under the program's own title.
    EXPECT_EQ(told[0].caption, "");
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    PlaySeededTurns(*this, 3, 5);
    session.KeepForResume();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(kept), owned);
}

// A file given at the start ("morvelan FILE") takes the place of a resumed game with moves only
// once the player says so, as "Nouveau jeu" asks; "Non" changes nothing, the game kept included.
TEST_F(GameRecords, AFileGivenAtStartAsksBeforeReplacingAGameWithMoves) {
    StartOptions asking;
    asking.askBeforeAbandoning = true;
    session.Start(asking);
    session.SetMode(Mode::TwoPlayers);
    const std::string given = logs.File("given.mvlg");
    WriteFileBytes(given, "joueur b: 31->22:4,13,\n");
    const std::string saved = logs.File("given.mvl");
    WriteFileBytes(saved, EncodeSavedGame(MakePosition(kInitialRows, Side::A)));
    const std::string kept = logs.File("kept.mvlg");
    session.SetResumeFile(kept);
    PlaySeededTurns(*this, 3, 5);
    session.KeepForResume();
    const std::string keptBytes = ReadBytes(kept);
    for (const std::string& path : {given, saved}) {
        SCOPED_TRACE(path);
        const RunningGame before(*this);
        platform.Answer(false);
        session.OpenFile(path);
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(platform.questions[0].text, "Abandonner la partie en cours ?");
        platform.questions.clear();
        before.ExpectSame(*this);
        EXPECT_EQ(ReadBytes(kept), keptBytes);
    }
    platform.Answer(true);
    session.OpenFile(given);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(MoveLines(session.Moves()), Strings{"joueur b: 31->22:4,13,"});
    EXPECT_NE(ReadBytes(kept), keptBytes);
    // A game without moves is replaced without a question.
    platform.Answer(true);
    Do(Command::NewGame);
    platform.questions.clear();
    session.OpenFile(saved);
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(session.position().sideToMove, Side::A);
}

}  // namespace
