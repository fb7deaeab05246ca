#pragma once

// The record of moves: one MoveRecord per move (where the piece started, where it ended, which
// points its captures emptied), stacked most recent on top. The game's history and the
// computer's stack of trial steps are both of this type.

#include <vector>

#include "board/PointList.h"

struct MoveRecord {
    BoardPoint* start = nullptr;
    BoardPoint* end = nullptr;  // null until the move is finished
    PointList captured;         // in the order of removal
};

class MoveHistory {
  public:
    void BeginRecord(BoardPoint* start);
    void SetRecordEnd(BoardPoint* end);
    void AddCaptured(BoardPoint* p);
    bool IsEmpty() const { return records_.empty(); }
    int Count() const { return static_cast<int>(records_.size()); }
    void PopRecord();
    void ClearHistory() { records_.clear(); }
    // Takes the top record back on the board. side names the side that did not make that move
    // and becomes the side that made it. Every piece written back is lower case.
    void UndoLast(char& side);

    MoveRecord& Top() { return records_.back(); }
    const MoveRecord& Top() const { return records_.back(); }
    // Oldest first; for code that re-points or inspects every record.
    std::vector<MoveRecord>& Records() { return records_; }
    const std::vector<MoveRecord>& Records() const { return records_; }

  private:
    std::vector<MoveRecord> records_;
};
