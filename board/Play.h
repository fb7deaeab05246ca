#pragma once

// A game and its match, owned in one place: every change to them goes through here.
//
// Play holds the Game (position, match, handicap, layout, history, the turn in progress) and
// the computer's chosen move while it is shown and not yet played, and answers with what
// happened: a person's steps and choices (Turn's operations), the computer's move, undo, the
// first move handed to the other side, a new game, the next game after a game end, a loaded
// position and the half turn of the board. It also decides, in one place, how a game ends for
// a side that cannot move, and keeps the positions the game went through since its last
// capture (the Expert scores a line that comes back to one of them as a draw).
//
// Who plays which side, the log, the messages and what the board shows are the caller's.

#include <optional>
#include <vector>

#include "board/Move.h"
#include "board/Turn.h"

class Play {
  public:
    // A game laid out with side b to move, in the first layout, at the start of a match.
    Play();

    const Game& game() const { return game_; }
    const Position& position() const { return game_.position(); }
    const Match& match() const { return game_.match(); }
    Handicap handicap() const { return game_.handicap(); }
    const MoveHistory& history() const { return game_.history(); }
    const TurnState& turn() const { return game_.turn(); }
    int middleRowVariant() const { return game_.middleRowVariant(); }
    // A step has been made in this turn (a chain is open or a choice pending).
    bool TurnInProgress() const { return !game_.turn().path.IsEmpty(); }
    bool IsSelectable(Point p) const;

    // The positions the game went through since its last capture, before the present one,
    // oldest first, each with its side to move and turned as the board is now: the moves at the
    // top of the history that took nothing, taken back one by one. Emptied by a new game and a
    // load, shortened by undo; none while a turn is in progress or a move is shown.
    std::vector<Position> EarlierPositions() const;

    // Games.
    // A new game: the layout of the variant, the restriction re-armed from the match, side b to
    // move, no history. The match stays.
    void NewGame(int middleRowVariant);
    // The game after a game end: laid out again, no history, the side to move as the end left
    // it (the loser, or the same side after a game without result).
    void NextGame();
    // A position put in place of the game's: its contents by place and its side to move (the
    // board's orientation and the match stay): no history, the turn of its side to move begun. A
    // turn in progress or a shown move goes with the old position.
    void Load(const Position& position);
    // A game read back (from a record) put in place of this one as it stands: its position,
    // match, restriction, layout and history, each move's line written in the notation given
    // (oldest first, one per move of the history); the turn of its side to move begun.
    void Resume(const Game& game, const std::vector<MoveNotation>& notations);

    // A person's turn (Turn.h): the step, the choice of the victim, the chain ended by hand.
    StepResult Step(Point from, Point to);
    StepResult ChooseVictim(Point victim);
    Move EndChain();
    // Takes the open turn back as if it had not begun (a pending choice has captured nothing
    // yet): nothing is recorded.
    void AbandonTurn();

    // The computer's move. Shown: chosen (and logged by the caller) but not played; the game
    // waits for it. Played: on the board and recorded; GameOver or TurnOver as Turn says.
    // Dropped: given up, the other side (the person) to move.
    void ShowChosenMove(const Move& move);
    const std::optional<Move>& shownMove() const { return shown_; }
    StepResult PlayShownMove();
    void DropShownMove();

    // A whole move of the side to move played at once: the origin is emptied, then the captured
    // points, and the destination gets the mover's piece; it is recorded and the turn passes.
    // GameOver when the other side has no piece left; otherwise TurnOver with the move. The
    // move must be legal.
    StepResult PlayMove(const Move& move);
    // Could the side to move play this whole move (Move.h) at the start of the turn, step by step,
    // the rules accepting every step and leaving the pieces as PlayMove leaves them? For checking a
    // move that was not made step by step, such as the computer's.
    bool PlaysStepByStep(const Move& move) const;

    // The side to move has no legal move, so the game is over: the one rule for both players.
    // For a person's side the match decides: in the Riatra the side loses; in the Vela phase
    // the Vela side is freed while it keeps more than 5 pieces (whoever is to move), else the
    // game has no result. The computer's side ends its game without a result in the match: in
    // the Riatra the person has won the game, in the Vela phase the phase ends. The side to
    // move of the next game is set.
    GameEnd EndWithoutMoves(bool computersSide);
    // At the start of a person's turn: the game's end when the side to move cannot move.
    std::optional<GameEnd> CheckNoMoves();

    // Undo. Takes back `moves` moves (one or two), or fewer when the history holds fewer. A turn
    // in progress is finished where it stands and only it is taken back, its side to move again;
    // its move is returned so that it can be logged. A shown move counts as one of the moves and
    // is dropped without being played. The history must not be empty.
    struct Undone {
        std::optional<Move> cutShort;
    };
    Undone Undo(int moves);

    // The first move handed to the other side: a turn in progress is taken back first.
    void PassFirstMove();
    // "Inverser l'Akalana": the board turned half round, the pieces keeping their labels. An
    // open chain is ended first, as a finished move that passes the turn; it is returned.
    std::optional<Move> TurnBoard();

    // For tests and tools: a position (and its side to move) in place of the game's, keeping
    // the finished moves of the history (a move in progress is dropped with what it changed);
    // the match (the game's as it began too) and the restriction as given.
    void SetPosition(const Position& position);
    void SetMatch(const Match& match, bool velaRestriction);

  private:
    // Takes the history's top record back on the position, the restriction as it was before it.
    void TakeBackLast(Side& side);
    // The initial position of the middle-row variant, the restriction re-armed from the match,
    // no history, and the turn of the side to move (whose side and orientation stay).
    void StartGame();

    Game game_;
    std::optional<Move> shown_;
};
