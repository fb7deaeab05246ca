#pragma once

// A motion (session/Motion.h) played over the board: each step of each move's piece slides from
// point to point in kStepMs, and the pieces the step captures fade out as it goes (or, for a
// move taken back, fade in again). The game has changed already; the animation only shows it,
// and finish() ends it at once.

#include <QObject>
#include <QVariantAnimation>
#include <vector>

#include "session/Motion.h"

// What the board shows at one moment of a motion: the pieces that stand still, the piece on its
// way from one point to the next (`along` from 0 to 1), and the captured pieces fading.
struct MotionFrame {
    struct Fading {
        Point place = kNoPoint;
        Content content = Content::Empty;
        double opacity = 1;
    };
    Position still;
    Content moving = Content::Empty;
    Point from = kNoPoint;
    Point to = kNoPoint;
    double along = 0;
    std::vector<Fading> fading;
};

// The steps of all the moves of a motion.
int TotalSteps(const Motion& motion);
// The frame `elapsed` steps into the motion, from 0 to TotalSteps (its last frame: the piece
// on its last point, the captured pieces gone or back).
MotionFrame FrameOf(const Motion& motion, double elapsed);

class MoveAnimation : public QObject {
    Q_OBJECT

  public:
    static constexpr int kStepMs = 150;

    explicit MoveAnimation(QObject* parent = nullptr);

    void start(const Motion& motion);
    bool running() const { return running_; }
    // Shows the end at once.
    void finish();
    const Motion& motion() const { return motion_; }
    // The frame shown now (while running).
    MotionFrame frame() const;
    // The time shown, in milliseconds from the start (the tests stop it there).
    void pauseAt(int ms);

  signals:
    // A new frame is to be painted, or the animation is over.
    void advanced();

  private:
    QVariantAnimation timeline_;
    Motion motion_;
    bool running_ = false;
};
