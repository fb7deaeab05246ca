#include "board/MoveHistory.h"

#include <cassert>
#include <new>

void MoveHistory::BeginRecord(BoardPoint* start) {
    try {
        records_.emplace_back();
    } catch (const std::bad_alloc&) {
        ReportAllocationFailure();
    }
    records_.back().start = start;
}

void MoveHistory::SetRecordEnd(BoardPoint* end) {
    assert(!records_.empty());
    records_.back().end = end;
}

void MoveHistory::AddCaptured(BoardPoint* p) {
    assert(!records_.empty());
    records_.back().captured.Append(p);
}

void MoveHistory::PopRecord() {
    assert(!records_.empty());
    records_.pop_back();
}

void MoveHistory::UndoLast(char& side) {
    if (records_.empty()) return;
    MoveRecord& r = records_.back();
    const char mover = side == 'a' ? 'b' : 'a';
    r.start->content = mover;
    if (r.end != nullptr) r.end->content = kEmpty;
    for (BoardPoint* p : r.captured) p->content = side;
    PopRecord();
    side = mover;
}
