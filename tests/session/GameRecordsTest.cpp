// Whole games through the session: "Enregistrer la partie…" and "Ouvrir une partie…", the log
// an opened game goes on in, and records refused.

#include "tests/session/GameRecordsTesting.h"
#include "tests/session/RecordFaultCases.h"

namespace {

using namespace game_records;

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

}  // namespace
