// The guard on how the computer plays: positions of the bench suite and of the stress suite
// with the move chosen and the nodes created at both levels. Any change to the enumeration, the
// search, the scores or the tie-breaks shows here; renew the figures only for a change meant
// to alter the play.

#include <gtest/gtest.h>

#include "tests/computer/ComputerTesting.h"

namespace {

// One position of bench/positions, named by its number, with the expected log line and exact node
// count at each level.
struct Expected {
    const char* file;
    char velaSide;  // 'V' outside the Vela handicap
    const char* beginnerLine;
    // Node counts are compared exactly. Two levels can choose the same move and still differ here,
    // as in "12": 2827 against 3031.
    std::uint64_t beginnerNodes;
    const char* advancedLine;
    std::uint64_t advancedNodes;
};

// Depth 1 (Vela, either side to win back), then 3, 4, 5 and 6.
const Expected kGuard[] = {
    {"01", 'a', "joueur a: 12->22:32,", 540, "joueur a: 12->22:32,", 540},
    {"03", 'b', "joueur a: 3->2:", 254, "joueur a: 6->16:", 254},
    {"11", 'V', "joueur a: 30->29->20->19->28:37,18,38,35,34,33,32,31,", 21809,
     "joueur a: 30->29->20->19->28:37,18,38,35,34,33,32,31,", 58771},
    {"12", 'V', "joueur a: 21->20:22,", 2827, "joueur a: 21->20:22,", 3031},
    {"16", 'V', "joueur a: 23->24:25,", 37048, "joueur a: 23->24:25,", 54083},
    {"18", 'V', "joueur a: 9->18->28->27:31,30,29,38,27,", 7535,
     "joueur a: 9->18->28->27:31,30,29,38,27,", 11367},
    {"24", 'V', "joueur a: 43->34:", 30035, "joueur a: 43->34:", 93544},
    {"35", 'V', "joueur a: 25->24->34:44,26,", 66372, "joueur a: 25->24->34:44,26,", 66372},
};

// Every position of the stress suite (bench/stress/), open middlegames with the pieces
// scattered, depth 4 then 3; the figures are those of the previous engine (bench/previous),
// written by morvelan-stress-suite.
struct StressExpected {
    // A position number under bench/stress. These rows carry no Vela side, and they are searched
    // without the Vela match or handicap.
    const char* file;
    const char* beginnerLine;
    std::uint64_t beginnerNodes;
    const char* advancedLine;
    std::uint64_t advancedNodes;
};
// Rows are visited in order. Their position in the array, not the file name, decides which ones
// run under a sanitizer.
const StressExpected kStressGuard[] = {
    {"01", "joueur a: 24->16->6->7:8,26,32,", 1695826, "joueur a: 24->16->25:34,32,", 2455848},
    {"02", "joueur a: 33->24->25:26,15,", 1780948, "joueur a: 33->24->25:26,15,", 3449224},
    {"03", "joueur a: 23->32:41,", 1184433, "joueur a: 23->32:41,", 2226667},
    {"04", "joueur a: 12->22->21:20,42,32,", 2264128, "joueur a: 38->29->28:27,20,", 4071418},
    {"05", "joueur a: 23->22->12->13:14,2,25,24,", 2596117, "joueur a: 23->22->12->13:14,2,25,24,",
     3269845},
    {"06", "joueur a: 27->28->19:10,29,", 10443428, "joueur a: 27->28->19:10,29,", 17590348},
    {"07", "joueur a: 28->20->10:40,30,12,", 2887016, "joueur a: 28->20->10:40,30,12,", 4003831},
    {"08", "joueur a: 20->21->12:3,19,", 6380991, "joueur a: 20->21->12:3,19,", 20808228},
    {"09", "joueur a: 40->41->32:23,39,", 5748039, "joueur a: 40->41:39,", 10577289},
    {"10", "joueur a: 4->12->22->31->30->20->29:11,40,29,13,2,20,", 2899638,
     "joueur a: 4->12->22->31->30->20->29:11,40,29,13,2,20,", 5504005},
    {"11", "joueur a: 14->6->5:4,22,", 4048989, "joueur a: 14->6->5:4,22,", 6296547},
    {"12", "joueur a: 21->30->40->39:37,38,0,10,20,39,", 6246395,
     "joueur a: 41->40->30:0,10,20,37,38,39,", 7650991},
    {"13", "joueur a: 38->29->28->20->19:22,21,36,30,20,", 12567481,
     "joueur a: 38->29->28->20->19:22,21,36,30,20,", 15969922},
    {"14", "joueur a: 21->22->13:4,23,", 20828137, "joueur a: 38->39:37,", 31655275},
    {"15", "joueur a: 20->29->30->22->12:42,32,14,27,28,38,", 5158326,
     "joueur a: 20->29->30:27,28,38,", 5508048},
    {"16", "joueur a: 14->24->32->33:30,31,8,16,44,34,", 10351087,
     "joueur a: 14->24->32->23:41,8,16,44,34,", 21614055},
    {"17", "joueur a: 28->36->37:38,20,", 41438406, "joueur a: 22->21:20,", 57991441},
    {"18", "joueur a: 42->41:44,43,", 8822860, "joueur a: 24->34:44,", 16039458},
    {"19", "joueur a: 2->12->21->20->10->19:28,30,18,19,3,22,", 7374534,
     "joueur a: 41->40->32->31:33,24,43,42,", 11121358},
    {"20", "joueur a: 37->38->30->21->22->32->33->42->41:43,24,31,42,19,20,12,14,22,39,", 2456838,
     "joueur a: 37->38->30->21->22->32->33->42->41:43,24,31,42,19,20,12,14,22,36,", 2591888},
    {"21", "joueur a: 20->30->38->37:36,14,22,10,", 2068921,
     "joueur a: 20->30->38->37:36,14,22,10,", 2565772},
    {"22", "joueur a: 24->23->32->22->14->15:13,6,42,5,14,18,19,20,21,22,", 1613586,
     "joueur a: 24->33:42,", 3213083},
    {"23", "joueur a: 13->14->24->23:25,34,11,12,", 3154616,
     "joueur a: 13->14->24->23:25,34,11,12,", 4026382},
    {"24", "joueur a: 25->34->33->42:24,35,16,", 1219451, "joueur a: 25->34->33->42:24,35,16,",
     2027553},
};

TEST(DeterminismTest, BenchPositionsKeepTheirMovesAndNodeCounts) {
    for (const Expected& e : kGuard) {
        for (int level = 0; level < 2; ++level) {
            // The trace names the file and level, so a failing figure points to its row.
            SCOPED_TRACE(std::string(e.file) + (level == 0 ? " debutant" : " avance"));
            SearchRequest request;
            request.position = BenchPosition("positions/" + std::string(e.file) + ".mvl");
            // Every guarded position has side a to move. A file that failed to load stops that
            // level here instead of comparing figures.
            ASSERT_EQ(request.position.sideToMove, Side::A);
            // 'V' means no handicap. Any other letter turns on both the Vela match and the
            // restriction, with that letter's side to win back: "01" gives side a, "03" gives side
            // b.
            const bool vela = e.velaSide != 'V';
            request.velaMatch = request.handicap.restriction = vela;
            request.handicap.velaSide = vela ? SideFromLetter(e.velaSide) : Side::B;
            // Level 0 is Beginner and level 1 is Advanced, matching the beginner and advanced
            // columns.
            request.level = level == 0 ? Level::Beginner : Level::Advanced;
            const ComputerChoice choice = ChooseComputerMove(request);
            // Without a move, the line and node count below would compare nothing meaningful, so
            // the level stops here.
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
            EXPECT_EQ(MoveLine(choice.move), level == 0 ? e.beginnerLine : e.advancedLine);
            EXPECT_EQ(choice.nodes, level == 0 ? e.beginnerNodes : e.advancedNodes);
        }
    }
}

TEST(DeterminismTest, StressPositionsKeepTheirMovesAndNodeCounts) {
    int index = 0;
    for (const StressExpected& e : kStressGuard) {
        // With kSanitizedShare 1, every row runs. With 8, only indices 0, 8 and 16 run, which are
        // files "01", "09" and "17": three of the 24 rows.
        if (index++ % kSanitizedShare != 0) continue;
        for (Level level : {Level::Beginner, Level::Advanced}) {
            const bool beginner = level == Level::Beginner;
            SCOPED_TRACE(std::string(e.file) + (beginner ? " debutant" : " avance"));
            SearchRequest request;
            // The request keeps its defaults apart from the position and the level, so no Vela
            // match and no handicap.
            request.position = BenchPosition("stress/" + std::string(e.file) + ".mvl");
            ASSERT_EQ(request.position.sideToMove, Side::A);
            request.level = level;
            const ComputerChoice choice = ChooseComputerMove(request);
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
            EXPECT_EQ(MoveLine(choice.move), beginner ? e.beginnerLine : e.advancedLine);
            // These figures are the previous engine's, so this check holds the search to the same
            // node counts as that engine.
            EXPECT_EQ(choice.nodes, beginner ? e.beginnerNodes : e.advancedNodes);
        }
    }
}

}  // namespace
