// The game's files named as players name them, with accents: UTF-8 inside, each name the
// file's own name on the disk, on every system (on Windows through the wide calls at the edge).

#include <gtest/gtest.h>

#include <algorithm>

#include "records/GameLog.h"
#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"

namespace {

constexpr std::time_t kOneSecond = 1551794829;

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileNamesTest, ASavedGameAndARecordSaveAndOpen) {
    ScratchFolder folder("named");
    Position position;
    position.LayOut(0);
    const std::string savedGame = "position d'été.mvl";
    ASSERT_TRUE(WriteSavedGameFile(folder.File(savedGame), EncodeSavedGame(position)));
    EXPECT_TRUE(ReadSavedGameFile(folder.File(savedGame)));

    const auto decoded = DecodeGameRecord(
        "morvelan-game 1\ndate: 2019-03-05 14:07:09\nmode: two-players\nlevel: debutant\n"
        "layout: 0\nphase: riatra\nvela-side: b\nvela-losses: 0\nvela-restriction: 0\n"
        "side: b\njoueur b: 31->22:13,4,\nmoves: 1\n");
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(decoded));
    const std::string record = "partie d'été.mvlg";
    ASSERT_TRUE(WriteGameRecordFile(folder.File(record), std::get<ReadRecord>(decoded).record));
    EXPECT_TRUE(std::holds_alternative<ReadRecord>(ReadGameRecordFile(folder.File(record))));

    EXPECT_EQ(Sorted(folder.Entries()), Sorted({savedGame, record}));
}

// Two logs of one second in a folder so named: the second takes the _2 name, both are read
// back, and a log left with nothing but its header goes.
TEST(FileNamesTest, LogsInAFolderNamedWithAccents) {
    ScratchFolder folder("logs");
    const std::string logs = folder.File("parties d'été");
    std::filesystem::create_directory(std::filesystem::u8path(logs));
    GameLog first;
    GameLog second;
    for (GameLog* log : {&first, &second}) {
        log->SetDirectory(logs);
        log->SetClock([] { return kOneSecond; });
        ASSERT_TRUE(log->Open(Level::Beginner));
        ASSERT_TRUE(log->WriteMove(Move{Side::B, {31, 22}, {13, 4}}, MoveNotation::Steps));
    }
    const std::string name = first.Path().substr(logs.size() + 1);
    const std::string stem = name.substr(0, name.size() - std::string(".log").size());
    EXPECT_EQ(second.Path(), logs + "/" + stem + "_2.log");
    for (const GameLog* log : {&first, &second}) {
        LogReplay replay;
        ASSERT_TRUE(replay.Open(log->Path()));
        EXPECT_EQ(replay.Lines().size(), 3u);
    }

    GameLog empty;
    empty.SetDirectory(logs);
    empty.SetClock([] { return kOneSecond; });
    ASSERT_TRUE(empty.Open(Level::Beginner));
    EXPECT_EQ(empty.Path(), logs + "/" + stem + "_3.log");
    empty.Close();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(logs)))
        names.push_back(entry.path().filename().u8string());
    EXPECT_EQ(Sorted(names), Sorted({name, stem + "_2.log"}));
}

}  // namespace
