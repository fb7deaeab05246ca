#pragma once

// The nodes of the computer's search tree and the pool they live in. Points are kept as their
// places (one byte) on the search's own copy of the position; they become labels only when a
// result leaves the search.

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace previous_engine {

constexpr std::uint8_t kNoPlace = 0xFF;

// Places beyond a list's first few, in pooled links.
struct PlaceLink {
    static constexpr int kPlaces = 8;
    PlaceLink* next = nullptr;
    std::uint8_t places[kPlaces] = {};
};

// An ordered list of places, appended at the end (through the pool). The first few places sit
// in the list itself, so most lists never need a link.
class PlaceList {
  public:
    static constexpr int kInline = 7;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    std::uint8_t At(int i) const {
        assert(i >= 0 && i < count_);
        if (i < kInline) return first_[i];
        i -= kInline;
        const PlaceLink* link = more_;
        for (; i >= PlaceLink::kPlaces; i -= PlaceLink::kPlaces) link = link->next;
        return link->places[i];
    }
    // Calls f(place) in list order.
    template <typename F>
    void ForEach(F&& f) const {
        const int inlineCount = count_ < kInline ? count_ : kInline;
        for (int i = 0; i < inlineCount; ++i) f(first_[i]);
        int left = count_ - inlineCount;
        for (const PlaceLink* link = more_; left > 0; link = link->next) {
            const int n = left < PlaceLink::kPlaces ? left : PlaceLink::kPlaces;
            for (int i = 0; i < n; ++i) f(link->places[i]);
            left -= n;
        }
    }

  private:
    friend class CandidatePool;
    std::uint8_t count_ = 0;
    std::uint8_t first_[kInline] = {};
    PlaceLink* more_ = nullptr;
};

// One candidate move. The root of a search has no move (origin and destination kNoPlace).
struct CandidateNode {
    CandidateNode* parent = nullptr;
    CandidateNode* firstChild = nullptr;
    CandidateNode* nextSibling = nullptr;
    std::int32_t score = 0;
    std::uint8_t origin = kNoPlace;
    std::uint8_t destination = kNoPlace;
    // The number of points the move empties.
    std::uint8_t victims = 0;
    // Every point the move empties: the latest step's victims first, farthest first within a
    // step. Left empty in the leaves of a search, which are scored but never played.
    PlaceList captured;
    // For a capture candidate of the root only: the chain, destination first, origin last.
    PlaceList path;
};

// Fixed-size blocks handed out from chunks and taken back on a free stack, so that a search
// makes no heap call per node once the pool has grown to the tree's peak.
template <typename T>
class BlockPool {
  public:
    T* New() {
        ++live_;
        if (!free_.empty()) {
            T* block = free_.back();
            free_.pop_back();
            *block = T{};
            return block;
        }
        if (used_ == kChunkSize || chunks_.empty()) {
            chunks_.push_back(std::make_unique<T[]>(kChunkSize));
            used_ = 0;
        }
        return &chunks_.back()[used_++];
    }
    void Delete(T* block) {
        assert(live_ > 0);
        --live_;
        free_.push_back(block);
    }
    long Live() const { return live_; }

  private:
    static constexpr int kChunkSize = 4096;
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> free_;
    int used_ = 0;
    long live_ = 0;
};

// Owns every node of the tree and every link of the nodes' lists.
class CandidatePool {
  public:
    CandidateNode* NewNode() { return nodes_.New(); }
    // Frees the links of both lists, then the node.
    void DeleteNode(CandidateNode* node) {
        DeleteLinks(node->captured);
        DeleteLinks(node->path);
        nodes_.Delete(node);
    }
    void Append(PlaceList& list, std::uint8_t place) {
        assert(list.count_ < 255);
        const int i = list.count_++;
        if (i < PlaceList::kInline) {
            list.first_[i] = place;
            return;
        }
        int slot = i - PlaceList::kInline;
        PlaceLink** link = &list.more_;
        for (; slot >= PlaceLink::kPlaces; slot -= PlaceLink::kPlaces) link = &(*link)->next;
        if (slot == 0) *link = links_.New();
        (*link)->places[slot] = place;
    }
    long LiveNodes() const { return nodes_.Live(); }
    long LiveLinks() const { return links_.Live(); }

  private:
    void DeleteLinks(PlaceList& list) {
        for (PlaceLink* link = list.more_; link != nullptr;) {
            PlaceLink* next = link->next;
            links_.Delete(link);
            link = next;
        }
        list.more_ = nullptr;
        list.count_ = 0;
    }

    BlockPool<CandidateNode> nodes_;
    BlockPool<PlaceLink> links_;
};

}  // namespace previous_engine
