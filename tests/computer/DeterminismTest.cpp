// The guard on how the computer plays: positions of the bench suite with the move chosen and
// the nodes created at both levels. Any change to the enumeration, the search, the scores or
// the tie-breaks shows here; renew the figures only for a change meant to alter the play.

#include <gtest/gtest.h>

#include "tests/computer/ComputerTesting.h"

namespace {

struct Expected {
    const char* file;
    char velaSide;  // 'V' outside the Vela handicap
    const char* beginnerLine;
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

TEST(DeterminismTest, BenchPositionsKeepTheirMovesAndNodeCounts) {
    for (const Expected& e : kGuard) {
        for (int level = 0; level < 2; ++level) {
            SCOPED_TRACE(std::string(e.file) + (level == 0 ? " debutant" : " avance"));
            SearchRequest request;
            request.position = BenchPosition(std::string(e.file) + ".mvl");
            ASSERT_EQ(request.position.sideToMove, Side::A);
            const bool vela = e.velaSide != 'V';
            request.velaMatch = request.handicap.restriction = vela;
            request.handicap.velaSide = vela ? SideFromLetter(e.velaSide) : Side::B;
            request.level = level == 0 ? Level::Beginner : Level::Advanced;
            const ComputerChoice choice = ChooseComputerMove(request);
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
            EXPECT_EQ(MoveLine(choice.move), level == 0 ? e.beginnerLine : e.advancedLine);
            EXPECT_EQ(choice.nodes, level == 0 ? e.beginnerNodes : e.advancedNodes);
        }
    }
}

}  // namespace
