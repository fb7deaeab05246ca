// The root's subtrees searched by several threads, with the result of the search that takes
// them one after the other: the same scores and the same node count.
//
// In the sequential order the subtree of root candidate i is entered with the alpha and beta
// that candidates 0..i-1 left (Search.cpp). Here the subtrees are searched ahead of their
// turn with the bounds known so far (a guess), and committed in order: a subtree whose result
// holds for the bounds its turn actually brings (SubtreeResult) is taken as it is, any other is
// searched again with those bounds, which is then the sequential search itself. A speculative
// search that can no longer hold once its turn has come is given up at once. Only committed
// searches count in the node count; the count published for progress counts all the work.
//
// Threads share the scheduler under the split hub's lock, the frontier (one atomic word) and
// the caller's SearchControl; each searches on an Engine of its own, and a thread with no
// subtree to search helps the others with theirs (Split.h).

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "computer/Engine.h"
#include "computer/Split.h"

namespace computer_detail {

namespace {

// The frontier in one word, read by the searching threads without the lock: the first
// candidate not committed (16 bits) and the exact alpha and beta of its turn (24 bits each;
// the scores stay within a few tens of thousands).
constexpr int kBoundBits = 24;
constexpr std::uint64_t kBoundMask = (std::uint64_t{1} << kBoundBits) - 1;
constexpr std::int32_t kBoundOffset = 1 << (kBoundBits - 1);

std::uint64_t PackFrontier(std::size_t index, std::int32_t alpha, std::int32_t beta) {
    assert(alpha > -kBoundOffset && alpha < kBoundOffset && beta > -kBoundOffset &&
           beta < kBoundOffset);
    return (std::uint64_t(index) << (2 * kBoundBits)) |
           (std::uint64_t(alpha + kBoundOffset) << kBoundBits) | std::uint64_t(beta + kBoundOffset);
}
std::size_t FrontierIndex(std::uint64_t word) {
    return std::size_t(word >> (2 * kBoundBits));
}
std::int32_t FrontierAlpha(std::uint64_t word) {
    return std::int32_t((word >> kBoundBits) & kBoundMask) - kBoundOffset;
}
std::int32_t FrontierBeta(std::uint64_t word) {
    return std::int32_t(word & kBoundMask) - kBoundOffset;
}

class RootScheduler;

// The watch of one searching thread, on the subtree it runs (its own line) once the scheduler
// of the subtrees after the first is there.
class TaskWatch : public ThreadWatch {
  public:
    explicit TaskWatch(SplitHub& hub) : ThreadWatch(hub) {}
    void Attach(RootScheduler& scheduler) { scheduler_ = &scheduler; }
    void Start(std::size_t index, bool exact) {
        index_ = index;
        exact_ = exact;
    }
    bool OwnLineKeepsGoing(const SubtreeResult& sofar) override;

  private:
    RootScheduler* scheduler_ = nullptr;
    std::size_t index_ = 0;
    bool exact_ = false;
};

// One searching thread's engine and watch, kept from the first subtree to the others so that
// its leaf summaries serve again.
struct SearchThread {
    SearchThread(const Engine& origin, SplitHub& hub) : watch(hub), engine(origin, watch, hub) {}
    TaskWatch watch;
    Engine engine;
};

class RootScheduler {
  public:
    // The subtrees from `from` on, entered with alpha and beta.
    RootScheduler(SplitHub& hub, std::size_t count, std::size_t from, std::int32_t alpha,
                  std::int32_t beta, SearchControl* control)
        : hub_(hub),
          slots_(count),
          committed_(from),
          nextFresh_(from),
          alpha_(alpha),
          beta_(beta),
          control_(control) {
        frontier_.store(PackFrontier(from, alpha_, beta_), std::memory_order_relaxed);
    }

    // The loop of one thread, searching on engine until every subtree is committed or the
    // stop flag is seen.
    void Work(Engine& engine, TaskWatch& watch);

    bool Stopped() const { return hub_.Stopped(); }
    std::int32_t Alpha() const { return alpha_; }
    std::int32_t Beta() const { return beta_; }
    std::uint64_t CommittedNodes() const { return nodes_; }
    // Every node made, committed or not.
    std::uint64_t WorkNodes() const { return work_; }
    std::int32_t Score(std::size_t index) const { return slots_[index].result.score; }

    // From a searching thread, at its polls on its own subtree: a search ahead of its turn
    // goes on while it may still hold for the bounds of its turn.
    bool KeepGoing(std::size_t index, bool exact, const SubtreeResult& sofar) const {
        if (exact) return true;
        const std::uint64_t frontier = frontier_.load(std::memory_order_acquire);
        return FrontierIndex(frontier) != index ||
               sofar.HoldsFor(FrontierAlpha(frontier), FrontierBeta(frontier));
    }

  private:
    enum class State { Waiting, Running, Done };
    struct Slot {
        State state = State::Waiting;
        SubtreeResult result;
    };
    struct Task {
        std::size_t index;
        bool exact;
        std::int32_t alpha;
        std::int32_t beta;
    };

    bool Finished() const { return Stopped() || committed_ == slots_.size(); }
    bool NextTask(Task& task);
    void Commit();

    SplitHub& hub_;
    std::vector<Slot> slots_;
    std::size_t committed_ = 0;
    std::size_t nextFresh_ = 0;
    // The bounds at the frontier, and the nodes of the committed subtrees.
    std::int32_t alpha_;
    std::int32_t beta_;
    std::uint64_t nodes_ = 0;
    std::uint64_t work_ = 0;
    std::atomic<std::uint64_t> frontier_{0};
    SearchControl* const control_;
};

bool TaskWatch::OwnLineKeepsGoing(const SubtreeResult& sofar) {
    return scheduler_ == nullptr || scheduler_->KeepGoing(index_, exact_, sofar);
}

// The next subtree to search: the frontier's when it waits (exact), else the next one not yet
// started, with the bounds the results so far give it.
bool RootScheduler::NextTask(Task& task) {
    if (committed_ < slots_.size() && slots_[committed_].state == State::Waiting) {
        task = {committed_, true, alpha_, beta_};
        return true;
    }
    nextFresh_ = std::max(nextFresh_, committed_ + 1);
    if (nextFresh_ >= slots_.size()) return false;
    task = {nextFresh_++, false, alpha_, beta_};
    for (std::size_t k = committed_; k < task.index; ++k) {
        if (slots_[k].state != State::Done) continue;
        const SubtreeResult& r = slots_[k].result;
        task.alpha = std::max(task.alpha, r.score);
        if (r.setsBeta) task.beta = r.betaAfter;
    }
    return true;
}

// Takes the results at the frontier that hold for its bounds, in order; the first that does
// not is searched again.
void RootScheduler::Commit() {
    while (committed_ < slots_.size() && slots_[committed_].state == State::Done) {
        const SubtreeResult& r = slots_[committed_].result;
        if (!r.HoldsFor(alpha_, beta_)) {
            slots_[committed_].state = State::Waiting;
            break;
        }
        nodes_ += r.nodes;
        alpha_ = std::max(alpha_, r.score);
        if (r.setsBeta) beta_ = r.betaAfter;
        ++committed_;
    }
    if (control_ != nullptr)
        control_->candidatesDone.store(int(committed_), std::memory_order_relaxed);
    frontier_.store(PackFrontier(committed_, alpha_, beta_), std::memory_order_release);
}

void RootScheduler::Work(Engine& engine, TaskWatch& watch) {
    std::uint64_t counted = engine.NodesCreated();
    std::unique_lock<std::mutex> lock(hub_.Mutex());
    while (!Finished()) {
        Task task{};
        if (!NextTask(task)) {
            if (!hub_.HelpOne(lock, engine, nullptr)) hub_.Wait(lock);
            continue;
        }
        slots_[task.index].state = State::Running;
        lock.unlock();
        watch.Start(task.index, task.exact);
        const SubtreeResult result = engine.SearchSubtree(task.index, task.alpha, task.beta);
        const bool givenUp = engine.Stopped();
        lock.lock();
        work_ += engine.NodesCreated() - counted;
        counted = engine.NodesCreated();
        Slot& slot = slots_[task.index];
        if (givenUp && Stopped()) {
            // The stop flag: nothing more is searched.
        } else if (givenUp) {
            // A speculative search that could no longer hold: its turn has come.
            assert(!task.exact);
            slot.state = State::Waiting;
        } else {
            assert(!task.exact || result.HoldsFor(task.alpha, task.beta));
            slot.state = State::Done;
            slot.result = result;
            Commit();
        }
        hub_.Changed().notify_all();
    }
    hub_.Changed().notify_all();
}

}  // namespace

// The first subtree before the others: no bound is known before it, so searches ahead of it
// would mostly be given up. Its nodes are split among the threads (Split.h); when it proves
// small, so is the tree, and the rest is searched here too rather than paying for threads.
void Engine::SearchRootInParallel() {
    SplitHub hub(control_);
    if (control_ != nullptr) control_->nodes.store(nodes_, std::memory_order_relaxed);
    SearchWithHub(hub);
    splits_ = hub.Stats();
}

void Engine::SearchWithHub(SplitHub& hub) {
    std::vector<RootChild>& children = root_.children;
    std::vector<std::unique_ptr<SearchThread>> team;
    for (int t = 0; t < threads_; ++t) team.push_back(std::make_unique<SearchThread>(*this, hub));
    {
        bool firstDone = false;
        std::vector<std::thread> threads;
        for (int t = 1; t < threads_; ++t) {
            threads.emplace_back([&hub, &firstDone, &helper = team[std::size_t(t)]->engine] {
                hub.HelpUntil(helper, [&firstDone] { return firstDone; });
            });
        }
        Engine& own = team[0]->engine;
        const SubtreeResult first = own.SearchSubtree(0, alpha_, beta_);
        {
            std::lock_guard<std::mutex> lock(hub.Mutex());
            firstDone = true;
            hub.Changed().notify_all();
        }
        for (std::thread& thread : threads) thread.join();
        if (own.Stopped() || hub.Stopped()) {
            nodes_ += own.NodesCreated();
            stopped_ = true;
            return;
        }
        children[0].score = first.score;
        alpha_ = std::max(alpha_, first.score);
        if (first.setsBeta) beta_ = first.betaAfter;
        nodes_ += first.nodes;
        if (control_ != nullptr) control_->candidatesDone.store(1, std::memory_order_relaxed);
        if (first.nodes < smallSubtree_) {
            if (control_ != nullptr) control_->nodes.store(nodes_, std::memory_order_relaxed);
            SearchInTurn(1, children.size());
            return;
        }
    }
    RootScheduler scheduler(hub, children.size(), 1, alpha_, beta_, control_);
    for (const auto& member : team) member->watch.Attach(scheduler);
    const int helpers = std::min<int>(threads_, int(children.size())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(helpers));
    for (int t = 1; t <= helpers; ++t) {
        threads.emplace_back([&scheduler, &member = *team[std::size_t(t)]] {
            scheduler.Work(member.engine, member.watch);
        });
    }
    scheduler.Work(team[0]->engine, team[0]->watch);
    for (std::thread& thread : threads) thread.join();
    if (scheduler.Stopped()) {
        nodes_ += scheduler.WorkNodes();
        stopped_ = true;
        return;
    }
    for (std::size_t i = 1; i < children.size(); ++i) children[i].score = scheduler.Score(i);
    nodes_ += scheduler.CommittedNodes();
    alpha_ = scheduler.Alpha();
    beta_ = scheduler.Beta();
}

}  // namespace computer_detail
