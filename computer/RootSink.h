#pragma once

// The candidates of a root made whole, as a chain walk finds them: each with its captured
// points in the order they are taken and its chain (Moves.h gives the walk).

#include <cassert>
#include <vector>

#include "computer/Engine.h"

namespace computer_detail {

// Makes each candidate whole: its captured points in order and its chain.
class RootSink {
  public:
    static constexpr bool kInOrder = true;
    explicit RootSink(std::vector<RootChild>& children) : children_(children) {}

    void Candidate(Point origin, const ChainStep& step, const ChainState& after) {
        RootChild child;
        child.origin = origin;
        child.destination = step.to;
        child.victims = after.victims;
        child.captured = after.captured;
        const Bits before = depth_ > 0 ? chain_[depth_ - 1].capturedAfter : 0;
        AppendFarthestFirst(step, after.captured & ~before, child.capturedInOrder);
        for (int i = depth_ - 1; i >= 0; --i) {
            const Bits earlier = i > 0 ? chain_[i - 1].capturedAfter : 0;
            AppendFarthestFirst(chain_[i].step, chain_[i].capturedAfter & ~earlier,
                                child.capturedInOrder);
        }
        child.path.push_back(step.to);
        for (int i = depth_ - 1; i >= 0; --i) child.path.push_back(chain_[i].step.to);
        child.path.push_back(origin);
        children_.push_back(std::move(child));
        lastCaptured_ = after.captured;
    }
    void Enter(const ChainStep& step) {
        assert(depth_ < kPointCount);
        chain_[depth_++] = {step, lastCaptured_};
    }
    void Leave() { --depth_; }

  private:
    struct Entered {
        ChainStep step;
        Bits capturedAfter;
    };

    // A step's victims, the farthest from the capturing piece first.
    static void AppendFarthestFirst(const ChainStep& step, Bits line, std::vector<Point>& out) {
        Point nearestFirst[kColumns];
        int n = 0;
        for (Point p = step.firstVictim; p != kNoPoint && Has(line, p);
             p = Neighbour(p, step.capture))
            nearestFirst[n++] = p;
        while (n > 0) out.push_back(nearestFirst[--n]);
    }

    std::vector<RootChild>& children_;
    Entered chain_[kPointCount] = {};
    int depth_ = 0;
    Bits lastCaptured_ = 0;
};

}  // namespace computer_detail
