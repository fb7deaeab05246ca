// The computer's turn: the depth, the opening capture of a full board, the search and the
// choice, the ending when side a cannot move, and playing the confirmed move.

#include <cassert>

#include "board/Match.h"
#include "computer/ComputerPlayer.h"

namespace {

// A board holding every piece of both sides means no capture has been made yet, which is the only
// case where FindMove tries the fixed opening captures.
constexpr int kFullBoard = 2 * kPiecesPerSide;
constexpr const char* kFirstMoveText = "Sélection du premier coup de l'ordinateur";
constexpr const char* kChooseVictimsText = "Sélectionnez les Pions à enlever!";
constexpr const char* kChooseVictimsCaption = "Confirmation";

// The opening captures of side a, all ending on the centre point: the moving piece's label
// and the victims' labels, nearest first.
struct OpeningCapture {
    // The label of the point the moving piece starts from; victimCount says how many of the two
    // victim slots are used, so the unused second slot of the one-victim entry is never read.
    int key;
    int victims[2];
    int victimCount;
};
constexpr OpeningCapture kOpeningCaptures[] = {
    {12, {32, 42}, 2}, {13, {31, 40}, 2}, {14, {30, 38}, 2}, {23, {21, 0}, 1}};
// The order in which the entries are tried.
constexpr int kOpeningPreference[] = {13, 12, 14, 23};
// Only this entry shows the message asking which pieces to remove before the move is built.
constexpr int kAskedOpening = 23;  // a step that could also take by withdrawal

}  // namespace

void ComputerPlayer::WorkerProcedure() {
    trialMoves.ClearHistory();
    const char state = PlayComputerTurn();
    if (!StopRequested()) game.platform.ReportComputerTurn(state);
}

// Returns 'O' when a move was found and 'S' when side a had none; on a stop it returns early,
// before sideToMove changes, and WorkerProcedure then reports nothing.
char ComputerPlayer::PlayComputerTurn() {
    assert(game.sideToMove == 'a');
    char state = 'O';
    if (!FindMove()) {
        if (StopRequested()) return state;
        state = 'S';
        game.sideToMove = 'b';
        // When side a is stuck in a vela match, the vela state is cleared before the next game
        // starts.
        if (game.velaMatch) {
            game.platform.ShowMessage(match_text::kComputerStuckVela, "", Platform::Owner::None);
            game.velaMatch = 0;
            game.velaRestriction = 0;
        } else {
            game.platform.ShowMessage(match_text::kComputerStuckRiatra, "", Platform::Owner::None);
        }
        game.StartNextGame();
    }
    game.sideToMove = 'b';
    return state;
}

bool ComputerPlayer::FindMove() {
    ReleaseTree();
    int a = 0, b = 0;
    Rules::CountPieces(board.root, a, b);
    rules.ClearPath();
    // The depth depends on the pieces left on both sides together and on whether the vela
    // restriction holds.
    depth = static_cast<std::uint8_t>(SearchDepthFor(a + b, game.velaRestriction != 0));
    nodesCreated = 0;

    if (a + b == kFullBoard) {
        game.platform.ShowMessage(kFirstMoveText, "", Platform::Owner::None);
        // The entries are tried in preference order and the first that fits is played without any
        // search; if none fits, the normal search runs.
        for (int key : kOpeningPreference)
            if (PlayOpeningCapture(key)) return true;
    }

    return SearchAndChoose();
}

// Searches from a fresh root with the widest window; it returns false when stopped, or when the
// root got no children because side a has no legal move.
bool ComputerPlayer::SearchAndChoose() {
    ReleaseTree();
    nodesCreated = 0;
    alpha = kLostScore;
    beta = kWonScore;
    singleMove = false;
    CountBoard();
    treeRoot = pool_.NewNode();
    Search(treeRoot, 0);
    if (StopRequested()) {
        ReleaseTree();
        return false;
    }
    game.sideToMove = 'b';
    if (treeRoot->firstChild == nullptr) {
        ReleaseTree();
        return false;
    }
    ChooseMove();
    return true;
}

bool ComputerPlayer::PlayOpeningCapture(int key) {
    const OpeningCapture* entry = nullptr;
    for (const OpeningCapture& e : kOpeningCaptures)
        if (e.key == key) entry = &e;
    // The vela restriction rules out every opening capture.
    if (entry == nullptr || game.velaRestriction) return false;

    // It fits when it is a legal capture that takes exactly the entry's victims.
    BoardPoint* start = board.byIndex[key];
    BoardPoint* centre = board.byIndex[kCentreLabel];
    Direction step = kNoDirection;
    // The victims must lie beyond the centre on the line from start through centre, so the same
    // step is followed past the centre.
    for (Direction d : kStepDirections)
        if (start->Neighbour(d) == centre) step = d;
    if (step == kNoDirection || !start->HoldsSide('a') || !centre->IsEmpty()) return false;
    BoardPoint* p = centre;
    for (int i = 0; i < entry->victimCount; ++i) {
        p = p->Neighbour(step);
        if (p == nullptr || p->index != entry->victims[i] || !p->HoldsSide('b')) return false;
    }
    // A b piece just past the last victim would make the capture take more than the entry lists.
    // For key 23 with victim 21, a b piece on the next point along the step rejects the entry.
    BoardPoint* after = p->Neighbour(step);
    if (after != nullptr && after->HoldsSide('b')) return false;

    if (key == kAskedOpening)
        game.platform.ShowMessage(kChooseVictimsText, kChooseVictimsCaption, Platform::Owner::None);
    treeRoot = pool_.NewNode();
    CandidateNode* move = pool_.NewNode();
    move->parent = treeRoot;
    treeRoot->firstChild = move;
    move->origin = static_cast<std::uint8_t>(key);
    move->destination = kCentreLabel;
    move->victims = static_cast<std::uint8_t>(entry->victimCount);
    // Victims are appended farthest first and the path centre then origin, the reverse of their
    // order in the entry.
    for (int i = entry->victimCount - 1; i >= 0; --i)
        pool_.Append(move->captured, static_cast<std::uint8_t>(entry->victims[i]));
    pool_.Append(move->path, kCentreLabel);
    pool_.Append(move->path, static_cast<std::uint8_t>(key));
    chosen = move;
    WriteMoveLine(move);
    return true;
}

// The tree is released at the end, so chosen is null afterwards and ChosenMove must be read before
// this call.
void ComputerPlayer::ApplyChosenMove() {
    assert(chosen != nullptr);
    if (chosen == nullptr) return;
    BoardPoint* origin = Point(chosen->origin);
    origin->content = kEmpty;
    game.history.BeginRecord(origin);
    chosen->captured.ForEach([this](std::uint8_t label) {
        BoardPoint* p = Point(label);
        p->content = kEmpty;
        game.history.AddCaptured(p);
    });
    BoardPoint* destination = Point(chosen->destination);
    destination->content = 'a';
    game.history.SetRecordEnd(destination);
    ReleaseTree();
}

void ComputerPlayer::ReleaseTree() {
    if (treeRoot != nullptr) DestroyTree(treeRoot);
    treeRoot = nullptr;
    // chosen points into the tree, so it is cleared together with the tree.
    chosen = nullptr;
    newCandidates.Clear();
}

void ComputerPlayer::DestroyTree(CandidateNode* node) {
    for (CandidateNode* c = node->firstChild; c != nullptr;) {
        // The next sibling is saved first because DestroyTree(c) frees c.
        CandidateNode* next = c->nextSibling;
        DestroyTree(c);
        c = next;
    }
    DestroyCandidate(node);
}

ShownMove ComputerPlayer::ChosenMove() const {
    ShownMove shown;
    // When no move has been chosen, an empty ShownMove is returned.
    if (chosen == nullptr) return shown;
    shown.origin = Point(chosen->origin);
    shown.destination = Point(chosen->destination);
    chosen->captured.ForEach([&](std::uint8_t label) { shown.captured.push_back(Point(label)); });
    chosen->path.ForEach([&](std::uint8_t label) { shown.path.push_back(Point(label)); });
    return shown;
}
