// Seeded soaks: whole games through the game session, with undos and commands thrown in, the
// invariants checked after every action and every log replayed line by line.

#include <iostream>

#include "tests/session/RandomComputer.h"
#include "tests/session/SoakDriver.h"

namespace {

constexpr int kGames = 100;
// Against the real computer, per level. Under the thread checker, whose slowdown the search
// feels most, a few games cover the hand-over to the worker and back; under the address
// checker, a few more (bench/soak.sh plays thousands).
#if defined(__SANITIZE_THREAD__)
constexpr int kComputerGames = 4;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kComputerGames = 10;
#else
constexpr int kComputerGames = 50;
#endif

void Report(const char* name, const SoakDriver::Figures& f) {
    std::cout << name << ": " << f.gamesEnded << " games, " << f.actions << " actions, " << f.undos
              << " undos, " << f.commands << " commands, " << f.computerTurns << " computer turns, "
              << f.hints << " hints, " << f.recordsOpened << " records saved and opened, "
              << f.logsChecked << " logs and " << f.linesChecked << " lines replayed\n";
}

using Soak = SessionTest;

TEST_F(Soak, TwoPlayersWholeGames) {
    SoakDriver driver(*this, 20190305, logs.path());
    const SoakDriver::Figures f = driver.Play(kGames);
    Report("two players", f);
    EXPECT_GE(f.gamesEnded, kGames);
    EXPECT_GT(f.linesChecked, 1000);
    EXPECT_GT(f.recordsOpened, 5);
    EXPECT_EQ(f.computerTurns, 0);
}

// It also answers hints, and "Niveau expert" is checked and unchecked along the way: the
// session plays at Expert as at the other levels.
TEST_F(Soak, AgainstAScriptedRandomComputer) {
    RandomComputer random(7);
    random.Serve(session);
    PlayAgainstTheComputer();
    SoakDriver driver(*this, 1551794829, logs.path());
    driver.allowModes = false;
    driver.computerPlays = true;
    driver.hintsAnswered = true;
    const SoakDriver::Figures f = driver.Play(kGames);
    Report("random computer", f);
    session.Shutdown();
    EXPECT_GE(f.gamesEnded, kGames);
    EXPECT_GT(f.computerTurns, 1000);
    EXPECT_GT(f.hints, 50);
    EXPECT_GT(random.expertRequests[0], 100);  // side a's turns at Expert
    std::cout << "at Expert: " << random.expertRequests[0] << " turns of side a, "
              << random.expertRequests[1] << " hints for side b\n";
    EXPECT_GT(random.expertRequests[1], 25);  // hints for side b
}

// The real computer at both levels; the person plays at random, and the level question may be
// asked again in the middle of a game.
class ComputerSoak : public SessionTest, public ::testing::WithParamInterface<Level> {};

TEST_P(ComputerSoak, WholeGamesAgainstTheComputer) {
    UseTheRealComputer();
    PlayAgainstTheComputer();
    session.SetLevel(GetParam());
    SoakDriver driver(*this, 4242u + (GetParam() == Level::Beginner ? 1u : 0u), logs.path());
    driver.allowModes = false;
    driver.computerPlays = true;
    const SoakDriver::Figures f = driver.Play(kComputerGames);
    Report(GetParam() == Level::Beginner ? "computer, beginner level" : "computer, advanced level",
           f);
    session.Shutdown();
    EXPECT_GE(f.gamesEnded, kComputerGames);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, ComputerSoak,
                         ::testing::Values(Level::Beginner, Level::Advanced), [](const auto& info) {
                             return info.param == Level::Beginner ? "Beginner" : "Advanced";
                         });

}  // namespace
