// The endgame tables: the build against a plain solver, the positions' numbering, the file and
// its faults, the Expert's use of the tables at the root and in its search, and the command
// line.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/computer/EndgameTesting.h"
#include "tests/computer/ExpertTesting.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/Watchdog.h"

namespace {

using namespace computer_detail;
using endgame_testing::ChildrenOf;
using endgame_testing::ChildValue;

// The tables of up to 3 pieces, built once for the suite.
const std::shared_ptr<const EndgameTables>& ThreePieces() {
    static const std::shared_ptr<const EndgameTables> tables = BuildEndgameTables(3, 2);
    return tables;
}

TEST(EndgameTest, TheBuildAgreesWithAPlainSolverOnEveryPositionOfUpToThreePieces) {
    const auto plain = endgame_testing::SolvePlainly(3);
    const EndgameTables& tables = *ThreePieces();
    ASSERT_EQ(plain.size(), tables.Data().size());
    int outcomes[3] = {};
    int mismatches = 0;
    for (const auto& [sets, value] : plain) {
        const std::optional<EndgameValue> built = tables.Probe(sets.first, sets.second);
        ASSERT_TRUE(built);
        ++outcomes[static_cast<int>(value.outcome)];
        if (*built != value && ++mismatches <= 5)
            ADD_FAILURE() << "own " << sets.first << " enemy " << sets.second << ": built "
                          << static_cast<int>(built->outcome) << "/" << built->plies << ", plain "
                          << static_cast<int>(value.outcome) << "/" << value.plies;
    }
    EXPECT_EQ(mismatches, 0);
    // Every kind of value is there: the comparison is not of draws alone.
    for (int count : outcomes) EXPECT_GT(count, 1000);
}

TEST(EndgameTest, EveryPositionHasItsOwnPlaceUpToFivePieces) {
    std::mt19937 random(21);
    const EndgameLayout layout(kEndgameMaxPieces);
    EXPECT_EQ(layout.TotalSize(), 38825820u);
    for (int own = 1; own < kEndgameMaxPieces; ++own)
        for (int enemy = 1; own + enemy <= kEndgameMaxPieces; ++enemy) {
            const std::size_t size = layout.BlockSize(own, enemy);
            // The ends of the block and random places between.
            std::vector<std::size_t> places = {0, size - 1};
            for (int i = 0; i < 2000; ++i) places.push_back(random() % size);
            for (std::size_t index : places) {
                Bits ownSet, enemySet;
                EndgameLayout::SetsAt(own, enemy, index, ownSet, enemySet);
                ASSERT_EQ(CountOf(ownSet), own);
                ASSERT_EQ(CountOf(enemySet), enemy);
                ASSERT_EQ(ownSet & enemySet, 0u);
                ASSERT_EQ(EndgameLayout::IndexInBlock(ownSet, enemySet), index)
                    << own << "+" << enemy;
            }
        }
}

TEST(EndgameTest, AFileLoadsAsSavedAndADamagedOneIsRefusedWithItsReason) {
    const TempDir dir;
    const std::string path = dir.File("endgame.mvt");
    const auto tables = BuildEndgameTables(2);
    ASSERT_EQ(SaveEndgameTables(*tables, path), "");
    const EndgameLoad loaded = LoadEndgameTables(path);
    ASSERT_TRUE(loaded.tables) << loaded.error;
    EXPECT_EQ(loaded.tables->Data(), tables->Data());
    EXPECT_EQ(loaded.tables->MaxPieces(), 2);

    const std::string good = ReadBytes(path);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    flipped[kEndgameHeaderBytes + 100] ^= 1;
    std::string version = good;
    version[8] = 9;
    std::string pieces = good;
    pieces[12] = 7;
    const Case kCases[] = {
        {"a byte of the data changed", flipped, "checksum"},
        {"cut short", good.substr(0, good.size() - 1), "length"},
        {"a byte too many", good + 'x', "length"},
        {"another kind of file", "MORVELAN" + good.substr(8), "not an endgame table file"},
        {"another version", version, "another version"},
        {"a number of pieces out of range", pieces, "pieces"},
        {"empty", "", "not an endgame table file"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const EndgameLoad load = LoadEndgameTables(path);
        EXPECT_FALSE(load.tables);
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
    }
    const EndgameLoad missing = LoadEndgameTables(dir.File("none.mvt"));
    EXPECT_FALSE(missing.tables);
    EXPECT_NE(missing.error.find("no endgame tables"), std::string::npos);
}

// The program's start: tables built and kept when the file is missing, loaded when it is good,
// built again and the damage told once when it is not; nothing when it closes first.
TEST(EndgameTest, TheProgramBuildsItsTablesOnceAndReplacesADamagedFile) {
    const TempDir dir;
    const std::string path = dir.File("cache/morvelan/endgame.mvt");
    // The program closes before its tables are built: none, and no file.
    const std::atomic<bool> stop{true};
    const EndgameLoad stopped = LoadOrBuildEndgameTables(path, 1, &stop, 3);
    EXPECT_FALSE(stopped.tables);
    EXPECT_EQ(stopped.error, "");
    EXPECT_FALSE(std::filesystem::exists(path));

    const EndgameLoad first = LoadOrBuildEndgameTables(path, 1, nullptr, 2);
    ASSERT_TRUE(first.tables);
    EXPECT_EQ(first.error, "");
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.size(), kEndgameHeaderBytes + 1980);

    const EndgameLoad again = LoadOrBuildEndgameTables(path, 1, nullptr, 2);
    ASSERT_TRUE(again.tables);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.tables->Data(), first.tables->Data());

    std::ofstream(path, std::ios::binary | std::ios::trunc) << saved.substr(0, 40);
    const EndgameLoad damaged = LoadOrBuildEndgameTables(path, 1, nullptr, 2);
    ASSERT_TRUE(damaged.tables);
    EXPECT_NE(damaged.error.find("damaged"), std::string::npos) << damaged.error;
    EXPECT_EQ(ReadBytes(path), saved);
}

// Good tables written again with their values changed and a checksum that fits them: the check
// of the values against the rules refuses them, and the program builds good ones in their place.
TEST(EndgameTest, TablesWhoseValuesBreakTheRulesAreRefusedAndRebuilt) {
    const TempDir dir;
    const std::string path = dir.File("endgame.mvt");
    ASSERT_EQ(SaveEndgameTables(*ThreePieces(), path), "");
    const std::string good = ReadBytes(path);
    EXPECT_TRUE(EndgameValuesConsistent(*ThreePieces()));

    // Wins made losses and losses wins, plies kept; then each value moved one position on.
    std::vector<std::uint8_t> inverted = ThreePieces()->Data();
    for (std::uint8_t& byte : inverted) {
        const EndgameValue v = EndgameValueOf(byte);
        if (v.outcome == EndgameOutcome::Win)
            byte = EndgameByteOf({EndgameOutcome::Loss, v.plies + 1});
        if (v.outcome == EndgameOutcome::Loss)
            byte = EndgameByteOf({EndgameOutcome::Win, v.plies + 1});
    }
    std::vector<std::uint8_t> shifted = ThreePieces()->Data();
    std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());
    for (const auto& values : {inverted, shifted}) {
        const EndgameTables wrong(3, values);
        EXPECT_FALSE(EndgameValuesConsistent(wrong));
        ASSERT_EQ(SaveEndgameTables(wrong, path), "");
        const EndgameLoad load = LoadEndgameTables(path);
        EXPECT_FALSE(load.tables);
        EXPECT_EQ(load.fault, EndgameFault::Inconsistent) << load.error;

        const EndgameLoad rebuilt = LoadOrBuildEndgameTables(path, 1, nullptr, 3);
        ASSERT_TRUE(rebuilt.tables);
        EXPECT_EQ(rebuilt.fault, EndgameFault::Inconsistent);
        EXPECT_FALSE(rebuilt.notSaved);
        EXPECT_EQ(ReadBytes(path), good);
    }
}

// Anything but a regular file where the tables go (a folder, a FIFO that no one writes) is never
// opened nor replaced: the tables are built for the run, and the program is told that the file
// could not be used nor the tables saved.
TEST(EndgameTest, NoRegularFileInTheirPlaceIsLeftAloneAndSaidSo) {
    const Watchdog watchdog;
    const TempDir dir;
    const std::string folder = dir.File("folder.mvt");
    const std::string fifo = dir.File("fifo.mvt");
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(MakeFifo(fifo));
    for (const std::string& path : {folder, fifo}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadEndgameTables(path).fault, EndgameFault::NotAFile);
        const EndgameLoad load = LoadOrBuildEndgameTables(path, 1, nullptr, 2);
        ASSERT_TRUE(load.tables);
        EXPECT_EQ(load.fault, EndgameFault::NotAFile);
        EXPECT_TRUE(load.notSaved);
        EXPECT_EQ(load.path, path);
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
}

SearchRequest TablesRequest(Bits own, Bits enemy, Side toMove) {
    SearchRequest request;
    for (Point p = 0; p < kPointCount; ++p) {
        if (Has(own, p)) request.position.Set(p, PieceOf(toMove));
        if (Has(enemy, p)) request.position.Set(p, PieceOf(Other(toMove)));
    }
    request.position.sideToMove = toMove;
    request.level = Level::Expert;
    request.maxNodes = 2000;
    request.endgameTables = ThreePieces();
    return request;
}

// Played out by the Expert with the tables on both sides, the longest won endings of 2 and 3
// pieces end as the tables say: the side to move wins in exactly their plies, either colour.
TEST(EndgameTest, TheExpertWinsInTheFewestPliesAndLosesInTheMost) {
    const EndgameTables& tables = *ThreePieces();
    for (const int pieces : {2, 3}) {
        // The longest win of that many pieces.
        std::pair<Bits, Bits> longest;
        int most = 0;
        for (int own = 1; own < pieces; ++own) {
            const EndgameLayout layout(3);
            for (std::size_t i = 0; i < layout.BlockSize(own, pieces - own); ++i) {
                const EndgameValue v =
                    EndgameValueOf(tables.Data()[layout.BlockOffset(own, pieces - own) + i]);
                if (v.outcome != EndgameOutcome::Win || v.plies <= most) continue;
                most = v.plies;
                EndgameLayout::SetsAt(own, pieces - own, i, longest.first, longest.second);
            }
        }
        ASSERT_GT(most, 5);
        for (const Side winner : {Side::A, Side::B}) {
            SCOPED_TRACE(std::to_string(pieces) + " pieces, winner " + Letter(winner));
            SearchRequest game = TablesRequest(longest.first, longest.second, winner);
            int plies = 0;
            for (; plies <= most; ++plies) {
                const ComputerChoice choice = ChooseComputerMove(game);
                if (choice.kind == ComputerChoice::Kind::NoMove) break;
                ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
                ASSERT_TRUE(ReplaysStepByStep(game, choice.move));
                game = After(game, choice.move);
                if (game.position.CountPieces().Of(game.position.sideToMove) == 0) {
                    ++plies;
                    break;
                }
            }
            EXPECT_EQ(plies, most) << BoardString(game.position);
            EXPECT_EQ(game.position.sideToMove, Other(winner));
        }
    }
}

// In a position of 4 pieces, above the tables, the search scores the captures into 3 pieces by
// the tables: it takes the capture that wins fastest when one wins.
TEST(EndgameTest, TheSearchTakesTheCaptureTheTablesCallTheFastestWin) {
    const EndgameTables& tables = *ThreePieces();
    std::mt19937 random(4);
    int checked = 0;
    for (int tries = 0; tries < 20000 && checked < 40; ++tries) {
        Bits own = 0, enemy = 0;
        while (CountOf(own) < 2) own |= BitOf(static_cast<Point>(random() % kPointCount));
        while (CountOf(enemy) < 2) {
            const Point p = static_cast<Point>(random() % kPointCount);
            if (!Has(own, p)) enemy |= BitOf(p);
        }
        int fastest = 1 << 20;
        const auto children = ChildrenOf(own, enemy);
        if (children.size() < 2) continue;  // a single move is played without a search
        for (const auto& child : children) {
            if (CountOf(child.first | child.second) == 4) {
                fastest = 1 << 20;  // a plain move: not decided by the tables alone
                break;
            }
            const EndgameValue v = ChildValue(tables, child);
            if (v.outcome == EndgameOutcome::Loss) fastest = std::min(fastest, v.plies + 1);
        }
        if (fastest == 1 << 20) continue;
        ++checked;
        SearchRequest request = TablesRequest(own, enemy, Side::A);
        request.maxNodes = 0;
        request.maxDepth = 2;
        const ComputerChoice choice = ChooseComputerMove(request);
        ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
        Bits childOwn = enemy,
             childEnemy = own ^ BitOf(choice.move.origin()) ^ BitOf(choice.move.destination());
        for (int victim : choice.move.captured) childOwn &= ~BitOf(victim);
        const EndgameValue v = ChildValue(tables, {childOwn, childEnemy});
        EXPECT_EQ(v.outcome, EndgameOutcome::Loss);
        EXPECT_EQ(v.plies + 1, fastest);
        EXPECT_GT(choice.nodes, 0u);
    }
    EXPECT_EQ(checked, 40);
}

// Under the handicap and in the Vela phase the rules differ: the tables are not used there.
TEST(EndgameTest, TheVelaPhaseSearchesWithoutTheTables) {
    // Side a to move, one piece against two: lost by the tables, but in the Vela phase a side
    // without a move does not simply lose; the search goes on as without tables.
    const BoardRows kRows = {"a........", ".........", ".........", ".........", "......b.b"};
    SearchRequest request = Request(kRows, Side::A, Level::Expert);
    request.maxDepth = 4;
    request.velaMatch = true;
    request.handicap = {false, Side::A};
    const ComputerChoice without = ChooseComputerMove(request);
    request.endgameTables = ThreePieces();
    const ComputerChoice with = ChooseComputerMove(request);
    EXPECT_EQ(with.nodes, without.nodes);
    EXPECT_EQ(KeyOf(with.move), KeyOf(without.move));
}

}  // namespace
