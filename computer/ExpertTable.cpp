#include "computer/ExpertTable.h"

namespace computer_detail {

TranspositionTable& TranspositionTable::OfThisThread() {
    // A thread's own: threads share nothing but the stop flag and the result.
    thread_local TranspositionTable table;
    return table;
}

void TranspositionTable::NewSearch() {
    if (++generation_ != 0) return;
    // The generations have gone round: every entry is forgotten for good.
    for (std::size_t i = 0; i < kEntries; ++i) entries_[i] = TableEntry{};
    generation_ = 1;
}

}  // namespace computer_detail
