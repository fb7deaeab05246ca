#pragma once

// The computer's scratch state while it enumerates capture chains on the live board: the
// stack of trial steps (one record per capture step being tried, most recent on top) and the
// points of the chain being explored. A chain takes at least one piece per step, so neither
// can outgrow the board.

#include <array>
#include <cassert>
#include <cstdint>

#include "board/Board.h"

class TrialMoves {
  public:
    struct Record {
        BoardPoint* start;
        BoardPoint* end;
        std::uint8_t capturedBegin;  // into Captured()
        std::uint8_t capturedEnd;
    };

    void BeginRecord(BoardPoint* start) {
        assert(count_ < kPointCount);
        records_[count_++] = {start, nullptr, capturedCount_, capturedCount_};
    }
    void SetRecordEnd(BoardPoint* end) { Top().end = end; }
    void AddCaptured(BoardPoint* p) {
        assert(count_ > 0 && capturedCount_ < kPointCount);
        captured_[capturedCount_++] = p;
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
    const Record& At(int i) const { return records_[i]; }
    BoardPoint* const* Captured() const { return captured_.data(); }
    // The points captured by all the records.
    int CapturedCount() const { return capturedCount_; }

  private:
    std::array<Record, kPointCount> records_{};
    std::array<BoardPoint*, kPointCount> captured_{};
    int count_ = 0;
    std::uint8_t capturedCount_ = 0;
};

// The points the moving piece has occupied in the chain being explored, the latest on top.
class ChainPath {
  public:
    void Push(BoardPoint* p) {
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
    BoardPoint* Top() const {
        assert(count_ > 0);
        return points_[count_ - 1];
    }
    // The point the piece came from, or null with fewer than two points.
    BoardPoint* Second() const { return count_ >= 2 ? points_[count_ - 2] : nullptr; }
    bool Contains(const BoardPoint* p) const { return (onPath_ & Bit(p)) != 0; }
    // Oldest first.
    BoardPoint* At(int i) const { return points_[i]; }

  private:
    static std::uint64_t Bit(const BoardPoint* p) { return std::uint64_t{1} << p->index; }

    std::array<BoardPoint*, kPointCount> points_{};
    int count_ = 0;
    std::uint64_t onPath_ = 0;
};
