// Whole games through the session: "Enregistrer la partie…" and "Ouvrir une partie…", the log
// an opened game goes on in, records refused, and the game kept between runs and resumed.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/session/RecordFaultCases.h"
#include "tests/session/SessionTesting.h"
#include "tests/support/Watchdog.h"

namespace {

using Strings = std::vector<std::string>;

class GameRecords : public SessionTest {
  protected:
    std::vector<std::string> LogFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(logs.path()))
            if (entry.path().extension() == ".log") files.push_back(entry.path().string());
        return files;
    }
    std::string SaveRecordTo(const std::string& name) {
        const std::string path = logs.File(name);
        platform.ChooseNext(path);
        Do(Command::SaveRecord);
        return path;
    }
    void OpenRecord(const std::string& path) {
        platform.ChooseNext(path);
        Do(Command::OpenRecord);
    }
};

// Plays `turns` seeded turns by hand on `t`, chains and choices included (a chain goes on or
// is ended by Esc at random); stops early when no person is to move.
void PlaySeededTurns(TestSession& t, int turns, unsigned seed) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](const std::vector<Point>& points) {
        return points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(rng)];
    };
    for (int turn = 0; turn < turns && t.state() == Interaction::Select; ++turn) {
        const std::vector<Point> pieces = t.session.MovablePieces();
        if (pieces.empty()) return;
        t.session.OnPress(pick(pieces));
        const std::vector<Point> destinations = t.session.Destinations();
        ASSERT_FALSE(destinations.empty());
        t.session.OnRelease(pick(destinations));
        for (int step = 0; step < kPointCount; ++step) {
            if (t.state() == Interaction::Choice) {
                // The victims are the marked pieces of the other side.
                std::vector<Point> victims;
                for (Point p : t.session.MarkedPoints())
                    if (!Holds(t.session.position().At(p), t.session.position().sideToMove))
                        victims.push_back(p);
                t.session.OnPress(pick(victims));
            } else if (t.state() == Interaction::Chain) {
                const std::vector<Point> next = t.session.Destinations();
                if (next.empty() || rng() % 4 == 0) {
                    t.KeyUp(Key::Escape);
                } else {
                    t.session.OnPress(t.session.MovablePieces().front());
                    t.session.OnRelease(pick(next));
                }
            } else {
                break;
            }
        }
        t.platform.TakeMessages();
    }
}

Strings MoveLines(const GameMoves& moves) {
    Strings lines;
    for (const RecordedMove& m : moves.played)
        lines.push_back(GameLog::MoveLine(m.move, m.notation));
    return lines;
}

// The positions a log replays to before each of its move lines, by label.
Strings ReplayedPositions(const std::string& logPath, const Position& board, int variant) {
    LogReplay replay;
    EXPECT_TRUE(replay.Open(logPath));
    Strings positions;
    for (int line = 0; line < static_cast<int>(replay.Lines().size()); ++line)
        if (LogReplay::KindOf(replay.Lines()[static_cast<std::size_t>(line)]) ==
            LogReplay::LineKind::Move)
            positions.push_back(BoardString(replay.Select(line, board, variant).position));
    return positions;
}

constexpr BoardRows kLoadedRows = {"aa.a.a..a", "a.a..aa..", "..a.a.b..", ".b..bb.b.", "b.bb..b.b"};

// Saved, then opened in place of another game: the same moves, position and match, the record's
// start and moves in a new log whose replay goes through the same positions, and the game goes on.
TEST_F(GameRecords, SavedThenOpenedTheGameGoesOnInALogThatReplaysToItsPositions) {
    const struct {
        const char* name;
        bool fromLoadedPosition;
        Match match;
        bool velaRestriction;
        unsigned seed;
    } cases[] = {
        {"from the layout, Riatra", false, Match{false, Side::B, 0}, false, 1},
        {"from the layout, Vela", false, Match{true, Side::A, 1}, true, 3},
        {"from a loaded position, Vela", true, Match{true, Side::A, 1}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Do(Command::NewGame);
        std::string positionLine;
        if (c.fromLoadedPosition) {
            const std::string saved = EncodeSavedGame(MakePosition(kLoadedRows, Side::B), {});
            WriteFileBytes(logs.File("start.mvl"), saved);
            platform.ChooseNext(logs.File("start.mvl"));
            Do(Command::Load);
            positionLine = "position: " + saved;
        }
        session.SetMatch(c.match, c.velaRestriction);
        PlaySeededTurns(*this, 14, c.seed);
        ASSERT_EQ(state(), Interaction::Select);
        const Strings moves = MoveLines(session.Moves());
        ASSERT_GE(moves.size(), 4u);
        const Match match = session.play().match();
        const bool restriction = session.game().velaRestriction();
        const std::string shown = Shown();
        const std::string path = SaveRecordTo("game.mvlg");
        EXPECT_EQ(platform.usedFiles.back().first, Platform::FileChoice::SaveRecord);

        Do(Command::NewGame);
        session.SetMatch({true, Side::B, 2}, false);
        const std::string before = LogPath();
        OpenRecord(path);
        EXPECT_TRUE(platform.TakeMessages().empty());
        EXPECT_NE(LogPath(), before);
        EXPECT_EQ(MoveLines(session.Moves()), moves);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(session.play().match().velaMatch, match.velaMatch);
        EXPECT_EQ(session.play().match().velaSide, match.velaSide);
        EXPECT_EQ(session.play().match().velaLosses, match.velaLosses);
        EXPECT_EQ(session.game().velaRestriction(), restriction);
        EXPECT_EQ(session.mode(), Mode::TwoPlayers);
        EXPECT_EQ(state(), Interaction::Select);

        Strings expected = moves;
        if (!positionLine.empty()) expected.insert(expected.begin(), positionLine);
        EXPECT_EQ(GameLines(), expected);
        const auto read = ReadGameRecordFile(path);
        ASSERT_TRUE(std::holds_alternative<ReadRecord>(read));
        Strings recordPositions;
        for (const Position& p : std::get<ReadRecord>(read).positions)
            recordPositions.push_back(BoardString(p));
        recordPositions.pop_back();  // the position after the last move has no line
        EXPECT_EQ(ReplayedPositions(LogPath(), session.position(), 0), recordPositions);

        // Undo reaches into the opened moves.
        Do(Command::UndoMove);
        EXPECT_EQ(MoveLines(session.Moves()).size(), moves.size() - 1);
    }
}

// A turn that is not over is left out of the record: an open chain (the position before it),
// and the computer's move while it is shown.
TEST_F(GameRecords, ATurnNotOverIsLeftOut) {
    Place(kChainRows, Side::B);
    Drag(40, 31);  // takes 22, 13 and 4; the chain may go on
    ASSERT_EQ(state(), Interaction::Chain);
    auto read = ReadGameRecordFile(SaveRecordTo("chain.mvlg"));
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(read));
    EXPECT_TRUE(std::get<ReadRecord>(read).record.moves.empty());
    EXPECT_EQ(BoardString(std::get<ReadRecord>(read).positions.front()), Rows(kChainRows));
    EXPECT_EQ(state(), Interaction::Chain);

    Do(Command::NewGame);
    PlayAgainstTheComputer();
    choices.push_back(MoveChoice(21, 31, {40}));
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    read = ReadGameRecordFile(SaveRecordTo("shown.mvlg"));
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(read));
    EXPECT_EQ(std::get<ReadRecord>(read).record.moves.size(), 1u);
    EXPECT_EQ(std::get<ReadRecord>(read).game.position().sideToMove, Side::A);
}

// Under the Vela restriction a first move may capture nothing, and the first move may then still be
// handed over: the record, which holds alternate turns, begins after the hand-over and reads
// back to the game as it stands.
TEST_F(GameRecords, AFirstMoveHandedOverAfterAMoveBeginsTheRecord) {
    session.SetMatch({true, Side::A, 1}, true);
    Drag(30, 22);
    ASSERT_EQ(MoveLines(session.Moves()), Strings{"joueur b: 30->22:"});
    Do(Command::FirstMove);
    ASSERT_EQ(session.position().sideToMove, Side::B);
    session.OnPress(session.MovablePieces().front());
    session.OnRelease(session.Destinations().front());
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    ASSERT_EQ(MoveLines(session.Moves()).size(), 2u);
    const auto read = ReadGameRecordFile(SaveRecordTo("handed.mvlg"));
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(read)) << std::get<RecordError>(read).reason;
    const ReadRecord& record = std::get<ReadRecord>(read);
    EXPECT_EQ(record.record.moves.size(), 1u);
    EXPECT_EQ(BoardString(record.game.position()), BoardString(session.position()));
    EXPECT_EQ(record.game.position().sideToMove, session.position().sideToMove);
}

TEST_F(GameRecords, ARecordThatCannotBeWrittenIsTold) {
    const std::string path = logs.File("missing-folder/game.mvlg");
    platform.ChooseNext(path);
    Do(Command::SaveRecord);
    EXPECT_EQ(Messages(), Strings{"Erreur lors de l'écriture du fichier: " + path});
    EXPECT_TRUE(platform.usedFiles.empty());
}

// A record refused names its line and why; the game, its history and its log stay.
TEST_F(GameRecords, ARefusedRecordLeavesTheGameAndItsLogAsTheyWere) {
    const std::string header =
        "morvelan-game 1\ndate: \nmode: two-players\nlevel: debutant\nlayout: 0\nphase: riatra\n"
        "vela-side: b\nvela-losses: 0\nvela-restriction: 0\nside: b\n";
    const struct {
        const char* name;
        std::string text;
        const char* where;
    } cases[] = {
        {"an illegal step", header + "joueur b: 31->21:\nmoves: 1\n", "ligne 11 : "},
        {"the wrong side", header + "joueur a: 12->22:31,40,\nmoves: 1\n", "ligne 11 : "},
        {"cut short", header + "joueur b: 31->22:13,4,\n", "ligne 12 : "},
        {"a count that disagrees", header + "joueur b: 31->22:13,4,\nmoves: 2\n", "ligne 12 : "},
    };
    Drag(31, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    const std::string shown = Shown();
    const Strings moves = MoveLines(session.Moves());
    const std::string log = LogPath();
    const Strings logLines = LogLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = logs.File("bad.mvlg");
        WriteFileBytes(path, c.text);
        OpenRecord(path);
        const Strings messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("Partie illisible : " + path + "\r\n" + c.where, 0), 0u)
            << messages[0];
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(MoveLines(session.Moves()), moves);
        EXPECT_EQ(LogPath(), log);
        EXPECT_EQ(LogLines(), logLines);
    }
    EXPECT_TRUE(platform.usedFiles.empty());
}

// What a refused record or resume file must leave as it was.
struct RunningGame {
    std::string shown;
    Strings moves;
    std::string log;
    Strings logLines;
    Mode mode;
    Level level;
    Match match;
    bool velaRestriction;

    explicit RunningGame(TestSession& t)
        : shown(t.Shown()),
          moves(MoveLines(t.session.Moves())),
          log(t.LogPath()),
          logLines(t.LogLines()),
          mode(t.session.mode()),
          level(t.session.level()),
          match(t.session.play().match()),
          velaRestriction(t.session.game().velaRestriction()) {}

    void ExpectSame(TestSession& t) const {
        const RunningGame now(t);
        EXPECT_EQ(now.shown, shown);
        EXPECT_EQ(now.moves, moves);
        EXPECT_EQ(now.log, log);
        EXPECT_EQ(now.logLines, logLines);
        EXPECT_EQ(now.mode, mode);
        EXPECT_EQ(now.level, level);
        EXPECT_EQ(now.match.velaMatch, match.velaMatch);
        EXPECT_EQ(now.match.velaSide, match.velaSide);
        EXPECT_EQ(now.match.velaLosses, match.velaLosses);
        EXPECT_EQ(now.velaRestriction, velaRestriction);
        EXPECT_EQ(t.state(), Interaction::Select);
    }
};

// Every kind of wrong record, and a saved record cut anywhere, opened or resumed, is refused
// whole: the message names the line and what is wrong in French, and the running game (unlike
// the records': at "Avancé", in a Vela match) is left as it was.
TEST_F(GameRecords, EveryRefusalLeavesTheRunningGameAsItWas) {
    session.SetLevel(Level::Advanced);
    session.SetMatch({true, Side::A, 1}, false);
    PlaySeededTurns(*this, 3, 5);
    ASSERT_EQ(state(), Interaction::Select);
    const std::string bad = logs.File("bad.mvlg");
    const std::string kept = logs.File("kept.mvlg");
    const auto refuse = [&](const std::string& text, const std::string& where) {
        const RunningGame before(*this);
        WriteFileBytes(bad, text);
        OpenRecord(bad);
        Strings messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("Partie illisible : " + bad + "\r\n" + where, 0), 0u)
            << messages[0];
        before.ExpectSame(*this);

        WriteFileBytes(kept, text);
        session.SetResumeFile(kept);
        EXPECT_FALSE(session.Resume());
        messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("\r\n" + kept + "\r\n" + where), std::string::npos)
            << messages[0];
        session.SetResumeFile("");
        before.ExpectSame(*this);
    };
    for (const record_faults::Case& c : record_faults::Cases()) {
        SCOPED_TRACE(c.english);
        refuse(c.text, "ligne " + std::to_string(c.line) + " : " + c.french);
    }
    // Cut in the middle of each line, before its line end, and after it.
    const std::string whole = ReadBytes(SaveRecordTo("whole.mvlg"));
    std::vector<std::size_t> cuts;
    for (std::size_t begin = 0, end; (end = whole.find('\n', begin)) != std::string::npos;
         begin = end + 1)
        cuts.insert(cuts.end(), {(begin + end) / 2, end, end + 1});
    cuts.pop_back();  // the whole record
    for (std::size_t size : cuts) {
        SCOPED_TRACE(size);
        refuse(whole.substr(0, size), "ligne ");
    }
    EXPECT_EQ(platform.usedFiles.size(), 1u);  // the record saved, none opened
}

// A past move on show: the record saved holds the whole game, and a record opened, or
// refused, brings the present back.
TEST_F(GameRecords, APastMoveOnShowIsLeftForThePresent) {
    PlaySeededTurns(*this, 4, 9);
    const Strings moves = MoveLines(session.Moves());
    const std::string present = Shown();
    ASSERT_GE(moves.size(), 3u);
    session.ShowPastMove(0);
    ASSERT_EQ(session.pastMoveShown(), 0);
    ASSERT_NE(Shown(), present);
    const std::string path = SaveRecordTo("whole.mvlg");
    const auto read = ReadGameRecordFile(path);
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(read));
    EXPECT_EQ(MoveLines(GameMoves{std::get<ReadRecord>(read).record.moves, std::nullopt}), moves);
    EXPECT_EQ(BoardString(std::get<ReadRecord>(read).positions.back()), present);

    session.ShowPastMove(0);
    WriteFileBytes(logs.File("bad.mvlg"), "joueur b: 31->21:\n");
    OpenRecord(logs.File("bad.mvlg"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(session.pastMoveShown());
    EXPECT_EQ(Shown(), present);

    const std::string other = logs.File("other.mvlg");
    WriteFileBytes(other, "joueur b: 31->22:4,13,\njoueur a: 12->4:36,28,20,\n");
    Do(Command::NewGame);
    PlaySeededTurns(*this, 4, 11);
    session.ShowPastMove(0);
    ASSERT_EQ(session.pastMoveShown(), 0);
    OpenRecord(other);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(session.pastMoveShown());
    EXPECT_EQ(MoveLines(session.Moves()),
              (Strings{"joueur b: 31->22:4,13,", "joueur a: 12->4:36,28,20,"}));
    EXPECT_EQ(Shown(),
              BoardString(MakePosition(
                  {"aaaaaaaaa", "aaa..aaaa", "ba.abbaba", "b.bb.bbbb", ".bbbbbbbb"}, Side::B)));
}

// Against the computer, side a to move: the computer plays its turn in the opened game, at the
// record's level.
TEST_F(GameRecords, TheComputerTakesItsSideOfAnOpenedRecord) {
    const std::string path = logs.File("computer.mvlg");
    WriteFileBytes(path,
                   "morvelan-game 1\ndate: 2019-03-05 14:07:09\nmode: computer\nlevel: avance\n"
                   "layout: 0\nphase: riatra\nvela-side: b\nvela-losses: 0\nvela-restriction: 0\n"
                   "side: b\njoueur b: 31->22:13,4,\nmoves: 1\n");
    choices.push_back(MoveChoice(21, 31, {40}));
    OpenRecord(path);
    EXPECT_EQ(session.mode(), Mode::AgainstComputer);
    EXPECT_EQ(session.level(), Level::Advanced);
    EXPECT_EQ(state(), Interaction::ComputerThinking);
    FinishComputerTurn();
    EXPECT_EQ(computerTurns, 1);
    EXPECT_EQ(state(), Interaction::MoveShown);
}

// A game that is over in its record ends at once: its message names the new log, which holds
// the record's start and moves, and the next game follows.
TEST_F(GameRecords, ARecordOfAnEndedGameEndsInItsNewLog) {
    std::string saved = "b" + std::string(kPointCount, 'V');
    saved[1 + 13] = 'a';
    saved[1 + 31] = 'b';
    const std::string path = logs.File("over.mvlg");
    WriteFileBytes(path, "position: " + saved + "\njoueur b: 31->22:13,\n");
    const std::string before = LogPath();
    OpenRecord(path);
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    const std::string named = messages[0].text.substr(messages[0].text.find('(') + 1);
    const std::string namedLog = named.substr(0, named.find(')'));
    EXPECT_NE(namedLog, before);
    const Strings lines = SplitLog(ReadBytes(namedLog));
    EXPECT_EQ(Strings(lines.begin() + 2, lines.end()),
              (Strings{"position: " + saved, "joueur b: 31->22:13,"}));
    EXPECT_EQ(Shown(), BoardString(MakePosition(kInitialRows, Side::A)));
}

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
    const std::string loop = logs.File("loop.mvlg");
    std::filesystem::create_symlink(loop, loop);
    const std::string folder = logs.File("folder.mvlg");
    std::filesystem::create_directory(folder);
    const std::string fifo = logs.File("fifo.mvlg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = logs.File("locked.mvlg");
    WriteFileBytes(locked, ReadBytes(SaveRecordTo("game.mvlg")));
    ::chmod(locked.c_str(), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {loop, "le fichier ne peut pas être lu"},
        {folder, "ce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)"},
        {fifo, "ce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)"},
        {locked, "le fichier ne peut pas être lu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The superuser reads any file.
        if (c.path == locked && ::geteuid() == 0) continue;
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
    EXPECT_EQ(Messages(), Strings{"Morvelan est déjà ouvert et garde sa partie pour la reprise au "
                                  "démarrage : la partie de cette fenêtre ne sera pas gardée."});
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
