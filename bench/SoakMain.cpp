// morvelan-soak: a long soak of the game session. Plays batches of seeded whole games
// with the session tests' soak driver (random presses, releases and keys, undos, half turns,
// saves and loads, whole-game records saved and opened, every invariant checked after every
// action, every log written replayed line by line): two players, and against the real computer
// at both levels. After each batch it prints the games, the moves, the invariant violations and
// the memory in use.
//
//   morvelan-soak [--batches N] [--two-players GAMES] [--computer GAMES] [--seed S]
//
// GAMES are per batch; --computer is per level. Exits with status 1 on any violation.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/session/SoakDriver.h"

namespace {

struct Options {
    int batches = 10;
    int twoPlayerGames = 100;
    int computerGames = 50;
    unsigned seed = 20190305;
};

enum class Opponent { Person, Beginner, Advanced };

struct Totals {
    long games = 0;
    long moves = 0;
    long actions = 0;
    long undos = 0;
    long recordsOpened = 0;
    long computerTurns = 0;
    long logsReplayed = 0;
    long linesReplayed = 0;
    long violations = 0;
};
Totals totals;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident set now, from /proc; 0 where it cannot be read.
long ResidentKilobytes() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The move lines of the logs in a folder: every move played, undone ones included (and a record's
// moves again in the log that goes on after it is opened).
long MoveLinesIn(const std::string& folder) {
    long moves = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".log") continue;
        LogReplay log;
        log.Open(entry.path().string());
        for (const std::string& line : log.Lines())
            moves += LogReplay::KindOf(line) == LogReplay::LineKind::Move;
    }
    return moves;
}

class SoakBatch : public SessionTest {
  public:
    SoakBatch(Opponent opponent, unsigned seed, int games)
        : opponent_(opponent), seed_(seed), games_(games) {}

    void TestBody() override {
        if (opponent_ != Opponent::Person) {
            UseTheRealComputer();
            PlayAgainstTheComputer();
            session.SetLevel(opponent_ == Opponent::Beginner ? Level::Beginner : Level::Advanced);
        }
        SoakDriver driver(*this, seed_, logs.path());
        driver.allowModes = opponent_ == Opponent::Person;
        driver.computerPlays = opponent_ != Opponent::Person;
        const SoakDriver::Figures f = driver.Play(games_);
        session.Shutdown();
        totals.games += f.gamesEnded;
        totals.actions += f.actions;
        totals.undos += f.undos;
        totals.recordsOpened += f.recordsOpened;
        totals.computerTurns += f.computerTurns;
        totals.logsReplayed += f.logsChecked;
        totals.linesReplayed += f.linesChecked;
        totals.moves += MoveLinesIn(logs.path());
        if (!HasFailure() && f.gamesEnded < games_) ADD_FAILURE() << "games ended early";
    }

  private:
    Opponent opponent_;
    unsigned seed_;
    int games_;
};

// Counts the failed checks and prints them; prints a figures line after each batch.
class SoakPrinter : public ::testing::EmptyTestEventListener {
  public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        ++totals.violations;
        std::fprintf(stderr, "violation: %s:%d\n%s\n", result.file_name() ? result.file_name() : "",
                     result.line_number(), result.summary());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        std::printf(
            "%-9s %7ld games %9ld moves %8ld computer turns %7ld lines replayed "
            "%3ld violations  peak %6ld kB  resident %6ld kB\n",
            suite.name(), totals.games, totals.moves, totals.computerTurns, totals.linesReplayed,
            totals.violations, PeakKilobytes(), ResidentKilobytes());
        std::fflush(stdout);
    }
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--batches") {
            o.batches = static_cast<int>(value);
        } else if (name == "--two-players") {
            o.twoPlayerGames = static_cast<int>(value);
        } else if (name == "--computer") {
            o.computerGames = static_cast<int>(value);
        } else if (name == "--seed") {
            o.seed = static_cast<unsigned>(value);
        } else {
            std::fprintf(stderr, "morvelan-soak: unknown option %s\n", name.c_str());
            std::exit(2);
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "morvelan-soak: option without a value\n");
        std::exit(2);
    }
    return o;
}

void Register(const Options& o) {
    struct Kind {
        Opponent opponent;
        const char* name;
        int games;
    };
    const Kind kinds[] = {{Opponent::Person, "two-players", o.twoPlayerGames},
                          {Opponent::Beginner, "beginner", o.computerGames},
                          {Opponent::Advanced, "advanced", o.computerGames}};
    for (int batch = 0; batch < o.batches; ++batch) {
        const std::string suite = "batch" + std::to_string(batch + 1);
        for (const Kind& kind : kinds) {
            if (kind.games <= 0) continue;
            const unsigned seed = o.seed + 1000u * static_cast<unsigned>(batch) +
                                  static_cast<unsigned>(kind.opponent);
            ::testing::RegisterTest(suite.c_str(), kind.name, nullptr, nullptr, __FILE__, __LINE__,
                                    [kind, seed]() -> SessionTest* {
                                        return new SoakBatch(kind.opponent, seed, kind.games);
                                    });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    int gtestArgc = 1;
    ::testing::InitGoogleTest(&gtestArgc, argv);
    Register(options);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new SoakPrinter);

    std::printf(
        "soak: %d batches of %d two-player games and %d games per computer level, "
        "seed %u\n",
        options.batches, options.twoPlayerGames, options.computerGames, options.seed);
    std::fflush(stdout);
    const long startPeak = PeakKilobytes();
    const int status = RUN_ALL_TESTS();
    std::printf(
        "games played %ld, moves %ld, actions %ld, undos %ld, records saved and opened %ld, "
        "computer turns %ld, "
        "logs replayed %ld (%ld lines), invariant violations %ld, peak memory %ld kB "
        "(%ld kB at start)\n",
        totals.games, totals.moves, totals.actions, totals.undos, totals.recordsOpened,
        totals.computerTurns, totals.logsReplayed, totals.linesReplayed, totals.violations,
        PeakKilobytes(), startPeak);
    return status == 0 && totals.violations == 0 ? 0 : 1;
}
