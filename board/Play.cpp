#include "board/Play.h"

#include <algorithm>
#include <cassert>

Play::Play() {
    NewGame(0);
}

bool Play::IsSelectable(Point p) const {
    return IsOnBoard(p) &&
           ::IsSelectable(game_.position, game_.turn().movable, game_.handicap(), p);
}

std::vector<Position> Play::EarlierPositions() const {
    if (shown_) return {};
    return ::EarlierPositions(game_);
}

void Play::NewGame(int middleRowVariant) {
    shown_.reset();
    game_.middleRowVariant = middleRowVariant;
    game_.position.sideToMove = Side::B;
    game_.StartGame();
}

void Play::NextGame() {
    shown_.reset();
    game_.StartGame();
}

void Play::Load(const Position& position) {
    shown_.reset();
    for (Point p = 0; p < kPointCount; ++p) game_.position.Set(p, position.At(p));
    game_.position.sideToMove = position.sideToMove;
    game_.history.Clear();
    Turn(game_).Begin();
}

StepResult Play::Step(Point from, Point to) {
    assert(!shown_);
    return Turn(game_).Step(from, to);
}

StepResult Play::ChooseVictim(Point victim) {
    return Turn(game_).ChooseVictim(victim);
}

FinishedMove Play::EndChain() {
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
    return Turn(game_).PlayWholeMove(move.origin(), move.destination(), move.captured);
}

void Play::DropShownMove() {
    if (!shown_) return;
    shown_.reset();
    // The person answers the computer's side: it is the person's move again.
    game_.position.sideToMove = Other(game_.position.sideToMove);
    Turn(game_).Begin();
}

GameEnd Play::EndWithoutMoves(bool computersSide) {
    return ::EndWithoutMoves(game_, computersSide);
}

std::optional<GameEnd> Play::CheckNoMoves() {
    if (!game_.turn().movable.IsEmpty()) return std::nullopt;
    return EndWithoutMoves(false);
}

Play::Undone Play::Undo(int moves) {
    assert(!game_.history.IsEmpty() && moves >= 1);
    Undone undone;
    Position& position = game_.position;
    if (TurnInProgress()) {
        // The person whose turn was cut short moves again.
        undone.cutShort = Turn(game_).FinishHere();
        Side notMover = Other(position.sideToMove);
        game_.history.UndoLast(position, notMover);
    } else {
        if (shown_) {
            // The shown move was never played: dropping it takes it back.
            shown_.reset();
            --moves;
        }
        for (int i = 0; i < moves && !game_.history.IsEmpty(); ++i)
            game_.history.UndoLast(position, position.sideToMove);
    }
    Turn(game_).Begin();
    return undone;
}

void Play::PassFirstMove() {
    assert(!shown_);
    if (TurnInProgress()) Turn(game_).Abandon();
    game_.position.sideToMove = Other(game_.position.sideToMove);
    Turn(game_).Begin();
}

std::optional<FinishedMove> Play::TurnBoard() {
    assert(!shown_ && !game_.turn().choosing);
    std::optional<FinishedMove> ended;
    if (TurnInProgress()) ended = Turn(game_).EndChain();
    game_.position.RotateHalfTurn();
    Turn(game_).Begin();
    return ended;
}

void Play::ForgetHistory() {
    if (TurnInProgress()) Turn(game_).Abandon();
    game_.history.Clear();
    Turn(game_).Begin();
}

void Play::SetPosition(const Position& position) {
    shown_.reset();
    game_.position = position;
    Turn(game_).Begin();
}

void Play::SetMatch(const Match& match, bool velaRestriction) {
    game_.match = match;
    game_.velaRestriction = velaRestriction;
    Turn(game_).Begin();
}
