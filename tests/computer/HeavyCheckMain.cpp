// computer_heavy_check: every position of the heavy suite (bench/heavy/), the largest trees the
// generator found, at both levels: the moves and node counts the previous engine
// (bench/previous) gave, written by morvelan-heavy-suite, against the engine on one thread and
// on two; and, on its own (--gtest_filter=HeavyCheck.AgainstTheReferenceSearch), against the
// plain reference search. Minutes of work, and the reference half an hour and more, so it is
// built with the tests but not part of their run: run it by hand after a change to the engine.

#include <gtest/gtest.h>

#include "tests/computer/ReferenceChecks.h"

namespace {

struct HeavyExpected {
    const char* file;
    const char* beginnerLine;
    std::uint64_t beginnerNodes;
    const char* advancedLine;
    std::uint64_t advancedNodes;
};
const HeavyExpected kHeavy[] = {
    {"01", "joueur a: 31->30->39->38->28:18,40,21,28,29,", 369549121,
     "joueur a: 31->30->39->38->28:18,40,21,28,29,", 759078655},
    {"02", "joueur a: 40->32->22->13:4,12,24,", 188001636, "joueur a: 33->32->23->22:24,41,34,",
     379315845},
    {"03", "joueur a: 14->22->13->12->21:39,30,10,11,4,6,", 252339593, "joueur a: 14->22->13:4,6,",
     363861459},
    {"04", "joueur a: 40->32->22->13:4,12,24,", 285088160, "joueur a: 33->32->23->22:24,41,34,",
     312718072},
    {"05", "joueur a: 19->20->10->11:9,0,21,", 95885997, "joueur a: 19->20->10->11:9,0,21,",
     297589282},
    {"06", "joueur a: 33->34->43:25,35,", 133813472, "joueur a: 33->34->43:25,35,", 287120805},
    {"07", "joueur a: 20->30->39:21,40,", 203116046, "joueur a: 10->9:11,", 255843656},
    {"08", "joueur a: 14->22->13->12:10,11,4,6,", 135726315, "joueur a: 14->22->13:4,6,",
     229608449},
    {"09", "joueur a: 25->16->6->15:24,26,34,", 97850592, "joueur a: 2->1:3,", 147197375},
    {"10", "joueur a: 25->16->6->15:24,26,7,", 57779734, "joueur a: 25->16->6->15:24,26,7,",
     140843012},
    {"11", "joueur a: 31->40->32:8,16,24,22,", 38271507, "joueur a: 31->40->32:8,16,24,22,",
     58203590},
    {"12", "joueur a: 38->30->40->32:8,16,24,20,22,", 41335928,
     "joueur a: 38->30->40->32:8,16,24,20,22,", 47755847},
    {"13", "joueur a: 32->24->14->13:15,34,16,", 31119047, "joueur a: 21->20->29:11,22,", 34687709},
    {"14", "joueur a: 21->20->29:11,22,", 33074820, "joueur a: 21->20->29:11,22,", 34311045},
    {"15", "joueur a: 30->22->32->24->23:26,25,40,42,38,", 10793777,
     "joueur a: 30->22->32->24->23:26,25,40,42,38,", 18216531},
    {"16", "joueur a: 30->22->21->12->11->20->28->38->39:40,18,36,2,10,3,20,38,", 12837271,
     "joueur a: 30->22->21->12->11->20->28->38->39:40,18,36,2,10,3,20,38,", 17107638},
};

SearchRequest HeavyRequest(const HeavyExpected& e, Level level, int threads) {
    SearchRequest request;
    request.position = BenchPosition("heavy/" + std::string(e.file) + ".mvl");
    request.level = level;
    request.threads = threads;
    return request;
}

TEST(HeavyCheck, PreviousEnginesMovesAndNodeCountsOnOneThreadAndOnTwo) {
    for (const HeavyExpected& e : kHeavy)
        for (Level level : {Level::Beginner, Level::Advanced})
            for (int threads : {1, 2}) {
                const bool beginner = level == Level::Beginner;
                SCOPED_TRACE(std::string(e.file) + (beginner ? " debutant " : " avance ") +
                             std::to_string(threads) + " threads");
                const ComputerChoice choice = ChooseComputerMove(HeavyRequest(e, level, threads));
                ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
                EXPECT_EQ(MoveLine(choice.move), beginner ? e.beginnerLine : e.advancedLine);
                EXPECT_EQ(choice.nodes, beginner ? e.beginnerNodes : e.advancedNodes);
            }
}

TEST(HeavyCheck, AgainstTheReferenceSearch) {
    for (const HeavyExpected& e : kHeavy)
        for (Level level : {Level::Beginner, Level::Advanced}) {
            SCOPED_TRACE(std::string(e.file) +
                         (level == Level::Beginner ? " debutant" : " avance"));
            const SearchRequest request = HeavyRequest(e, level, 2);
            ExpectSameAsReference(request,
                                  SearchDepthFor(request.position.CountPieces().Total(), false));
        }
}

}  // namespace
