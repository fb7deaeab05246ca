/*
 * Plays one side's turn on a Game's position, turn state, history and match. Begin finds the
 * movable pieces, and Step and ChooseVictim move the picked piece and remove captured lines. After
 * a capture, the code checks both for the game's end and for the chain's end. FinishTurn writes a
 * finished turn into the history, and Pass gives the move to the other side and begins its turn.
 * Whole moves given by labels can be applied at once. PlaysStepByStep checks, on copies, that a
 * recorded path replays step by step to the same pieces.
 */
#include "board/Turn.h"

#include <cassert>

namespace {
// Ending a chain by hand, or cutting a turn short, gives no count to lift the handicap by.
constexpr PieceCounts kNoFreshCount{kPiecesPerSide, kPiecesPerSide};
}  // namespace

// Resets the turn state. The movable list it computes is what the first step is tested against, so
// it runs again for each new side to move.
void Turn::Begin() {
    TurnState& t = game_.turn_;
    t.path.Clear();
    t.moving = kNoPoint;
    t.choosing = false;
    t.approachVictim = t.withdrawalVictim = kNoPoint;
    t.stepDirection = kNoDirection;
    t.movable = ComputeMovable(game_.position_, game_.handicap());
}

bool Turn::IsSelectable(Point p) const {
    return IsOnBoard(p) &&
           ::IsSelectable(game_.position_, game_.turn_.movable, game_.handicap(), p);
}

StepResult Turn::Step(Point from, Point to) {
    TurnState& t = game_.turn_;
    Position& position = game_.position_;
    StepResult result;
    // Nothing moves while a victim choice is pending; ChooseVictim has to come first.
    if (t.choosing || !IsOnBoard(from) || !IsOnBoard(to) || !position.IsOwn(from)) return result;
    // The first step must start from a selectable piece, and every later step from the piece
    // already moving.
    if (t.path.IsEmpty() ? !IsSelectable(from) : from != t.moving) return result;
    const Direction d = DirectionBetween(from, to);
    if (d == kNoDirection ||
        !CanStep(position, game_.handicap(), t.movable.plainMoves, t.path, from, d))
        return result;

    // The record opens at the first step, with the restriction flag as it stood before any
    // capture; Abandon restores that flag.
    if (t.path.IsEmpty())
        game_.history_.BeginRecord(position.LabelAt(from), game_.velaRestriction_);
    // Each step pushes both its start and its end, so a point between two steps is stored twice.
    t.path.Push(from);
    position.Set(from, Content::Empty);
    position.Set(to, PieceOf(position.sideToMove));
    t.path.Push(to);
    t.moving = to;
    t.stepDirection = d;

    if (!t.movable.plainMoves) {
        // The piece has already moved. Approach looks past to along d, and withdrawal looks behind
        // from.
        const Point approach = Neighbour(to, d);
        const Point withdrawal = Neighbour(from, Opposite(d));
        const bool byApproach = approach != kNoPoint && position.IsEnemy(approach);
        const bool byWithdrawal = withdrawal != kNoPoint && position.IsEnemy(withdrawal);
        // When both captures are possible the step stops here, with the piece moved and nothing
        // captured, until ChooseVictim names one.
        if (byApproach && byWithdrawal) {
            t.choosing = true;
            t.approachVictim = approach;
            t.withdrawalVictim = withdrawal;
            result.outcome = StepOutcome::ChooseVictim;
            result.approachVictim = approach;
            result.withdrawalVictim = withdrawal;
            return result;
        }
        // Withdrawal runs back from the vacated point and approach runs forward from the reached
        // one. Under the restriction only the first piece of the line goes.
        const CapturedLine line =
            byWithdrawal ? CaptureLine(position, Opposite(d), withdrawal, game_.velaRestriction_)
                         : CaptureLine(position, d, approach, game_.velaRestriction_);
        for (int i = 0; i < line.count; ++i)
            game_.history_.AddCaptured(position.LabelAt(line.points[static_cast<std::size_t>(i)]));
    }

    // The game's end is found before the chain's: the count may lift the handicap, and a
    // lifted handicap lets the chain go on.
    PieceCounts counts;
    // counts is filled here and reused by FinishTurn.
    if (std::optional<GameEnd> end = CheckNoPieces(counts)) {
        result.outcome = StepOutcome::GameOver;
        result.end = *end;
        result.move = RecordWinningMove();
        return result;
    }
    if (IsChainOver(position, game_.handicap(), t.movable.plainMoves, t.path, to)) {
        result.outcome = StepOutcome::TurnOver;
        result.move = FinishTurn(counts);
        // Pass switches the side to move and begins the next turn.
        Pass();
        return result;
    }
    result.outcome = StepOutcome::ChainGoesOn;
    return result;
}

StepResult Turn::ChooseVictim(Point victim) {
    TurnState& t = game_.turn_;
    Position& position = game_.position_;
    StepResult result;
    if (!t.choosing || victim == kNoPoint ||
        (victim != t.approachVictim && victim != t.withdrawalVictim))
        return result;
    // The approach victim lies ahead in the step's direction and the withdrawal victim behind it,
    // so the line runs that way.
    const bool byApproach = victim == t.approachVictim;
    const Direction k = byApproach ? t.stepDirection : Opposite(t.stepDirection);
    t.choosing = false;
    const CapturedLine line = CaptureLine(position, k, victim, game_.velaRestriction_);
    for (int i = 0; i < line.count; ++i)
        game_.history_.AddCaptured(position.LabelAt(line.points[static_cast<std::size_t>(i)]));

    // After a choice the chain is tested first, with the handicap as it stood.
    if (IsChainOver(position, game_.handicap(), t.movable.plainMoves, t.path, t.moving)) {
        // A further capturing step needs an enemy piece, so pieces are counted only once the chain
        // is over.
        PieceCounts counts;
        if (std::optional<GameEnd> end = CheckNoPieces(counts)) {
            result.outcome = StepOutcome::GameOver;
            result.end = *end;
            result.move = RecordWinningMove();
            return result;
        }
        result.outcome = StepOutcome::TurnOver;
        result.move = FinishTurn(counts);
        Pass();
        return result;
    }
    result.outcome = StepOutcome::ChainGoesOn;
    return result;
}

Move Turn::EndChain() {
    // Closes the turn where the piece stands, then passes.
    Move move = FinishTurn(kNoFreshCount);
    Pass();
    return move;
}

Move Turn::FinishHere() {
    // Drops a pending choice and records the turn without Pass, so sideToMove stays as it was.
    GiveUpChoice();
    return FinishTurn(kNoFreshCount);
}

void Turn::Abandon() {
    TurnState& t = game_.turn_;
    // There is nothing to undo before the first step.
    if (t.path.IsEmpty()) return;
    GiveUpChoice();
    Position& position = game_.position_;
    // The record is closed at the current point before the restriction is read back from it.
    // UndoLast then takes it back, given notMover, the side whose pieces were captured.
    game_.history_.SetRecordEnd(position.LabelAt(t.moving));
    t.moving = kNoPoint;
    Side notMover = Other(position.sideToMove);
    // Whatever the chain lifted comes back with its pieces.
    game_.velaRestriction_ = game_.history_.Top().restrictionBefore;
    game_.history_.UndoLast(position, notMover);
    t.path.Clear();
}

void Turn::Pass() {
    game_.position_.sideToMove = Other(game_.position_.sideToMove);
    Begin();
}

void Turn::ApplyWholeMove(int originLabel, int destinationLabel,
                          const std::vector<int>& capturedLabels) {
    Position& position = game_.position_;
    MoveHistory& history = game_.history_;
    const Side mover = position.sideToMove;
    // Points are found by label, so the move applies whichever way round the board is. The origin
    // and captured points are emptied before the destination is filled. Nothing is checked against
    // the rules, and Begin is not called.
    position.Set(position.PointLabelled(originLabel), Content::Empty);
    history.BeginRecord(originLabel, game_.velaRestriction_);
    for (int label : capturedLabels) {
        position.Set(position.PointLabelled(label), Content::Empty);
        history.AddCaptured(label);
    }
    position.Set(position.PointLabelled(destinationLabel), PieceOf(mover));
    history.SetRecordEnd(destinationLabel);
    position.sideToMove = Other(mover);
}

StepResult Turn::PlayWholeMove(int originLabel, int destinationLabel,
                               const std::vector<int>& capturedLabels) {
    // mover is read before ApplyWholeMove hands the move to the other side.
    const Side mover = game_.position_.sideToMove;
    ApplyWholeMove(originLabel, destinationLabel, capturedLabels);
    StepResult result;
    PieceCounts counts;
    // When the game ends, result.move stays empty.
    if (std::optional<GameEnd> end = CheckNoPieces(counts)) {
        result.outcome = StepOutcome::GameOver;
        result.end = *end;
        return result;
    }
    // Begin computes the movable pieces for the side that ApplyWholeMove made to move.
    Begin();
    result.outcome = StepOutcome::TurnOver;
    result.move.side = mover;
    result.move.captured = capturedLabels;
    return result;
}

std::optional<GameEnd> Turn::CheckNoPieces(PieceCounts& counts) {
    Position& position = game_.position_;
    counts = position.CountPieces();
    // A side with no piece loses, and sideToMove becomes the loser, who moves first in the next
    // game.
    for (Side loser : {Side::B, Side::A}) {
        if (counts.Of(loser) != 0) continue;
        GameEnd end;
        end.kind = GameEnd::Kind::Lost;
        end.news = RecordGameResult(game_.match_, loser, Other(loser));
        position.sideToMove = loser;
        return end;
    }
    // The restriction is lifted when the side opposite velaSide has exactly kHandicapFloor pieces.
    // counts is left filled for the caller.
    const std::optional<Side> velaSide = game_.match_.velaSide;
    if ((counts.a == kHandicapFloor && velaSide == Side::B) ||
        (counts.b == kHandicapFloor && velaSide == Side::A))
        game_.velaRestriction_ = false;
    return std::nullopt;
}

Move Turn::RecordWinningMove() {
    // The winning move is recorded whole, so that it can be taken back, listed and logged; the
    // loser is to move.
    const TurnState& t = game_.turn_;
    const Position& position = game_.position_;
    Move move;
    // CheckNoPieces has made the loser the side to move, so the mover is the other side.
    move.side = Other(position.sideToMove);
    for (Point p : t.path) {
        const int label = position.LabelAt(p);
        // Labels repeated back to back collapse, so the two-step path [p, q, q, r] gives the
        // labels p, q, r.
        if (move.path.empty() || move.path.back() != label) move.path.push_back(label);
    }
    move.captured = game_.history_.Top().captured;
    game_.history_.SetRecordEnd(position.LabelAt(t.moving));
    game_.history_.SetRecordPath(move.side, move.path, MoveNotation::Steps);
    return move;
}

Move Turn::FinishTurn(const PieceCounts& counts) {
    TurnState& t = game_.turn_;
    Position& position = game_.position_;
    // A record must be open and a piece must have moved.
    assert(!game_.history_.IsEmpty() && t.moving != kNoPoint);
    Move move;
    move.side = position.sideToMove;
    // The path names each step's start and end: a point between two steps once.
    for (Point p : t.path) {
        const int label = position.LabelAt(p);
        if (move.path.empty() || move.path.back() != label) move.path.push_back(label);
    }
    move.captured = game_.history_.Top().captured;
    game_.history_.SetRecordEnd(position.LabelAt(t.moving));
    game_.history_.SetRecordPath(move.side, move.path, MoveNotation::Steps);
    t.moving = kNoPoint;
    const std::optional<Side> velaSide = game_.match_.velaSide;
    // The restriction is lifted when the side opposite velaSide is at or under kHandicapFloor by
    // the given counts.
    if (game_.velaRestriction_ && ((velaSide == Side::A && counts.b <= kHandicapFloor) ||
                                   (velaSide == Side::B && counts.a <= kHandicapFloor)))
        game_.velaRestriction_ = false;
    return move;
}

void Turn::GiveUpChoice() {
    game_.turn_.choosing = false;
}

namespace {
// Compares pieces only, not turned_ or sideToMove, which operator== would also compare.
bool SameContents(const Position& x, const Position& y) {
    for (Point p = 0; p < kPointCount; ++p)
        if (x.At(p) != y.At(p)) return false;
    return true;
}
}  // namespace

bool Turn::StepsReplay(Game game, const std::vector<int>& path, std::size_t step,
                       const Position& expected) {
    // game is a copy, so each branch plays on its own game. The step tried runs from path[step -
    // 1] to path[step], starting at step 1.
    if (step == path.size()) return SameContents(game.position_, expected);
    const Position& position = game.position_;
    const StepResult result =
        Turn(game).Step(position.PointLabelled(path[step - 1]), position.PointLabelled(path[step]));
    const bool last = step + 1 == path.size();
    switch (result.outcome) {
        case StepOutcome::Illegal:
            return false;
        case StepOutcome::ChooseVictim:
            // Each victim is tried on its own copy. The choice counts if the chain goes on, or if
            // this step is the path's last, and the rest of the path then replays.
            for (Point victim : {result.approachVictim, result.withdrawalVictim}) {
                Game chosen = game;
                const StepResult after = Turn(chosen).ChooseVictim(victim);
                if ((after.outcome == StepOutcome::ChainGoesOn || last) &&
                    StepsReplay(chosen, path, step + 1, expected))
                    return true;
            }
            return false;
        case StepOutcome::ChainGoesOn:
            return StepsReplay(game, path, step + 1, expected);
        default:
            // A finished turn or game fits only at the path's last step.
            return last && StepsReplay(game, path, step + 1, expected);
    }
}

bool Turn::PlaysStepByStep(const Game& game, int originLabel, int destinationLabel,
                           const std::vector<int>& path, const std::vector<int>& capturedLabels) {
    // A path needs at least two labels, that is, one step.
    if (path.size() < 2) return false;
    Game whole = game;
    // The expected pieces come from applying the whole move to one copy. The replay starts on
    // another copy, so game itself is left unchanged.
    Turn(whole).ApplyWholeMove(originLabel, destinationLabel, capturedLabels);
    return StepsReplay(game, path, 1, whole.position_);
}
