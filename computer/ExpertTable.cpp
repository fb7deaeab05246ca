#include "computer/ExpertTable.h"

#include <cstring>

namespace computer_detail {

TranspositionTable::TranspositionTable()
    : slots_(static_cast<Slot*>(std::calloc(kEntries, sizeof(Slot)))) {
    if (!slots_) throw std::bad_alloc();
}

TranspositionTable& TranspositionTable::OfThisThread() {
    // A thread's own, and its searches' helper threads': the program's threads share nothing
    // but the stop flag, the node count and the result.
    thread_local TranspositionTable table;
    return table;
}

void TranspositionTable::NewSearch(bool keepOld) {
    keepOld_ = keepOld;
    if (++generation_ != kNoGeneration) return;
    // The generations have gone round: every entry is forgotten for good.
    std::memset(static_cast<void*>(slots_.get()), 0, kEntries * sizeof(Slot));
    generation_ = 1;
}

}  // namespace computer_detail
