#pragma once

// The record of the moves of a game, so that they can be taken back: for each move, where the
// moving piece started, where it ended and which points its captures emptied, most recent on
// top. Points are kept by label, so a record keeps naming the same points when the board is
// turned half round.

#include <optional>
#include <vector>

#include "board/Move.h"
#include "board/Position.h"

struct MoveRecord {
    int start = 0;
    std::optional<int> end;     // none until the move is finished
    std::vector<int> captured;  // in the order of removal
    // The game was played under the Vela restriction before the move, which the move may have
    // lifted: taking the move back puts it back.
    bool restrictionBefore = false;
    // The side that made the move, the points its piece stood on (each once, origin first) and
    // how its log line names them; the path is empty until the move is finished.
    Side side = Side::B;
    std::vector<int> path;
    MoveNotation notation = MoveNotation::Steps;
};

class MoveHistory {
  public:
    void BeginRecord(int startLabel, bool restrictionBefore);
    void SetRecordEnd(int endLabel);
    void AddCaptured(int label);
    void SetRecordPath(Side side, std::vector<int> path, MoveNotation notation);
    // How the log line of the index-th record (oldest first) names its path.
    void SetNotation(int index, MoveNotation notation);
    bool IsEmpty() const { return records_.empty(); }
    int Count() const { return static_cast<int>(records_.size()); }
    void PopRecord();
    void Clear() { records_.clear(); }
    const MoveRecord& Top() const;
    // Oldest first.
    const std::vector<MoveRecord>& Records() const { return records_; }

    // Takes the top record back on the position: its start gets the mover's piece, its end is
    // emptied and every captured point gets a piece of `side`, the side that did not make the
    // move; `side` then becomes the mover. Nothing happens on an empty history.
    void UndoLast(Position& position, Side& side);

  private:
    std::vector<MoveRecord> records_;
};
