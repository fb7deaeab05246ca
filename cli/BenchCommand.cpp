// morvelan-cli bench: the computer's choice at both levels over the bench suites, with timings,
// and the peak resident memory of a process that searches the heaviest position (where the
// system can make one: not on Windows, cli/Host.h); with
// --compare, the previous engine (bench/previous) and the current one timed in turn on every
// position of the same run, and their ratio, and the current one on one thread and on two. Every
// search runs on --threads threads. With --level expert: the Expert search's depth
// and speed in its budget on every position.

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "bench/previous/PreviousEngine.h"
#include "cli/AnalysisCommands.h"
#include "cli/Host.h"

#ifndef MORVELAN_BENCH_MANIFEST
#define MORVELAN_BENCH_MANIFEST "bench/suite.txt"
#endif
#ifndef MORVELAN_STRESS_MANIFEST
#define MORVELAN_STRESS_MANIFEST "bench/stress.txt"
#endif

namespace {

using Engine = std::function<ComputerChoice(const SearchRequest&)>;

const Engine kCurrent = [](const SearchRequest& r) { return ChooseComputerMove(r); };
const Engine kPrevious = [](const SearchRequest& r) {
    return previous_engine::ChooseComputerMove(r);
};

constexpr const char* kLevelNames[2] = {"debutant", "avance"};

// One line of a manifest: a position file (relative to the manifest's folder) and its options,
// at one level.
struct BenchCase {
    std::string name;
    int level;
    SearchRequest request;
};

std::string Directory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The cases of a manifest, each position at "Débutant" then at "Avancé".
std::vector<BenchCase> ReadManifest(const std::string& manifest) {
    std::ifstream in(std::filesystem::u8path(manifest));
    if (!in) throw UsageError("cannot read the bench manifest: " + manifest);
    std::vector<BenchCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> argv = {"morvelan-cli", "choose"};
        for (std::string word; words >> word;) argv.push_back(word);
        if (argv.size() == 2) continue;
        const std::string name = argv[2];
        argv[2] = Directory(manifest) + name;
        std::vector<char*> pointers;
        for (std::string& word : argv) pointers.push_back(word.data());
        CliArguments options = ParseArguments(static_cast<int>(pointers.size()), pointers.data());
        for (int level = 0; level < 2; ++level) {
            options.level = level == 0 ? Level::Beginner : Level::Advanced;
            SearchRequest request = LoadRequest(options, options.positional[0]);
            if (request.position.sideToMove != Side::A)
                throw UsageError("the computer plays side a; side b is to move in " + name);
            cases.push_back({name, level, std::move(request)});
        }
    }
    if (cases.empty()) throw UsageError("no position in the bench manifest: " + manifest);
    return cases;
}

struct Timed {
    ComputerChoice choice;
    double ms = 0;
};

Timed TimeChoice(const Engine& engine, const SearchRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    Timed result;
    result.choice = engine(request);
    result.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

double NodesPerSecond(std::uint64_t nodes, double ms) {
    return ms > 0 ? nodes / (ms / 1000.0) : 0.0;
}

// The peak memory, in KiB, of a process of its own that makes this one choice; -1 when none
// could be made.
long PeakMemoryOfChoice(const Engine& engine, const SearchRequest& request) {
    return PeakMemoryAloneKiB([&] { engine(request); });
}

// The heaviest case run so far (by nodes), whose memory is measured at the end.
struct Heaviest {
    const BenchCase* c = nullptr;
    std::uint64_t nodes = 0;
    void Consider(const BenchCase& candidate, std::uint64_t n) {
        if (c == nullptr || n > nodes) *this = {&candidate, n};
    }
};

void RunSuite(const std::vector<BenchCase>& cases, Heaviest& heaviest) {
    struct Slowest {
        std::string name;
        double ms = -1;
    } slowest[2];
    std::uint64_t totalNodes = 0;
    double totalMs = 0;
    std::printf("%-14s %-9s %12s %10s\n", "position", "level", "nodes", "ms");
    for (const BenchCase& c : cases) {
        const Timed result = TimeChoice(kCurrent, c.request);
        std::printf("%-14s %-9s %12" PRIu64 " %10.1f\n", c.name.c_str(), kLevelNames[c.level],
                    result.choice.nodes, result.ms);
        totalNodes += result.choice.nodes;
        totalMs += result.ms;
        if (result.ms > slowest[c.level].ms) slowest[c.level] = {c.name, result.ms};
        heaviest.Consider(c, result.choice.nodes);
    }
    std::printf("positions %zu\ntotal nodes %" PRIu64 "\ntotal ms %.1f\nnodes/s %.0f\n",
                cases.size() / 2, totalNodes, totalMs, NodesPerSecond(totalNodes, totalMs));
    std::printf("slowest debutant %s %.1f ms\nslowest avance %s %.1f ms\n", slowest[0].name.c_str(),
                slowest[0].ms, slowest[1].name.c_str(), slowest[1].ms);
}

// Both engines on every case, in turn (the order turned from one case to the next), and the
// current one again on one thread and on two; returns false when they disagree.
bool CompareSuite(const std::vector<BenchCase>& cases, int threads, Heaviest& heaviest) {
    std::uint64_t totalNodes = 0;
    double previousMs = 0;
    double currentMs = 0;
    double oneMs = 0;
    double twoMs = 0;
    double worstCurrentMs = -1;
    std::string worst;
    bool agree = true;
    std::printf("%-14s %-9s %12s %11s %10s %7s %10s %10s %8s\n", "position", "level", "nodes",
                "previous ms", "ms", "ratio", "1 thread", "2 threads", "speed-up");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BenchCase& c = cases[i];
        SearchRequest one = c.request;
        one.threads = 1;
        SearchRequest two = c.request;
        two.threads = 2;
        Timed previous, onThreads[2];
        for (std::size_t k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
                case 0:
                    previous = TimeChoice(kPrevious, c.request);
                    break;
                case 1:
                    onThreads[0] = TimeChoice(kCurrent, one);
                    break;
                default:
                    onThreads[1] = TimeChoice(kCurrent, two);
                    break;
            }
        }
        Timed current = threads == 1 ? onThreads[0] : threads == 2 ? onThreads[1] : Timed{};
        if (threads > 2) {
            SearchRequest request = c.request;
            request.threads = threads;
            current = TimeChoice(kCurrent, request);
        }
        bool same = true;
        for (const Timed* t : {&current, &onThreads[0], &onThreads[1]})
            same = same && t->choice.nodes == previous.choice.nodes &&
                   MoveLine(t->choice.move) == MoveLine(previous.choice.move);
        agree = agree && same;
        std::printf("%-14s %-9s %12" PRIu64 " %11.1f %10.1f %7.2f %10.1f %10.1f %8.2f%s\n",
                    c.name.c_str(), kLevelNames[c.level], current.choice.nodes, previous.ms,
                    current.ms, current.ms > 0 ? previous.ms / current.ms : 0.0, onThreads[0].ms,
                    onThreads[1].ms, onThreads[1].ms > 0 ? onThreads[0].ms / onThreads[1].ms : 0.0,
                    same ? "" : "  DIFFERENT");
        totalNodes += current.choice.nodes;
        previousMs += previous.ms;
        currentMs += current.ms;
        oneMs += onThreads[0].ms;
        twoMs += onThreads[1].ms;
        if (current.ms > worstCurrentMs) {
            worstCurrentMs = current.ms;
            worst = c.name + " " + kLevelNames[c.level];
        }
        heaviest.Consider(c, current.choice.nodes);
    }
    std::printf("positions %zu\ntotal nodes %" PRIu64 "\n", cases.size() / 2, totalNodes);
    std::printf("previous ms %.1f, nodes/s %.0f\n", previousMs,
                NodesPerSecond(totalNodes, previousMs));
    std::printf("current ms %.1f, nodes/s %.0f\n", currentMs,
                NodesPerSecond(totalNodes, currentMs));
    std::printf("ratio %.2f\nslowest %s %.1f ms\n", currentMs > 0 ? previousMs / currentMs : 0.0,
                worst.c_str(), worstCurrentMs);
    std::printf("1 thread ms %.1f, 2 threads ms %.1f, speed-up %.2f\n", oneMs, twoMs,
                twoMs > 0 ? oneMs / twoMs : 0.0);
    return agree;
}

// Expert on every position of a suite, in its budget (or to its limits): the depth of the last
// iteration it completed ("-" when the position leaves a single move, played without a
// search), the nodes, the time and the nodes per second; then the totals.
void RunExpertSuite(const std::vector<BenchCase>& cases, const CliArguments& args) {
    std::printf("%-16s %5s %12s %10s %12s\n", "position", "depth", "nodes", "ms", "nodes/s");
    std::uint64_t totalNodes = 0;
    double totalMs = 0;
    int positions = 0, searched = 0, totalDepth = 0, leastDepth = 0, mostDepth = 0;
    for (const BenchCase& c : cases) {
        if (c.level != 0) continue;  // each position once
        SearchRequest request = c.request;
        request.level = Level::Expert;
        request.timeBudgetMs = args.timeMs;
        request.maxDepth = args.depth;
        request.maxNodes = args.nodes;
        request.threads = args.threads;
        const Timed result = TimeChoice(kCurrent, request);
        const int depth = result.choice.depthReached;
        const std::string depthText = result.choice.nodes > 0 ? std::to_string(depth) : "-";
        std::printf("%-16s %5s %12" PRIu64 " %10.1f %12.0f\n", c.name.c_str(), depthText.c_str(),
                    result.choice.nodes, result.ms, NodesPerSecond(result.choice.nodes, result.ms));
        totalNodes += result.choice.nodes;
        totalMs += result.ms;
        ++positions;
        if (result.choice.nodes == 0) continue;
        leastDepth = searched == 0 ? depth : std::min(leastDepth, depth);
        mostDepth = std::max(mostDepth, depth);
        totalDepth += depth;
        ++searched;
    }
    std::printf("positions %d, searched %d\ndepth least %d, mean %.1f, most %d\n", positions,
                searched, leastDepth, searched > 0 ? double(totalDepth) / searched : 0.0,
                mostDepth);
    std::printf("total nodes %" PRIu64 "\ntotal ms %.1f\nnodes/s %.0f\n", totalNodes, totalMs,
                NodesPerSecond(totalNodes, totalMs));
}

}  // namespace

int BenchExpert(const CliArguments& args, const std::vector<std::string>& manifests) {
    for (std::size_t i = 0; i < manifests.size(); ++i) {
        const std::vector<BenchCase> cases = ReadManifest(manifests[i]);
        if (i > 0)
            std::printf("\nsuite %s\n",
                        manifests[i].substr(Directory(manifests[i]).size()).c_str());
        RunExpertSuite(cases, args);
    }
    return 0;
}

int Bench(const CliArguments& args) {
    std::vector<std::string> manifests = args.positional;
    if (manifests.empty()) manifests = {MORVELAN_BENCH_MANIFEST, MORVELAN_STRESS_MANIFEST};
    if (args.level == Level::Expert) {
        if (args.compare) throw UsageError("bench --compare times the fixed levels only");
        return BenchExpert(args, manifests);
    }
    std::vector<std::vector<BenchCase>> suites;
    for (const std::string& manifest : manifests) {
        suites.push_back(ReadManifest(manifest));
        for (BenchCase& c : suites.back()) c.request.threads = args.threads;
    }

    Heaviest heaviest;
    bool agree = true;
    for (std::size_t i = 0; i < suites.size(); ++i) {
        if (i > 0)
            std::printf("\nsuite %s\n",
                        manifests[i].substr(Directory(manifests[i]).size()).c_str());
        if (args.compare)
            agree = CompareSuite(suites[i], args.threads, heaviest) && agree;
        else
            RunSuite(suites[i], heaviest);
    }
    std::printf("\npeak memory %ld KiB\n", PeakMemoryKiB());
    // The heaviest search again, in a process of its own, where the system can make one.
    const BenchCase& c = *heaviest.c;
    if (kMeasuresMemoryAlone) {
        std::printf("peak memory of %s %s alone (%" PRIu64 " nodes):", c.name.c_str(),
                    kLevelNames[c.level], heaviest.nodes);
        if (args.compare)
            std::printf(" previous %ld KiB,", PeakMemoryOfChoice(kPrevious, c.request));
        std::printf(" %ld KiB\n", PeakMemoryOfChoice(kCurrent, c.request));
    }
    if (!agree) std::printf("the engines disagree\n");
    return agree ? 0 : 1;
}
