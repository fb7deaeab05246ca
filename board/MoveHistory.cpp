/*
 * Builds each move's record in steps on top of a stack: BeginRecord opens it, SetRecordEnd,
 * AddCaptured and SetRecordPath fill the top record, and UndoLast or PopRecord remove it. Every
 * filler asserts that a record is open, so BeginRecord must come first.
 */
#include "board/MoveHistory.h"

#include <cassert>
#include <utility>

void MoveHistory::BeginRecord(int startLabel, bool restrictionBefore) {
    MoveRecord record;
    record.start = startLabel;
    record.restrictionBefore = restrictionBefore;
    records_.push_back(std::move(record));
}

void MoveHistory::SetRecordEnd(int endLabel) {
    assert(!records_.empty());
    records_.back().end = endLabel;
}

void MoveHistory::AddCaptured(int label) {
    assert(!records_.empty());
    records_.back().captured.push_back(label);
}

void MoveHistory::SetRecordPath(Side side, std::vector<int> path, MoveNotation notation) {
    assert(!records_.empty());
    records_.back().side = side;
    records_.back().path = std::move(path);
    records_.back().notation = notation;
}

void MoveHistory::SetNotation(int index, MoveNotation notation) {
    assert(index >= 0 && index < Count());
    records_[static_cast<std::size_t>(index)].notation = notation;
}

void MoveHistory::PopRecord() {
    assert(!records_.empty());
    records_.pop_back();
}

const MoveRecord& MoveHistory::Top() const {
    assert(!records_.empty());
    return records_.back();
}

void MoveHistory::UndoLast(Position& position, Side& side) {
    if (records_.empty()) return;
    const MoveRecord& r = records_.back();
    // After a move the turn has passed, so the mover is the other of `side`: after a move by B,
    // side is A.
    const Side mover = Other(side);
    position.Set(position.PointLabelled(r.start), PieceOf(mover));
    // An unfinished record has no end, so only its start is restored.
    if (r.end) position.Set(position.PointLabelled(*r.end), Content::Empty);
    for (int label : r.captured) position.Set(position.PointLabelled(label), PieceOf(side));
    records_.pop_back();
    side = mover;
}
