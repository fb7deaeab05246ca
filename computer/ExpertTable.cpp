#include "computer/ExpertTable.h"

#include <cstring>

namespace computer_detail {

TranspositionTable::TranspositionTable()
    : entries_(static_cast<TableEntry*>(std::calloc(kEntries, sizeof(TableEntry)))) {
    if (!entries_) throw std::bad_alloc();
}

TranspositionTable& TranspositionTable::OfThisThread() {
    // A thread's own: threads share nothing but the stop flag and the result.
    thread_local TranspositionTable table;
    return table;
}

void TranspositionTable::NewSearch() {
    if (++generation_ != 0) return;
    // The generations have gone round: every entry is forgotten for good.
    std::memset(entries_.get(), 0, kEntries * sizeof(TableEntry));
    generation_ = 1;
}

}  // namespace computer_detail
