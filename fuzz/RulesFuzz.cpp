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
// Turns are played through Turn: the script picks the piece, each step, the victim of a
// choice, and whether a chain is ended by hand, finished where it stands, or abandoned. After
// every operation only the mover's piece has moved, every point emptied held an enemy piece
// and is recorded as captured, an illegal step changes nothing, and marks stand only where the
// turn puts them. In the end every recorded move is taken back with MoveHistory::UndoLast,
// which gives back the starting position, its marks possibly cleared.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "board/Turn.h"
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
    explicit Player(Game& game) : game_(game), turn_(game) {}

    int RecordedMoves() const { return recorded_; }
    bool Over() const { return over_; }

    // What every turn's start must satisfy.
    void CheckTurnStart() {
        const Position& position = game_.position;
        const Movable& movable = turn_.movable();
        CheckMovableAgainstWalk(movable, position, game_.handicap());
        for (Point p : movable) {
            Require(turn_.IsSelectable(p));
            Require(HasLegalStep(game_, p));
        }
        // A piece with room that may not move now is refused.
        if (!movable.IsEmpty() && !movable.plainMoves) {
            const Point p = UnmovablePieceWithRoom(position, movable);
            if (p != kNoPoint) {
                Require(!turn_.IsSelectable(p));
                RequireRefused(p, EmptyNeighbour(position, p));
            }
        }
    }

    // One person's turn, its choices read from the script.
    void PlayTurn(Script& script) {
        Position& position = game_.position;
        if (turn_.movable().IsEmpty()) {
            // The game is over as the match says; the side to move is kept for the undo.
            const Side side = position.sideToMove;
            Require(turn_.CheckNoMoves().has_value());
            position.sideToMove = side;
            over_ = true;
            return;
        }
        const Position turnStart = position;
        const int recordsBefore = game_.history.Count();
        const Movable& movable = turn_.movable();
        Point c = movable.pieces[static_cast<std::size_t>(script.Next() %
                                                          static_cast<unsigned>(movable.count))];
        for (int step = 0; step < kMaxStepsPerTurn; ++step) {
            const Steps legal = LegalSteps(game_, c);
            Require(legal.count > 0);
            RequireIllegalStepsRefused(c, legal);
            const Direction d =
                legal.directions[script.Next() % static_cast<unsigned>(legal.count)];
            const Point n = Neighbour(c, d);
            const Position before = position;
            const Side side = position.sideToMove;
            const bool restricted = game_.velaRestriction;
            const bool plainMoves = turn_.movable().plainMoves;
            const std::size_t capturedBefore =
                turn_.InProgress() ? game_.history.Top().captured.size() : 0;

            StepResult r = turn_.Step(c, n);
            Require(r.outcome != StepOutcome::Illegal);
            int taken =
                CheckStepChanges(before, position, side, c, n, game_.history, capturedBefore);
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
                Require(turn_.ChooseVictim(n).outcome == StepOutcome::Illegal);
                Require(position == waiting);
                r = turn_.ChooseVictim((action & kVictimBit) ? r.withdrawalVictim
                                                             : r.approachVictim);
                Require(r.outcome != StepOutcome::Illegal &&
                        r.outcome != StepOutcome::ChooseVictim);
                taken =
                    CheckStepChanges(before, position, side, c, n, game_.history, capturedBefore);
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
                    // Completed so that it can be taken back.
                    game_.history.SetRecordEnd(position.LabelAt(n));
                    ++recorded_;
                    over_ = true;
                    return;
                case StepOutcome::TurnOver:
                    Require(r.move.side == side && position.sideToMove == Other(side));
                    Require(!r.move.path.empty() && r.move.path.back() == position.LabelAt(n));
                    Require(r.move.captured == game_.history.Top().captured);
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
        const Position before = game_.position;
        Require(turn_.Step(from, to).outcome == StepOutcome::Illegal);
        Require(game_.position == before);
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
        if (!turn_.InProgress()) return;
        const Point other = OtherPieceWithRoom(game_.position, c);
        if (other != kNoPoint) RequireRefused(other, EmptyNeighbour(game_.position, other));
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
        Position& position = game_.position;
        const Side mover = position.sideToMove;
        switch (action) {
            case kEndChain: {
                const FinishedMove move = turn_.EndChain();
                Require(move.side == mover && position.sideToMove == Other(mover));
                CheckTurnPieces(position, mover, kNoPoint, nullptr);
                ++recorded_;
                return true;
            }
            case kFinishAndPass:
                turn_.FinishHere();
                Require(position.sideToMove == mover);
                CheckTurnPieces(position, mover, kNoPoint, nullptr);
                turn_.Pass();
                ++recorded_;
                return true;
            case kFinishAndTakeBack: {
                turn_.FinishHere();
                Side notMover = Other(mover);
                game_.history.UndoLast(position, notMover);
                Require(notMover == mover);
                Require(game_.history.Count() == recordsBefore);
                RequireRestored(position, turnStart);
                turn_.Begin();
                return true;
            }
            case kAbandon:
                turn_.Abandon();
                Require(game_.history.Count() == recordsBefore);
                RequireRestored(position, turnStart);
                turn_.Begin();
                return true;
            default:
                return false;
        }
    }

    Game& game_;
    Turn turn_;
    int recorded_ = 0;
    bool over_ = false;
};

Game DecodeGame(const std::uint8_t* data) {
    Game game;
    const std::uint8_t flags = data[1];
    if (flags & kTurned) game.position.RotateHalfTurn();
    game.position.sideToMove = (data[0] & 1) ? Side::A : Side::B;
    game.match.velaMatch = (flags & kVelaMatch) != 0;
    game.velaRestriction = (flags & kVelaRestriction) != 0;
    game.match.velaSide = (flags & kVelaSideNone) ? std::nullopt
                          : (flags & kVelaSideB)  ? std::optional<Side>(Side::B)
                                                  : std::optional<Side>(Side::A);
    for (Point p = 0; p < kPointCount; ++p) {
        const std::uint8_t byte = data[kHeaderBytes + static_cast<std::size_t>(p)];
        const std::optional<Content> letter = ContentFromLetter(static_cast<char>(byte));
        game.position.Set(p, letter ? *letter : kContents[byte % std::size(kContents)]);
    }
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kPositionBytes) return 0;
    Game game = DecodeGame(data);
    const Position start = game.position;
    Turn(game).Begin();

    Player player(game);
    Script script(data + kPositionBytes, size - kPositionBytes);
    player.CheckTurnStart();
    // The computer's enumeration is checked on the input's own position, for one input in
    // kCandidateCheckEvery (by the sum of its position's bytes): it costs more than all the
    // rest, and every position reached is also the first of some input.
    if (std::accumulate(data, data + kPositionBytes, 0u) % kCandidateCheckEvery == 0)
        CheckCandidates(game);
    for (int turn = 0; turn < kMaxTurns && !script.Done() && !player.Over(); ++turn) {
        player.PlayTurn(script);
        if (!player.Over()) player.CheckTurnStart();
    }
    Require(game.history.Count() == player.RecordedMoves());

    while (!game.history.IsEmpty()) game.history.UndoLast(game.position, game.position.sideToMove);
    RequireRestored(game.position, start);
    Require(game.position.IsTurned() == start.IsTurned());
    return 0;
}
