// Seeded soaks: whole games through the board view's logic, with undos and commands thrown in,
// the invariants checked after every action and every log replayed line by line.

#include <iostream>

#include "computer/ComputerPlayer.h"

#include "tests/session/SoakDriver.h"

namespace {

// A computer that plays one random legal step of side a per turn (with the capture it makes,
// approach preferred), through the same interface as the real one.
class RandomComputer : public ComputerTurn {
  public:
    RandomComputer(GameSession& session, unsigned seed) : s_(session), rng_(seed) {}

    void WorkerProcedure() override {
        if (stop_) return;
        Rules& rules = s_.rules;
        rules.ClearPath();
        rules.ComputeMovable();
        std::vector<std::pair<BoardPoint*, Direction>> steps;
        const std::vector<BoardPoint*> movable(rules.movable.begin(), rules.movable.end());
        for (BoardPoint* p : movable)
            for (Direction d : kStepDirections)
                if (rules.CanStep(p, d, s_.velaRestriction, s_.velaSide)) steps.push_back({p, d});
        if (steps.empty()) {
            s_.platform.ShowMessage(match_text::kComputerStuckRiatra, "", Platform::Owner::None);
            s_.StartNextGame();
            s_.sideToMove = 'b';
            s_.platform.ReportComputerTurn('S');
            return;
        }
        const auto [origin, d] =
            steps[std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(rng_)];
        chosen_ = ShownMove{};
        chosen_.origin = origin;
        chosen_.destination = origin->Neighbour(d);
        chosen_.path = {chosen_.destination, origin};
        if (!rules.plainMoves) {
            BoardPoint* first = chosen_.destination->Neighbour(d);
            Direction k = d;
            if (first == nullptr || !rules.IsEnemy(first)) {
                first = origin->Neighbour(Opposite(d));
                k = Opposite(d);
            }
            for (BoardPoint* p = first; p != nullptr && rules.IsEnemy(p); p = p->Neighbour(k)) {
                chosen_.captured.push_back(p);
                if (s_.velaRestriction) break;
            }
        }
        std::vector<int> captured;
        for (BoardPoint* p : chosen_.captured) captured.push_back(p->index);
        s_.logFile.WriteMove('a', {origin->index, chosen_.destination->index}, captured);
        hasMove_ = true;
        s_.sideToMove = 'b';
        s_.platform.ReportComputerTurn('O');
    }
    void ApplyChosenMove() override {
        chosen_.origin->content = kEmpty;
        s_.history.BeginRecord(chosen_.origin);
        for (BoardPoint* p : chosen_.captured) {
            p->content = kEmpty;
            s_.history.AddCaptured(p);
        }
        chosen_.destination->content = 'a';
        s_.history.SetRecordEnd(chosen_.destination);
        hasMove_ = false;
    }
    void ReleaseTree() override { hasMove_ = false; }
    bool HasChosenMove() const override { return hasMove_; }
    ShownMove ChosenMove() const override { return chosen_; }
    void RequestStop() override { stop_ = true; }
    void ClearStop() override { stop_ = false; }

  private:
    GameSession& s_;
    std::mt19937 rng_;
    ShownMove chosen_;
    bool hasMove_ = false;
    std::atomic<bool> stop_{false};
};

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
              << f.logsChecked << " logs and " << f.linesChecked << " lines replayed\n";
}

using Soak = ViewTest;

TEST_F(Soak, TwoPlayersWholeGames) {
    SoakDriver driver(view, platform, 20190305, logs.path());
    const SoakDriver::Figures f = driver.Play(kGames);
    Report("two players", f);
    EXPECT_GE(f.gamesEnded, kGames);
    EXPECT_GT(f.linesChecked, 1000);
}

TEST_F(Soak, AgainstAScriptedRandomComputer) {
    RandomComputer random(session, 7);
    session.computer = &random;
    session.mode = 'M';
    SoakDriver driver(view, platform, 1551794829, logs.path());
    driver.allowModes_ = false;
    const SoakDriver::Figures f = driver.Play(kGames);
    Report("random computer", f);
    view.Shutdown();
    EXPECT_GE(f.gamesEnded, kGames);
    EXPECT_GT(f.computerTurns, 1000);
}

// The real computer at both levels; the person plays at random, and the level question may be
// asked again in the middle of a game.
class ComputerSoak : public ViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(ComputerSoak, WholeGamesAgainstTheComputer) {
    ComputerPlayer player(session);
    session.computer = &player;
    session.mode = 'M';
    session.beginnerLevel = static_cast<std::uint8_t>(GetParam());
    SoakDriver driver(view, platform, 4242u + static_cast<unsigned>(GetParam()), logs.path());
    driver.allowModes_ = false;
    const SoakDriver::Figures f = driver.Play(kComputerGames);
    Report(GetParam() ? "computer, beginner level" : "computer, advanced level", f);
    view.Shutdown();
    EXPECT_GE(f.gamesEnded, kComputerGames);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, ComputerSoak, ::testing::Values(1, 0));

}  // namespace
