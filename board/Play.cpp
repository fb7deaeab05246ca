#include "board/Play.h"

#include <algorithm>
#include <cassert>

namespace {
// The position before a move that captured nothing: its piece back on its start, the mover to
// move.
Position Unplayed(Position position, const MoveRecord& record) {
    assert(record.captured.empty() && record.end);
    const Side mover = Other(position.sideToMove);
    position.Set(position.PointLabelled(*record.end), Content::Empty);
    position.Set(position.PointLabelled(record.start), PieceOf(mover));
    position.sideToMove = mover;
    return position;
}
}  // namespace

Play::Play() {
    NewGame(0);
}

bool Play::IsSelectable(Point p) const {
    return IsOnBoard(p) &&
           ::IsSelectable(game_.position_, game_.turn().movable, game_.handicap(), p);
}

std::vector<Position> Play::EarlierPositions() const {
    // The moves since the last capture are the history's top records that took nothing: each
    // is taken back in turn from the present position.
    std::vector<Position> earlier;
    if (shown_ || TurnInProgress()) return earlier;
    Position position = game_.position_;
    const std::vector<MoveRecord>& records = game_.history_.Records();
    // A record left unfinished (a position put in place in the middle of a turn) cannot be
    // taken back: the walk stops there.
    for (auto record = records.rbegin();
         record != records.rend() && record->captured.empty() && record->end; ++record) {
        position = Unplayed(position, *record);
        earlier.push_back(position);
    }
    std::reverse(earlier.begin(), earlier.end());
    return earlier;
}

void Play::StartGame() {
    game_.matchAtStart_ = game_.match_;
    game_.velaRestriction_ = game_.match_.velaMatch;
    game_.position_.LayOut(game_.middleRowVariant_);
    game_.history_.Clear();
    Turn(game_).Begin();
}

void Play::NewGame(int middleRowVariant) {
    shown_.reset();
    game_.middleRowVariant_ = middleRowVariant;
    game_.position_.sideToMove = Side::B;
    StartGame();
}

void Play::NextGame() {
    shown_.reset();
    StartGame();
}

void Play::Load(const Position& position) {
    shown_.reset();
    game_.matchAtStart_ = game_.match_;
    for (Point p = 0; p < kPointCount; ++p) game_.position_.Set(p, position.At(p));
    game_.position_.sideToMove = position.sideToMove;
    game_.history_.Clear();
    Turn(game_).Begin();
}

void Play::Resume(const Game& game, const std::vector<MoveNotation>& notations) {
    assert(static_cast<int>(notations.size()) == game.history().Count());
    shown_.reset();
    game_ = game;
    for (std::size_t i = 0; i < notations.size(); ++i)
        game_.history_.SetNotation(static_cast<int>(i), notations[i]);
    Turn(game_).Begin();
}

StepResult Play::Step(Point from, Point to) {
    assert(!shown_);
    return Turn(game_).Step(from, to);
}

StepResult Play::ChooseVictim(Point victim) {
    return Turn(game_).ChooseVictim(victim);
}

Move Play::EndChain() {
    assert(TurnInProgress());
    return Turn(game_).EndChain();
}

void Play::AbandonTurn() {
    Turn(game_).Abandon();
    Turn(game_).Begin();
}

void Play::ShowChosenMove(const Move& move) {
    assert(!TurnInProgress());
    shown_ = move;
}

StepResult Play::PlayShownMove() {
    assert(shown_);
    const Move move = *shown_;
    shown_.reset();
    return PlayMove(move);
}

StepResult Play::PlayMove(const Move& move) {
    assert(!TurnInProgress() && move.side == game_.position_.sideToMove);
    StepResult result = Turn(game_).PlayWholeMove(move.origin(), move.destination(), move.captured);
    game_.history_.SetRecordPath(move.side, move.path, MoveNotation::Whole);
    if (result.outcome == StepOutcome::TurnOver) result.move = move;
    return result;
}

bool Play::PlaysStepByStep(const Move& move) const {
    if (TurnInProgress() || move.side != game_.position_.sideToMove || move.path.size() < 2)
        return false;
    return Turn::PlaysStepByStep(game_, move.origin(), move.destination(), move.path,
                                 move.captured);
}

void Play::DropShownMove() {
    if (!shown_) return;
    shown_.reset();
    // The person answers the computer's side: it is the person's move again.
    game_.position_.sideToMove = Other(game_.position_.sideToMove);
    Turn(game_).Begin();
}

GameEnd Play::EndWithoutMoves(bool computersSide) {
    Position& position = game_.position_;
    Match& match = game_.match_;
    GameEnd end;
    if (computersSide) {
        // The computer's game ends without moving the match on: the person moves first next.
        const Side person = Other(position.sideToMove);
        end.kind =
            match.velaMatch ? GameEnd::Kind::ComputerStuckVela : GameEnd::Kind::ComputerStuckRiatra;
        if (match.velaMatch) {
            match.velaMatch = false;
            game_.velaRestriction_ = false;
        }
        position.sideToMove = person;
        return end;
    }
    if (!match.velaMatch) {
        const Side loser = position.sideToMove;
        end.kind = GameEnd::Kind::Lost;
        end.news = RecordGameResult(match, loser, Other(loser));
        position.sideToMove = loser;
        return end;
    }
    // Whoever is to move, the Vela side is freed while it keeps more than 5 pieces.
    const PieceCounts counts = position.CountPieces();
    for (Side freed : {Side::B, Side::A}) {
        if (counts.Of(freed) > kHandicapFloor && match.velaSide == freed) {
            end.kind = GameEnd::Kind::VelaFreed;
            end.news = RecordGameResult(match, Other(freed), freed);
            position.sideToMove = Other(freed);
            return end;
        }
    }
    end.kind = GameEnd::Kind::NoResult;
    return end;
}

std::optional<GameEnd> Play::CheckNoMoves() {
    if (!game_.turn().movable.IsEmpty()) return std::nullopt;
    return EndWithoutMoves(false);
}

Play::Undone Play::Undo(int moves) {
    assert(!game_.history_.IsEmpty() && moves >= 1);
    Undone undone;
    Position& position = game_.position_;
    if (TurnInProgress()) {
        // The person whose turn was cut short moves again.
        undone.cutShort = Turn(game_).FinishHere();
        Side notMover = Other(position.sideToMove);
        TakeBackLast(notMover);
    } else {
        if (shown_) {
            // The shown move was never played: dropping it takes it back.
            shown_.reset();
            --moves;
        }
        for (int i = 0; i < moves && !game_.history_.IsEmpty(); ++i)
            TakeBackLast(position.sideToMove);
    }
    Turn(game_).Begin();
    return undone;
}

void Play::TakeBackLast(Side& side) {
    // A move that lifted the restriction gives it back.
    game_.velaRestriction_ = game_.history_.Top().restrictionBefore;
    game_.history_.UndoLast(game_.position_, side);
}

void Play::PassFirstMove() {
    assert(!shown_);
    if (TurnInProgress()) Turn(game_).Abandon();
    game_.position_.sideToMove = Other(game_.position_.sideToMove);
    Turn(game_).Begin();
}

std::optional<Move> Play::TurnBoard() {
    assert(!shown_ && !game_.turn().choosing);
    std::optional<Move> ended;
    if (TurnInProgress()) ended = Turn(game_).EndChain();
    game_.position_.RotateHalfTurn();
    Turn(game_).Begin();
    return ended;
}

void Play::SetPosition(const Position& position) {
    shown_.reset();
    // A move in progress never finishes: its record goes, and so does what it changed.
    const MoveHistory& history = game_.history_;
    if (!history.IsEmpty() && !history.Top().end) {
        game_.velaRestriction_ = history.Top().restrictionBefore;
        game_.history_.PopRecord();
    }
    game_.position_ = position;
    Turn(game_).Begin();
}

void Play::SetMatch(const Match& match, bool velaRestriction) {
    game_.match_ = game_.matchAtStart_ = match;
    game_.velaRestriction_ = velaRestriction;
    Turn(game_).Begin();
}
