// Split points (Split.h): a node's later children searched by several threads and backed up
// in order, as the sequential search would have.

#include "computer/Split.h"

#include <algorithm>
#include <cassert>

namespace computer_detail {

// Walks up the chain of split points, with k re-read at each level as the child the level below
// hangs from. Since firstCut starts at moves.size(), no child is useless until a cut is stored: if
// child 2 cuts, firstCut becomes 2, so child 3 is useless and child 2 is not.
bool SplitPoint::Useless(std::size_t k) const {
    for (const SplitPoint* s = this; s != nullptr; k = s->indexInParent, s = s->parent)
        if (s->abort.load(std::memory_order_relaxed) ||
            k > s->firstCut.load(std::memory_order_relaxed))
            return true;
    return false;
}

// A closed split point has no work even with children left, so no new helper joins once the owner
// has closed it.
bool SplitPoint::HasWork() const {
    return open && next < moves.size() && !Useless(next);
}

// Follows parent links from this split point, so a split point counts as lying below itself.
bool SplitPoint::Below(const SplitPoint& split) const {
    for (const SplitPoint* s = this; s != nullptr; s = s->parent)
        if (s == &split) return true;
    return false;
}

// The node count is published and the stop flag read first, so a stopped search ends even while
// the thread helps; only its own line asks OwnLineKeepsGoing.
bool ThreadWatch::KeepGoing(std::uint64_t newNodes, const SubtreeResult& sofar) {
    if (!hub_.Publish(newNodes)) return false;
    if (context_.split != nullptr && context_.split->Useless(context_.child)) return false;
    return context_.helping || OwnLineKeepsGoing(sofar);
}

// Once the control's stop flag is seen, the hub's own flag is set and is never cleared here.
bool SplitHub::Publish(std::uint64_t newNodes) {
    if (control_ != nullptr) {
        control_->nodes.fetch_add(newNodes, std::memory_order_relaxed);
        if (control_->stop.load(std::memory_order_relaxed))
            stopped_.store(true, std::memory_order_relaxed);
    }
    return !Stopped();
}

// The idle count covers only the wait itself and is the hint SomeoneIdle gives to SearchChildren;
// callers loop, so a spurious wake-up only rechecks.
void SplitHub::Wait(std::unique_lock<std::mutex>& lock) {
    idle_.fetch_add(1, std::memory_order_relaxed);
    changed_.wait(lock);
    idle_.fetch_sub(1, std::memory_order_relaxed);
}

// Appending keeps open_ in order of opening, which HelpOne relies on to try the oldest first.
void SplitHub::Open(SplitPoint& split) {
    split.open = true;
    open_.push_back(&split);
    opened_.fetch_add(1, std::memory_order_relaxed);
    changed_.notify_all();
}

void SplitHub::Close(SplitPoint& split) {
    split.open = false;
    open_.erase(std::find(open_.begin(), open_.end(), &split));
}

// The lock is released while helping so that other threads can take children; the last helper to
// leave notifies, which wakes an owner waiting in SplitRest.
bool SplitHub::HelpOne(std::unique_lock<std::mutex>& lock, Engine& engine,
                       const SplitPoint* within) {
    // The oldest split points first: they lie nearest the root, their children are the
    // largest.
    for (SplitPoint* split : open_) {
        if (!split->HasWork() || (within != nullptr && !split->Below(*within))) continue;
        ++split->workers;
        lock.unlock();
        engine.Help(*split);
        lock.lock();
        if (--split->workers == 0) changed_.notify_all();
        return true;
    }
    return false;
}

// For example, with nodes_ 100 and nodesWatched_ 90, Rebase(50) gives 50 and 40: the 10
// unpublished nodes stay unpublished, and the next Poll polls at once.
void Engine::Rebase(std::uint64_t nodes) {
    // nodes_ - nodesWatched_ (the nodes not yet published) stays as it is; modular arithmetic.
    nodesWatched_ += nodes - nodes_;
    nodes_ = nodes;
    nextPoll_ = nodes;
}

// Child k of split, on this engine; its nodes are the split point's, not this engine's.
void Engine::SearchSplitChild(SplitPoint& split, std::size_t k) {
    // The child starts from the owner's window before the split, and nodes_ is rolled back
    // afterwards because its nodes travel in child.nodes.
    const std::uint64_t start = nodes_;
    window_ = split.window;
    stopped_ = false;
    ScoredBoard after = split.board;
    after.Play(split.moves[k], split.toMove);
    SplitPoint::Child child;
    child.score = Visit(after, Other(split.toMove), split.ply + 1, false, child.cut);
    child.nodes = nodes_ - start;
    child.stopped = stopped_;
    child.window = window_;
    child.done = true;
    Rebase(start);
    std::lock_guard<std::mutex> lock(hub_->Mutex());
    // Only a cut that was not stopped lowers firstCut, and only to an earlier child, so firstCut
    // stays the first true cut.
    if (child.cut && !child.stopped && k < split.firstCut.load(std::memory_order_relaxed))
        split.firstCut.store(k, std::memory_order_relaxed);
    split.children[k] = child;
}

// The owner can call this while its own SplitRest is unfinished, so its bounds, window and stop
// state are saved and restored around the help.
void Engine::Help(SplitPoint& split) {
    const std::int32_t alpha = alpha_;
    const std::int32_t beta = beta_;
    const bool betaOwn = betaOwn_;
    const SubtreeResult window = window_;
    const bool stopped = stopped_;
    const ThreadWatch::Context context = thread_->Enter({&split, 0, true});
    alpha_ = split.alpha;
    beta_ = split.beta;
    betaOwn_ = split.betaOwn;
    for (;;) {
        std::size_t k = 0;
        {
            std::lock_guard<std::mutex> lock(hub_->Mutex());
            if (!split.HasWork()) break;
            k = split.next++;
        }
        thread_->Enter({&split, k, true});
        SearchSplitChild(split, k);
    }
    thread_->Enter(context);
    alpha_ = alpha;
    beta_ = beta;
    betaOwn_ = betaOwn;
    window_ = window;
    stopped_ = stopped;
}

std::int32_t Engine::SplitRest(const ScoredBoard& board, Side toMove, int ply, std::size_t begin,
                               std::size_t end, BackUp& backUp) {
    SplitPoint split(board);
    const ThreadWatch::Context context = thread_->Current();
    split.parent = context.split;
    split.indexInParent = context.child;
    split.toMove = toMove;
    split.ply = ply;
    split.alpha = alpha_;
    split.beta = beta_;
    split.betaOwn = betaOwn_;
    split.window = window_;
    // The remaining moves are copied because the owner's own search keeps pushing and resizing
    // moves_.
    split.moves.assign(moves_.begin() + std::ptrdiff_t(begin),
                       moves_.begin() + std::ptrdiff_t(end));
    split.children.resize(split.moves.size());
    // No cut yet: no child index lies past moves.size().
    split.firstCut.store(split.moves.size(), std::memory_order_relaxed);

    std::unique_lock<std::mutex> lock(hub_->Mutex());
    hub_->Open(split);
    // The owner takes children like any helper until none is left or one has to abort.
    while (split.HasWork()) {
        const std::size_t k = split.next++;
        lock.unlock();
        thread_->Enter({&split, k, context.helping});
        SearchSplitChild(split, k);
        lock.lock();
        // A child given up for a reason other than an earlier cut: give the rest up too.
        if (split.children[k].stopped && !split.Useless(k)) {
            split.abort = true;
            break;
        }
    }
    // Closed first, so no helper joins; the owner then helps only below its own split point until
    // all helpers have left.
    hub_->Close(split);
    while (split.workers > 0)
        if (!hub_->HelpOne(lock, *this, &split)) hub_->Wait(lock);
    lock.unlock();
    thread_->Enter(context);

    // The children in order up to the first cut, as the sequential search takes them.
    window_ = split.window;
    stopped_ = false;
    std::uint64_t nodes = nodes_;
    // A child not done or stopped ends the back-up as stopped. With children 0 to 3 and a cut at
    // 2, children 0, 1 and 2 are backed up and the split point counts as cut short.
    for (std::size_t k = 0; k < split.children.size(); ++k) {
        const SplitPoint::Child& child = split.children[k];
        if (!child.done || child.stopped) {
            stopped_ = true;
            break;
        }
        nodes += child.nodes;
        window_.alphaLow = std::max(window_.alphaLow, child.window.alphaLow);
        window_.alphaHigh = std::min(window_.alphaHigh, child.window.alphaHigh);
        window_.betaLow = std::max(window_.betaLow, child.window.betaLow);
        window_.betaHigh = std::min(window_.betaHigh, child.window.betaHigh);
        backUp.Add(child.score, split.moves[k].victims);
        if (child.cut) {
            if (k + 1 < split.children.size()) hub_->CountCutShort();
            break;
        }
    }
    // The children's nodes were already published by the engines that searched them, so they join
    // nodes_ without widening the unpublished gap.
    Rebase(nodes);
    return backUp.Result();
}

}  // namespace computer_detail
