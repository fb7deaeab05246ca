// Fuzz target for the board core on arbitrary positions, driven directly: no session, no
// files.
//
// Input: byte 0 the side to move (a for an odd byte, b for an even one); byte 1 the match
// flags (bit 0 the match is in its Vela phase, bit 1 the game is under the Vela restriction,
// bit 2 the Vela side is b rather than a, bit 3 there is no Vela side, bit 6 the board is
// turned half round); bytes 2 to 46 the contents by place ('a', 'b' and 'V' stand for
// themselves, any other byte picks one of them); the rest is a script of choices for a
// person's turns, one byte per choice.
//
// At the start of every turn: the movable pieces and the turn's flags agree with a plain walk
// of the board, every movable piece may be picked up and has a legal first step. On the
// input's position, every root candidate of the computer moves a movable piece of the side to
// move to an empty point (or one its chain emptied) and takes only enemy pieces.
// Turns are played through Play: the script picks the piece, each step, the victim of a
// choice, and whether a chain is ended by hand, finished where it stands, or abandoned. After
// every operation only the mover's piece has moved, every point emptied held an enemy piece
// and is recorded as captured, an illegal step changes nothing, and marks stand only where the
// turn puts them. In the end every recorded move is taken back with MoveHistory::UndoLast on a
// copy of the position, which gives back the starting position, its marks possibly cleared.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "board/Play.h"
#include "fuzz/RulesFuzzChecks.h"

namespace {

constexpr std::size_t kHeaderBytes = 2;
constexpr std::size_t kPositionBytes = kHeaderBytes + kPointCount;
constexpr int kMaxTurns = 4;
constexpr unsigned kCandidateCheckEvery = 8;
constexpr int kMaxStepsPerTurn = 24;
constexpr Content kContents[3] = {Content::A, Content::B, Content::Empty};

enum HeaderFlag : std::uint8_t {
    kVelaMatch = 1,
    kVelaRestriction = 2,
    kVelaSideB = 4,
    kVelaSideNone = 8,
    kTurned = 64,
};

// What a person does while a chain is open or a choice waits, from one script byte: the low
// bits pick an action, anything else goes on (a bit above them picks the victim).
enum ChainAction : unsigned {
    kEndChain = 0,
    kFinishAndPass = 1,
    kFinishAndTakeBack = 2,
    kAbandon = 3,
};
constexpr unsigned kActionMask = 15;
constexpr unsigned kVictimBit = 16;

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

class Player {
  public:
    explicit Player(Play& play) : play_(play) {}

    int RecordedMoves() const { return recorded_; }
    bool Over() const { return over_; }

    // What every turn's start must satisfy.
    void CheckTurnStart() {
        const Position& position = play_.position();
        const Movable& movable = play_.turn().movable;
        CheckMovableAgainstWalk(movable, position, play_.handicap());
        for (Point p : movable) {
            Require(play_.IsSelectable(p));
            Require(HasLegalStep(play_.game(), p));
        }
        // A piece with room that may not move now is refused.
        if (!movable.IsEmpty() && !movable.plainMoves) {
            const Point p = UnmovablePieceWithRoom(position, movable);
            if (p != kNoPoint) {
                Require(!play_.IsSelectable(p));
                RequireRefused(p, EmptyNeighbour(position, p));
            }
        }
    }

    // One person's turn, its choices read from the script.
    void PlayTurn(Script& script) {
        const Position& position = play_.position();
        if (play_.turn().movable.IsEmpty()) {
            // The game is over as the match says; ended on a copy, so that the side to move is
            // kept for the undo.
            Play ended = play_;
            Require(ended.CheckNoMoves().has_value());
            over_ = true;
            return;
        }
        const Position turnStart = position;
        const int recordsBefore = play_.history().Count();
        const Movable& movable = play_.turn().movable;
        Point c = movable.pieces[static_cast<std::size_t>(script.Next() %
                                                          static_cast<unsigned>(movable.count))];
        for (int step = 0; step < kMaxStepsPerTurn; ++step) {
            const Steps legal = LegalSteps(play_.game(), c);
            Require(legal.count > 0);
            RequireIllegalStepsRefused(c, legal);
            const Direction d =
                legal.directions[script.Next() % static_cast<unsigned>(legal.count)];
            const Point n = Neighbour(c, d);
            const Position before = position;
            const Side side = position.sideToMove;
            const bool restricted = play_.handicap().restriction;
            const bool plainMoves = play_.turn().movable.plainMoves;
            const std::size_t capturedBefore =
                play_.TurnInProgress() ? play_.history().Top().captured.size() : 0;

            StepResult r = play_.Step(c, n);
            Require(r.outcome != StepOutcome::Illegal);
            int taken =
                CheckStepChanges(before, position, side, c, n, play_.history(), capturedBefore);
            if (r.outcome == StepOutcome::ChooseVictim) {
                Require(taken == 0 && !plainMoves);
                Require(r.approachVictim == Neighbour(n, d) &&
                        r.withdrawalVictim == Neighbour(c, Opposite(d)));
                Require(position.IsEnemy(r.approachVictim) && position.IsEnemy(r.withdrawalVictim));
                CheckTurnPieces(position, side, n, &r);
                const unsigned action = script.Next();
                if (EndedInChoice(action & kActionMask, turnStart, recordsBefore)) return;
                // Only a candidate may be chosen.
                const Position waiting = position;
                Require(play_.ChooseVictim(n).outcome == StepOutcome::Illegal);
                Require(position == waiting);
                r = play_.ChooseVictim((action & kVictimBit) ? r.withdrawalVictim
                                                             : r.approachVictim);
                Require(r.outcome != StepOutcome::Illegal &&
                        r.outcome != StepOutcome::ChooseVictim);
                taken =
                    CheckStepChanges(before, position, side, c, n, play_.history(), capturedBefore);
            }
            // A plain step ends the turn, or the game when the other side had no piece.
            if (plainMoves)
                Require(taken == 0 && r.outcome != StepOutcome::ChainGoesOn);
            else
                Require(taken >= 1 && (!restricted || taken == 1));

            switch (r.outcome) {
                case StepOutcome::GameOver:
                    Require(position.CountPieces().Of(Other(side)) == 0);
                    CheckTurnPieces(position, side, n, nullptr);
                    // Completed, so that it can be taken back.
                    Require(play_.history().Top().end == position.LabelAt(n));
                    ++recorded_;
                    over_ = true;
                    return;
                case StepOutcome::TurnOver:
                    Require(r.move.side == side && position.sideToMove == Other(side));
                    Require(!r.move.path.empty() && r.move.path.back() == position.LabelAt(n));
                    Require(r.move.captured == play_.history().Top().captured);
                    Require(position.At(n) == PieceOf(side));
                    CheckTurnPieces(position, side, kNoPoint, nullptr);
                    ++recorded_;
                    return;
                case StepOutcome::ChainGoesOn:
                    CheckTurnPieces(position, side, n, nullptr);
                    if (EndedInChain(script.Next() & kActionMask, turnStart, recordsBefore)) return;
                    c = n;
                    break;
                default:
                    Require(false);
            }
        }
        // A chain longer than the script allows for is ended by hand.
        Require(EndedInChain(kEndChain, turnStart, recordsBefore));
    }

  private:
    // A step in a direction that is not legal, or by another piece, changes nothing.
    // A step that changes nothing.
    void RequireRefused(Point from, Point to) {
        const Position before = play_.position();
        Require(play_.Step(from, to).outcome == StepOutcome::Illegal);
        Require(play_.position() == before);
    }

    // A step of the moving piece in a direction that is not legal, and, once the chain is
    // open, a step of another piece, change nothing.
    void RequireIllegalStepsRefused(Point c, const Steps& legal) {
        for (Direction d : kStepDirections) {
            const Point n = Neighbour(c, d);
            if (n == kNoPoint || legal.Contains(d)) continue;
            RequireRefused(c, n);
            break;
        }
        if (!play_.TurnInProgress()) return;
        const Point other = OtherPieceWithRoom(play_.position(), c);
        if (other != kNoPoint) RequireRefused(other, EmptyNeighbour(play_.position(), other));
    }

    // The actions that stop a waiting choice; false for a choice to be made.
    bool EndedInChoice(unsigned action, const Position& turnStart, int recordsBefore) {
        switch (action) {
            case kFinishAndPass:
            case kFinishAndTakeBack:
            case kAbandon:
                return EndedInChain(action, turnStart, recordsBefore);
            default:
                return false;
        }
    }

    // The actions that end an open chain; false for a chain that goes on.
    bool EndedInChain(unsigned action, const Position& turnStart, int recordsBefore) {
        const Position& position = play_.position();
        const Side mover = position.sideToMove;
        switch (action) {
            case kEndChain:
            case kFinishAndPass: {
                // While a choice waits, ending the chain gives the choice up.
                const Move move = play_.EndChain();
                Require(move.side == mover && position.sideToMove == Other(mover));
                Require(!play_.TurnInProgress() && !play_.turn().choosing);
                CheckTurnPieces(position, mover, kNoPoint, nullptr);
                ++recorded_;
                return true;
            }
            case kFinishAndTakeBack:
                play_.Undo(1);
                Require(position.sideToMove == mover);
                Require(play_.history().Count() == recordsBefore);
                RequireRestored(position, turnStart);
                return true;
            case kAbandon:
                play_.AbandonTurn();
                Require(play_.history().Count() == recordsBefore);
                RequireRestored(position, turnStart);
                return true;
            default:
                return false;
        }
    }

    Play& play_;
    int recorded_ = 0;
    bool over_ = false;
};

// The input's position and match, its side to move's turn begun.
void DecodeGame(const std::uint8_t* data, Play& play) {
    const std::uint8_t flags = data[1];
    Position position;
    if (flags & kTurned) position.RotateHalfTurn();
    position.sideToMove = (data[0] & 1) ? Side::A : Side::B;
    Match match;
    match.velaMatch = (flags & kVelaMatch) != 0;
    match.velaSide = (flags & kVelaSideNone) ? std::nullopt
                     : (flags & kVelaSideB)  ? std::optional<Side>(Side::B)
                                             : std::optional<Side>(Side::A);
    for (Point p = 0; p < kPointCount; ++p) {
        const std::uint8_t byte = data[kHeaderBytes + static_cast<std::size_t>(p)];
        const std::optional<Content> letter = ContentFromLetter(static_cast<char>(byte));
        position.Set(p, letter ? *letter : kContents[byte % std::size(kContents)]);
    }
    play.SetMatch(match, (flags & kVelaRestriction) != 0);
    play.SetPosition(position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kPositionBytes) return 0;
    Play play;
    DecodeGame(data, play);
    const Position start = play.position();

    Player player(play);
    Script script(data + kPositionBytes, size - kPositionBytes);
    player.CheckTurnStart();
    // The computer's enumeration is checked on the input's own position, for one input in
    // kCandidateCheckEvery (by the sum of its position's bytes): it costs more than all the
    // rest, and every position reached is also the first of some input.
    if (std::accumulate(data, data + kPositionBytes, 0u) % kCandidateCheckEvery == 0)
        CheckCandidates(play.game());
    for (int turn = 0; turn < kMaxTurns && !script.Done() && !player.Over(); ++turn) {
        player.PlayTurn(script);
        if (!player.Over()) player.CheckTurnStart();
    }
    Require(play.history().Count() == player.RecordedMoves());

    Position position = play.position();
    MoveHistory history = play.history();
    while (!history.IsEmpty()) history.UndoLast(position, position.sideToMove);
    RequireRestored(position, start);
    Require(position.IsTurned() == start.IsTurned());
    return 0;
}
