// computer_stress_reference: every position of the stress suite at both levels and at its own
// depth, the engine against the plain reference search. Some minutes of work, so it is built
// with the tests but not part of their run: run it by hand after a change to the engine.

#include <gtest/gtest.h>

#include "tests/computer/ReferenceChecks.h"

namespace {

constexpr int kStressPositions = 24;

TEST(StressReferenceTest, EveryStressPositionAtItsDepth) {
    for (int n = 1; n <= kStressPositions; ++n) {
        const std::string file = (n < 10 ? "0" : "") + std::to_string(n);
        for (Level level : {Level::Beginner, Level::Advanced}) {
            SCOPED_TRACE(file + (level == Level::Beginner ? " debutant" : " avance"));
            ExpectSameAsStressReference(file, level);
        }
    }
}

}  // namespace
