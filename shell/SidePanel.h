#pragma once

// The side panel beside the board, in French: whose turn it is (large, in the side's colour,
// with "vous" or "l'ordinateur" against the computer), the pieces each side has left, the
// match (Riatra, or Vela with the side that must free itself, its chances left drawn as marks
// and one sentence on Vela, which folds away), the mode and the computer's level, and while the
// computer searches its count of positions and its seconds beside a busy indicator; below them the
// moves of the game (MoveList), or of the game that ended last while it is kept, with "Revenir à
// la partie" and "Reprendre d'ici" while a past move is on show. It shows what the board shows:
// while the computer's chosen move is drawn, the turn is still the computer's; during the log
// replay, the position of the selected line.

#include <QWidget>
#include <optional>

#include "session/GameSession.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class MoveList;
class EvaluationGraph;

class SidePanel : public QWidget {
    Q_OBJECT

  public:
    // Its width at the window's default size, and the least it takes in a narrow window.
    static constexpr int kWidth = 260;
    static constexpr int kNarrowestWidth = 190;

    explicit SidePanel(QWidget* parent = nullptr);

    // Everything but the computer's count, read from the session.
    void showGame(const GameSession& session);
    // The computer's count and seconds, read a few times a second while it searches.
    void showProgress(const GameSession& session);

    // The side shown as having the turn, and the widgets that show the rest (for the tests).
    Side turnSide() const { return turnSide_; }
    QLabel* turnLabel() const { return turn_; }
    QLabel* turnPlayerLabel() const { return turnPlayer_; }
    QLabel* piecesLabel(Side side) const { return side == Side::A ? piecesA_ : piecesB_; }
    QLabel* matchLabel() const { return match_; }
    // "●●○": a full mark for each chance the Vela side has left; hidden in the Riatra phase.
    QLabel* chancesLabel() const { return chances_; }
    // "Handicap en cours" or "Handicap levé", in the Vela phase.
    QLabel* handicapLabel() const { return handicap_; }
    QLabel* velaExplanationLabel() const { return velaExplanation_; }
    // In the Vela phase, "Le Vela expliqué", which folds the sentence away or unfolds it.
    QToolButton* velaToggle() const { return velaToggle_; }
    // Whether the sentence on Vela is offered in the Vela phase (on at first): shown where the
    // panel has room for it without scrolling, folded away where it has not. The player's
    // unfolding or folding holds until the Vela match ends. The match label's tooltip and the
    // toggle's always carry it.
    void setExplainsVela(bool on);
    QLabel* modeLabel() const { return mode_; }
    QLabel* levelLabel() const { return level_; }
    QLabel* progressLabel() const { return progress_; }
    QProgressBar* busyIndicator() const { return busy_; }
    MoveList* moveList() const { return moveList_; }
    // "Coups joués", or "Coups de la partie terminée" while the list shows the game that ended
    // last.
    QLabel* movesHeadingLabel() const { return movesHeading_; }
    // Shown while a past move is: "Revenir à la partie" and "Reprendre d'ici".
    QPushButton* backToGameButton() const { return backToGame_; }
    QPushButton* resumeButton() const { return resume_; }
    // Below the moves, once the Expert reviews the game: its progress, then its graph, whose
    // click asks for the position after its move (pastMoveChosen), as the list's does.
    QLabel* reviewProgressLabel() const { return reviewProgress_; }
    EvaluationGraph* evaluationGraph() const { return graph_; }

    // A side's name as the panel writes it: "Jaune (a)", "Marron (b)".
    static QString sideName(Side side);

  signals:
    // The move list's navigation and its buttons (MoveList).
    void pastMoveChosen(int index);
    void presentChosen();
    void resumeChosen(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showTurn(Side side, const text::GuidanceFacts& facts);
    void showVelaSentence();
    bool roomForVelaSentence() const;
    void showMatch(const GameSession& session);
    void showReview(const GameSession& session);

    Side turnSide_ = Side::B;
    QLabel* turnHeading_;
    QLabel* turn_;
    QLabel* turnPlayer_;
    QLabel* piecesA_;
    QLabel* piecesB_;
    QLabel* match_;
    QLabel* chances_;
    QLabel* handicap_;
    QToolButton* velaToggle_;
    QLabel* velaExplanation_;
    bool explainsVela_ = true;
    bool velaPhase_ = false;
    // The player unfolded (true) or folded the sentence in this Vela match.
    std::optional<bool> velaSentenceChosen_;
    QLabel* mode_;
    QLabel* level_;
    QLabel* progressTitle_;
    QLabel* progress_;
    QProgressBar* busy_;
    QLabel* movesHeading_;
    MoveList* moveList_;
    QPushButton* backToGame_;
    QPushButton* resume_;
    std::optional<int> pastShown_;
    QLabel* reviewHeading_;
    QLabel* reviewProgress_;
    EvaluationGraph* graph_;
};
