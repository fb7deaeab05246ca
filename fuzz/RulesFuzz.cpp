// Fuzz target for the rules and the computer's enumeration on arbitrary positions.
//
// Input: byte 0 the side to move ('a' for an odd byte, 'b' for an even one); byte 1 the match
// flags (bit 0 velaMatch, bit 1 velaRestriction, bit 2 velaSide 'b' rather than 'a', bit 3
// velaSide 'V', bit 6 the board turned half round); bytes 2 to 46 the contents of the points
// by place ('a', 'b', 'A', 'B' and 'V' stand for themselves, any other byte picks one of
// them); the rest is a script of choices for a person's turns.
//
// On every position reached:
// - the movable pieces, plainMoves and singleCapturer agree with a plain walk of the board;
// - the computer's expansion leaves the board as it found it (up to letter case), and each of
//   its candidates moves an own piece, captures only enemy pieces, and is taken back;
// - every movable piece may be picked up and has a legal first step.
// The script then plays a person's turns with the step operations, recording them in the
// history; taking every turn back with UndoLast restores the position exactly (pieces written
// back in lower case).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "computer/ComputerPlayer.h"
#include "session/GameSession.h"

namespace {

constexpr std::size_t kHeaderBytes = 2;
constexpr std::size_t kPositionBytes = kHeaderBytes + kPointCount;
constexpr int kMaxTurns = 12;
constexpr int kMaxStepsPerTurn = 24;
// Above this many moves at the root, the two-ply count is skipped to keep runs short.
constexpr int kDeepCountLimit = 64;
constexpr char kContents[5] = {'a', 'b', 'A', 'B', kEmpty};

enum HeaderFlag : std::uint8_t {
    kVelaMatch = 1,
    kVelaRestriction = 2,
    kVelaSideB = 4,
    kVelaSideNone = 8,
    kTurned = 64,
};

void Require(bool condition) {
    if (!condition) std::abort();
}

// A platform that says nothing; a failed allocation is a finding.
class FuzzPlatform : public SilentPlatform {
  public:
    [[noreturn]] void ExitOnAllocationFailure() override { std::abort(); }
};

struct World {
    FuzzPlatform platform;
    Board board;
    GameSession game{board, platform};
    ComputerPlayer player{game};
    bool turned = false;

    World() { board.Build(); }
};

class Script {
  public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return size_ == 0; }
    unsigned Next() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

using Contents = std::array<char, kPointCount>;

Contents ContentsByLabel(const Board& board) {
    Contents contents{};
    for (int k = 0; k < kPointCount; ++k) contents[k] = board.byIndex[k]->content;
    return contents;
}

bool SameUpToCase(const Contents& a, const Contents& b) {
    for (int k = 0; k < kPointCount; ++k)
        if (Lower(a[k]) != Lower(b[k]) || (a[k] == kEmpty) != (b[k] == kEmpty)) return false;
    return true;
}

int PiecesOf(Board& board, char side) {
    int a = 0, b = 0;
    Rules::CountPieces(board.root, a, b);
    return Upper(side) == 'A' ? a : b;
}

// The movable pieces as the rules describe them, walked point by point.
struct MovableReference {
    std::vector<BoardPoint*> movable;
    bool plainMoves = false;
    bool singleCapturer = false;
};

MovableReference ReferenceMovable(Board& board, const SessionState& game) {
    MovableReference ref;
    const char own = Upper(game.sideToMove);
    auto isOwn = [own](const BoardPoint* p) { return !p->IsEmpty() && Upper(p->content) == own; };
    const bool restriction = game.velaRestriction != 0;
    const bool velaSideToMove = own == Upper(game.velaSide);
    if (!restriction || velaSideToMove) {
        Board::ForEachByPlace(board.root, [&](BoardPoint* x) {
            for (Direction axis : kScanAxes) {
                BoardPoint* y = x->Neighbour(axis);
                BoardPoint* z = y != nullptr ? y->Neighbour(axis) : nullptr;
                if (z == nullptr) continue;
                int owns = 0, empties = 0;
                for (const BoardPoint* p : {x, y, z}) {
                    owns += isOwn(p);
                    empties += p->IsEmpty();
                }
                if (owns % 2 == 1 && empties % 2 == 1 && (isOwn(y) || y->IsEmpty()))
                    ref.movable.push_back(isOwn(x) ? x : isOwn(y) ? y : z);
            }
        });
    }
    if (!ref.movable.empty()) {
        ref.singleCapturer = true;
        for (const BoardPoint* p : ref.movable)
            if (p->index != ref.movable[0]->index) ref.singleCapturer = false;
    }
    const bool plain =
        restriction ? !velaSideToMove && PiecesOf(board, own) > 5 : ref.movable.empty();
    if (plain) {
        ref.plainMoves = true;
        Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
            if (!isOwn(p)) return;
            for (Direction d : kStepDirections) {
                const BoardPoint* n = p->Neighbour(d);
                if (n != nullptr && n->IsEmpty()) {
                    ref.movable.push_back(p);
                    return;
                }
            }
        });
    }
    return ref;
}

void CheckMovable(World& w) {
    Rules& rules = w.game.rules;
    const Contents before = ContentsByLabel(w.board);
    rules.ComputeMovable();
    Require(ContentsByLabel(w.board) == before);
    const MovableReference ref = ReferenceMovable(w.board, w.game);
    Require(rules.movable.Items() == ref.movable);
    Require(rules.plainMoves == ref.plainMoves);
    Require(rules.singleCapturer == ref.singleCapturer);
}

bool IsNeighbour(const BoardPoint* p, const BoardPoint* q) {
    for (Direction d : kStepDirections)
        if (p->Neighbour(d) == q) return true;
    return false;
}

// One candidate of the root: a move of an own piece that takes only enemy pieces, played and
// taken back.
void CheckCandidate(World& w, const CandidateNode* c, const Contents& before, bool oneCapture) {
    ComputerPlayer& player = w.player;
    const char side = w.game.sideToMove;
    BoardPoint* origin = player.Point(c->origin);
    BoardPoint* destination = player.Point(c->destination);
    Require(origin->HoldsSide(side));
    Require(destination != origin);
    if (w.game.rules.plainMoves) {
        Require(c->captured.IsEmpty() && c->victims == 0);
        Require(destination->IsEmpty() && IsNeighbour(origin, destination));
    } else {
        Require(!c->captured.IsEmpty() && c->victims == c->captured.Count());
        Require(c->path.Count() >= 2);
        Require(c->path.At(0) == c->destination && c->path.At(c->path.Count() - 1) == c->origin);
        if (oneCapture) Require(c->captured.Count() == 1 && c->path.Count() == 2);
        std::uint64_t seen = 0;
        c->captured.ForEach([&](std::uint8_t label) {
            const BoardPoint* p = player.Point(label);
            Require(!p->IsEmpty() && !p->HoldsSide(side));
            Require((seen & (std::uint64_t{1} << label)) == 0);
            seen |= std::uint64_t{1} << label;
        });
    }
    const int own = PiecesOf(w.board, side);
    const int enemy = PiecesOf(w.board, OtherSide(side));
    player.PlayCandidate(c, side);
    Require(destination->content == side);
    Require(PiecesOf(w.board, side) == own);
    Require(PiecesOf(w.board, OtherSide(side)) == enemy - c->captured.Count());
    player.TakeBackCandidate(c, side);
    Require(SameUpToCase(ContentsByLabel(w.board), before));
}

void CheckExpansion(World& w, bool countTwoPlies) {
    ComputerPlayer& player = w.player;
    SessionState& game = w.game;
    const Contents before = ContentsByLabel(w.board);
    const char side = game.sideToMove;
    const bool oneCapture =
        game.velaMatch && game.velaRestriction && Upper(side) == Upper(game.velaSide);

    CandidateNode* root = player.ExpandRoot();
    Require(SameUpToCase(ContentsByLabel(w.board), before));
    Require(player.trialMoves.IsEmpty());
    Require(game.sideToMove == side);
    int children = 0;
    for (const CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling) {
        Require(c->parent == root);
        CheckCandidate(w, c, before, oneCapture);
        ++children;
    }
    player.ReleaseTree();
    Require(player.LiveNodes() == 0 && player.LiveLinks() == 0);

    // The leaves' scoring path: the same moves, scored, without chain paths.
    player.CountBoard();
    w.game.rules.ClearPath();
    w.game.rules.ComputeMovable();
    if (w.game.rules.plainMoves)
        player.ExpandPlainMoves(w.game.rules.movable, true, 1);
    else
        player.ExpandCaptures(w.game.rules.movable, true, 1);
    Require(SameUpToCase(ContentsByLabel(w.board), before));
    Require(player.trialMoves.IsEmpty());
    const bool bothSides = PiecesOf(w.board, 'a') > 0 && PiecesOf(w.board, 'b') > 0;
    if (bothSides) Require(player.newCandidates.count == children);
    player.DestroySiblings(player.newCandidates.head);
    player.newCandidates.Clear();
    Require(player.LiveNodes() == 0 && player.LiveLinks() == 0);

    if (countTwoPlies && children <= kDeepCountLimit) {
        const std::vector<std::uint64_t> counts = player.CountTree(2);
        Require(counts[0] == static_cast<std::uint64_t>(children));
        Require(SameUpToCase(ContentsByLabel(w.board), before));
        Require(game.sideToMove == side);
        Require(player.LiveNodes() == 0 && player.LiveLinks() == 0);
    }
}

// One turn of a person, its choices read from the script. False when the side to move has no
// movable piece.
bool PlayPersonTurn(World& w, Script& script) {
    GameSession& game = w.game;
    Rules& rules = game.rules;
    const bool restriction = game.velaRestriction != 0;
    rules.ClearPath();
    rules.ComputeMovable();
    if (rules.movable.IsEmpty()) return false;
    for (BoardPoint* p : rules.movable) Require(rules.IsSelectable(p, restriction, game.velaSide));

    const char side = game.sideToMove;
    BoardPoint* c = rules.movable[script.Next() % rules.movable.Count()];
    c->Mark();
    game.history.BeginRecord(c);
    for (int step = 0; step < kMaxStepsPerTurn; ++step) {
        std::vector<Direction> legal;
        for (Direction d : kStepDirections)
            if (rules.CanStep(c, d, restriction, game.velaSide)) legal.push_back(d);
        // Every movable piece has a first step; the chain goes on only while one is left.
        Require(!legal.empty());
        const Direction d = legal[script.Next() % legal.size()];
        const int enemies = PiecesOf(w.board, OtherSide(side));

        BoardPoint* n = c->Neighbour(d);
        rules.PushPath(c);
        c->content = kEmpty;
        n->content = Upper(side);
        rules.PushPath(n);
        if (!rules.plainMoves && rules.ApplyCaptures(n, d, restriction)) {
            BoardPoint* approach = n->Neighbour(d);
            BoardPoint* withdrawal = c->Neighbour(Opposite(d));
            Require(approach->content == Upper(OtherSide(side)));
            Require(withdrawal->content == Upper(OtherSide(side)));
            const bool byApproach = script.Next() % 2 == 0;
            (byApproach ? withdrawal : approach)->Unmark();
            rules.CaptureLine(game.history, byApproach ? d : Opposite(d),
                              byApproach ? approach : withdrawal, restriction);
        }
        const int taken = enemies - PiecesOf(w.board, OtherSide(side));
        if (rules.plainMoves)
            Require(taken == 0);
        else
            Require(taken >= 1 && (!restriction || taken == 1));
        Require(PiecesOf(w.board, side) > 0);
        c = n;

        const bool over = rules.IsChainOver(c, restriction, game.velaSide);
        // A zero choice ends the chain by hand.
        if (over || rules.turnEnds || script.Next() % 4 == 0) break;
    }
    game.history.SetRecordEnd(c);
    c->Unmark();
    game.sideToMove = OtherSide(side);
    return true;
}

void SetUp(World& w, const std::uint8_t* data) {
    GameSession& game = w.game;
    game.history.ClearHistory();
    const bool turned = (data[1] & kTurned) != 0;
    if (turned != w.turned) {
        w.board.RotateHalfTurn(game.history);
        w.turned = turned;
    }
    game.sideToMove = (data[0] & 1) ? 'a' : 'b';
    game.velaMatch = (data[1] & kVelaMatch) ? 1 : 0;
    game.velaRestriction = (data[1] & kVelaRestriction) ? 1 : 0;
    game.velaSide = (data[1] & kVelaSideNone) ? 'V' : (data[1] & kVelaSideB) ? 'b' : 'a';
    std::size_t i = kHeaderBytes;
    Board::ForEachByPlace(w.board.root, [&](BoardPoint* p) {
        const char byte = static_cast<char>(data[i++]);
        bool letter = false;
        for (char c : kContents) letter = letter || byte == c;
        p->content = letter ? byte : kContents[data[i - 1] % 5];
    });
    game.rules.ClearPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* const world = new World;
    World& w = *world;
    if (size < kPositionBytes) return 0;
    SetUp(w, data);
    const Contents start = ContentsByLabel(w.board);
    const char startSide = w.game.sideToMove;

    CheckMovable(w);
    CheckExpansion(w, true);

    Script script(data + kPositionBytes, size - kPositionBytes);
    int turns = 0;
    while (turns < kMaxTurns && !script.Done()) {
        if (!PlayPersonTurn(w, script)) break;
        ++turns;
        CheckMovable(w);
        CheckExpansion(w, false);
    }
    Require(w.game.history.Count() == turns);

    while (!w.game.history.IsEmpty()) w.game.history.UndoLast(w.game.sideToMove);
    Require(w.game.sideToMove == startSide);
    const Contents end = ContentsByLabel(w.board);
    for (int k = 0; k < kPointCount; ++k)
        Require(end[k] == start[k] || (start[k] != kEmpty && end[k] == Lower(start[k])));
    return 0;
}
