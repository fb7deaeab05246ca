#pragma once

// The computer's scratch state while it enumerates capture chains on its copy of the position:
// the stack of trial steps (one record per capture step being tried, most recent on top) and
// the points of the chain being explored. A chain takes at least one piece per step, so neither
// can outgrow the board.

#include <array>
#include <cassert>
#include <cstdint>

#include "board/Points.h"

namespace previous_engine {

class TrialMoves {
  public:
    struct Record {
        Point start;
        Point end;
        std::uint8_t capturedBegin;  // into Captured()
        std::uint8_t capturedEnd;
    };

    void BeginRecord(Point start) {
        assert(count_ < kPointCount);
        records_[count_++] = {start, kNoPoint, capturedCount_, capturedCount_};
    }
    void SetRecordEnd(Point end) { Top().end = end; }
    void AddCaptured(Point p) {
        assert(count_ > 0 && capturedCount_ < kPointCount);
        captured_[capturedCount_++] = static_cast<std::uint8_t>(p);
        Top().capturedEnd = capturedCount_;
    }
    void PopRecord() {
        assert(count_ > 0);
        capturedCount_ = Top().capturedBegin;
        --count_;
    }
    void ClearHistory() {
        count_ = 0;
        capturedCount_ = 0;
    }
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    Record& Top() {
        assert(count_ > 0);
        return records_[count_ - 1];
    }
    const Record& Top() const {
        assert(count_ > 0);
        return records_[count_ - 1];
    }
    const Record& At(int i) const { return records_[i]; }
    const std::uint8_t* Captured() const { return captured_.data(); }
    // The points captured by all the records.
    int CapturedCount() const { return capturedCount_; }

  private:
    std::array<Record, kPointCount> records_{};
    std::array<std::uint8_t, kPointCount> captured_{};
    int count_ = 0;
    std::uint8_t capturedCount_ = 0;
};

// The points the moving piece has occupied in the chain being explored, the latest on top.
class TrialPath {
  public:
    void Push(Point p) {
        assert(count_ < kPointCount);
        points_[count_++] = p;
        onPath_ |= Bit(p);
    }
    void Pop() {
        assert(count_ > 0);
        onPath_ &= ~Bit(points_[--count_]);
    }
    void Clear() {
        count_ = 0;
        onPath_ = 0;
    }
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    Point Top() const {
        assert(count_ > 0);
        return points_[count_ - 1];
    }
    // The point the piece came from, or kNoPoint with fewer than two points.
    Point Second() const { return count_ >= 2 ? points_[count_ - 2] : kNoPoint; }
    bool Contains(Point p) const { return (onPath_ & Bit(p)) != 0; }
    // Oldest first.
    Point At(int i) const { return points_[i]; }

  private:
    static std::uint64_t Bit(Point p) { return std::uint64_t{1} << p; }

    std::array<Point, kPointCount> points_{};
    int count_ = 0;
    std::uint64_t onPath_ = 0;
};

}  // namespace previous_engine
