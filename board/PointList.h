#pragma once

// Non-owning sequences of board points, iterated through a cursor held in the container.
// PointList appends at the tail and reads from the head; PointStack pushes and pops at the top
// and reads from the top down. A failed allocation ends the program through the platform.

#include <cassert>
#include <cstddef>
#include <new>
#include <vector>

#include "board/BoardPoint.h"
#include "board/Platform.h"

class PointList {
  public:
    int Append(BoardPoint* p) {
        try {
            items_.push_back(p);
        } catch (const std::bad_alloc&) {
            ReportAllocationFailure();
        }
        return Count();
    }
    BoardPoint* First() {
        cursor_ = 0;
        return items_.empty() ? (cursor_ = kEnd, nullptr) : items_[0];
    }
    BoardPoint* Next() {
        if (cursor_ == kEnd) return nullptr;
        if (++cursor_ >= items_.size()) {
            cursor_ = kEnd;
            return nullptr;
        }
        return items_[cursor_];
    }
    bool AtEnd() const { return cursor_ == kEnd; }
    // The point after the cursor, or null when the cursor is on the last one.
    BoardPoint* PeekNext() const {
        assert(cursor_ != kEnd);
        return cursor_ + 1 < items_.size() ? items_[cursor_ + 1] : nullptr;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // Uses the list's own cursor: an iteration of this list in progress is reset.
    bool Contains(const BoardPoint* p) {
        for (BoardPoint* q = First(); !AtEnd(); q = Next())
            if (q == p) return true;
        return false;
    }
    void Clear() {
        items_.clear();
        cursor_ = kEnd;
    }

    // Plain read access for code that does not need the cursor.
    const std::vector<BoardPoint*>& Items() const { return items_; }
    BoardPoint* operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
    std::vector<BoardPoint*> items_;
    std::size_t cursor_ = kEnd;
};

class PointStack {
  public:
    void Push(BoardPoint* p) {
        try {
            items_.push_back(p);
        } catch (const std::bad_alloc&) {
            ReportAllocationFailure();
        }
    }
    void Pop() {
        assert(!items_.empty());
        items_.pop_back();
    }
    BoardPoint* Top() const {
        assert(!items_.empty());
        return items_.back();
    }
    // The point just below the top, or null with fewer than two points.
    BoardPoint* Second() const { return items_.size() >= 2 ? items_[items_.size() - 2] : nullptr; }
    // Iteration from the top down.
    BoardPoint* First() {
        if (items_.empty()) {
            cursor_ = kEnd;
            return nullptr;
        }
        cursor_ = items_.size() - 1;
        return items_[cursor_];
    }
    BoardPoint* Next() {
        if (cursor_ == kEnd) return nullptr;
        if (cursor_ == 0) {
            cursor_ = kEnd;
            return nullptr;
        }
        return items_[--cursor_];
    }
    bool AtEnd() const { return cursor_ == kEnd; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    bool Contains(const BoardPoint* p) {
        for (BoardPoint* q = First(); !AtEnd(); q = Next())
            if (q == p) return true;
        return false;
    }
    void Clear() {
        items_.clear();
        cursor_ = kEnd;
    }
    // Bottom (oldest) to top (newest).
    const std::vector<BoardPoint*>& Items() const { return items_; }

  private:
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
    std::vector<BoardPoint*> items_;
    std::size_t cursor_ = kEnd;
};
