#pragma once

// A node's later children searched by several threads at once, with the result of the search
// that takes them one after the other.
//
// Below a root candidate's first child the bounds do not move while a node's children are
// searched (Search.cpp: alpha moves only when a node of ply 1 is scored, beta only when the
// first child of one is), so the subtree of a node below ply 1 is a function of its position
// and the two bounds alone. A thread that has searched a node's first child may therefore open
// a split point there: idle threads join it and take the later children one by one, each on an
// Engine of its own, and the thread that opened it (its owner) backs their results up in order
// to the first that cuts, which is what the sequential order would have searched, counted and
// scored. Children past that cut are given up as soon as it is known.
//
// Threads that run out of work help any open split point; an owner waiting for its helpers
// helps only split points opened below its own, so that it is free again as soon as they end.
// Everything that changes after opening is under the hub's one lock but two flags read at the
// polls: the first child that cut and the order to give the split point up.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "computer/Engine.h"

namespace computer_detail {

struct SplitPoint {
    struct Child {
        bool done = false;
        bool stopped = false;
        bool cut = false;
        std::int32_t score = 0;
        std::uint64_t nodes = 0;
        SubtreeResult window;
    };

    // Fixed once opened. parent is the split point whose child the owner was searching, if any,
    // and indexInParent that child.
    SplitPoint* parent = nullptr;
    std::size_t indexInParent = 0;
    ScoredBoard board;
    Side toMove = Side::A;
    int ply = 0;  // of the node: its children are at ply + 1
    std::int32_t alpha = 0;
    std::int32_t beta = 0;
    bool betaOwn = false;
    // The bounds of the owner's decisions before the split.
    SubtreeResult window;
    std::vector<Move> moves;  // the children left

    // Under the hub's lock.
    std::vector<Child> children;
    std::size_t next = 0;
    int workers = 0;  // helpers inside, the owner not counted
    bool open = false;

    // Read at the polls without the lock.
    std::atomic<std::size_t> firstCut{0};
    std::atomic<bool> abort{false};

    explicit SplitPoint(const ScoredBoard& at) : board(at) {}

    // The search of child k here is of no use any more: an earlier child cut, or this split
    // point or one it lies under is given up.
    bool Useless(std::size_t k) const;
    // A thread may take a child now (under the lock).
    bool HasWork() const;
    // this lies below split (or is split).
    bool Below(const SplitPoint& split) const;
};

class SplitHub;

// The watch of one searching thread: publishes its nodes, reads the stop flag, gives up the
// search of a child that became useless, and, on the thread's own line (not while it helps
// another thread), asks OwnLineKeepsGoing.
class ThreadWatch : public SearchWatch {
  public:
    struct Context {
        SplitPoint* split = nullptr;
        std::size_t child = 0;
        bool helping = false;
    };

    explicit ThreadWatch(SplitHub& hub) : hub_(hub) {}
    bool KeepGoing(std::uint64_t newNodes, const SubtreeResult& sofar) override;
    virtual bool OwnLineKeepsGoing(const SubtreeResult&) { return true; }

    const Context& Current() const { return context_; }
    // Returns the context it replaces.
    Context Enter(const Context& context) {
        const Context before = context_;
        context_ = context;
        return before;
    }

  private:
    SplitHub& hub_;
    Context context_;
};

// What the threads of one parallel search share to split nodes among them.
class SplitHub {
  public:
    explicit SplitHub(SearchControl* control) : control_(control) {}

    std::mutex& Mutex() { return mutex_; }
    // Notified when a split point opens or loses a helper, and whenever the caller's own
    // state changes (RootScheduler).
    std::condition_variable& Changed() { return changed_; }

    // Publishes nodes and reads the stop flag: false once the search is stopped.
    bool Publish(std::uint64_t newNodes);
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }
    // Some thread waits for work (a hint, read without the lock).
    bool SomeoneIdle() const { return idle_.load(std::memory_order_relaxed) > 0; }

    // With the lock held: joins an open split point that has work (below `within` when it is
    // not null) and helps it with engine until it has none; false when there was none.
    bool HelpOne(std::unique_lock<std::mutex>& lock, Engine& engine, const SplitPoint* within);
    // With the lock held: waits for a change.
    void Wait(std::unique_lock<std::mutex>& lock);
    // Helps whatever split point opens until done() (called under the lock) is true.
    template <typename Done>
    void HelpUntil(Engine& engine, Done done) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done())
            if (!HelpOne(lock, engine, nullptr)) Wait(lock);
    }

    // For the owner, with the lock held.
    void Open(SplitPoint& split);
    void Close(SplitPoint& split);
    // Counted for the tests: split points opened, and those whose children were cut short.
    void CountCutShort() { cutShort_.fetch_add(1, std::memory_order_relaxed); }
    SplitStats Stats() const {
        return {opened_.load(std::memory_order_relaxed), cutShort_.load(std::memory_order_relaxed)};
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SplitPoint*> open_;
    std::atomic<int> idle_{0};
    std::atomic<bool> stopped_{false};
    std::atomic<std::uint64_t> opened_{0};
    std::atomic<std::uint64_t> cutShort_{0};
    SearchControl* const control_;
};

}  // namespace computer_detail
