/*
 * Turns a motion into frames and plays them over time. FrameOf maps a number of elapsed steps to
 * the move under way, the step inside that move and the fraction of that step done. From these it
 * builds the still pieces, the sliding piece and the fading captures. MoveAnimation runs a
 * QVariantAnimation from 0 to TotalSteps over kStepMs per step and emits advanced on each value
 * and at the end. The painter then calls frame(), which calls FrameOf with the timeline's current
 * value.
 */
#include "shell/MoveAnimation.h"

#include <algorithm>
#include <cmath>

int TotalSteps(const Motion& motion) {
    int steps = 0;
    for (const Move& move : motion.moves) steps += Motion::StepsOf(move);
    return steps;
}

MotionFrame FrameOf(const Motion& motion, double elapsed) {
    MotionFrame frame;
    // An empty motion returns this position alone, with no moving piece.
    frame.still = motion.After(motion.moves.size());
    if (motion.moves.empty()) return frame;
    elapsed = std::clamp(elapsed, 0.0, double(TotalSteps(motion)));
    // The move under way and its step.
    std::size_t index = 0;
    int step = static_cast<int>(std::floor(elapsed));
    // Walks past the moves already over, stopping at the last move. For moves of 2 and 3 steps and
    // elapsed 3.4, step 3 passes the first move, leaving index 1, step 1 and elapsed 1.4.
    while (index + 1 < motion.moves.size() && step >= Motion::StepsOf(motion.moves[index])) {
        step -= Motion::StepsOf(motion.moves[index]);
        elapsed -= Motion::StepsOf(motion.moves[index]);
        ++index;
    }
    const Move& move = motion.moves[index];
    const int steps = Motion::StepsOf(move);
    // At the very end (elapsed 5 for the moves above) step would be 3, so it is held at 2 with
    // along 1: the piece rests on its last point.
    step = std::min(step, steps - 1);
    const double along = std::clamp(elapsed - step, 0.0, 1.0);

    const Position start = motion.After(index);
    const bool forward = motion.direction == Motion::Direction::Forward;
    // Played forward, the captures are those of the move from the position before it.
    const Position played = forward ? start : MovedBy(start, move, motion.direction);
    const std::vector<int> takenAt = CaptureSteps(played, move);
    const auto place = [&](std::size_t i) {
        return start.PointLabelled(move.path[std::min(i, move.path.size() - 1)]);
    };
    const std::size_t last = move.path.size() - 1;
    // The step of the move as played: taken back, the last one comes first.
    const int playedStep = forward ? step : steps - 1 - step;
    frame.still = start;
    frame.moving = PieceOf(move.side);
    // The moving piece's starting point is emptied in the still picture, since the piece is drawn
    // apart at from/to.
    frame.still.Set(place(forward ? 0 : last), Content::Empty);
    frame.from = place(static_cast<std::size_t>(forward ? playedStep : playedStep + 1));
    frame.to = place(static_cast<std::size_t>(forward ? playedStep + 1 : playedStep));
    frame.along = along;
    const Content victim = PieceOf(Other(move.side));
    for (std::size_t i = 0; i < move.captured.size(); ++i) {
        const Point at = start.PointLabelled(move.captured[i]);
        const int taken = takenAt[i];
        // Taken by an earlier step of the move as played: gone (played forward, that step is
        // over; taken back, it is still to come); by a later one: there.
        if (taken == playedStep) {
            frame.still.Set(at, Content::Empty);
            // Forward, the victim fades out as the step goes; taken back, it fades in.
            frame.fading.push_back({at, victim, forward ? 1 - along : along});
        } else {
            frame.still.Set(at, taken < playedStep ? Content::Empty : victim);
        }
    }
    return frame;
}

MoveAnimation::MoveAnimation(QObject* parent) : QObject(parent) {
    timeline_.setStartValue(0.0);
    connect(&timeline_, &QVariantAnimation::valueChanged, this, [this] { emit advanced(); });
    // running_ is cleared before the signal, so a listener already sees the animation as over.
    connect(&timeline_, &QVariantAnimation::finished, this, [this] {
        running_ = false;
        emit advanced();
    });
}

void MoveAnimation::start(const Motion& motion) {
    // A motion started while another runs replaces it. A motion without steps never runs and emits
    // nothing.
    timeline_.stop();
    motion_ = motion;
    const int steps = TotalSteps(motion);
    running_ = steps > 0;
    if (!running_) return;
    timeline_.setEndValue(double(steps));
    timeline_.setDuration(steps * kStepMs);
    timeline_.start();
}

void MoveAnimation::finish() {
    if (!running_) return;
    // stop() does not emit finished, so the last advanced is emitted here.
    timeline_.stop();
    running_ = false;
    emit advanced();
}

MotionFrame MoveAnimation::frame() const {
    return FrameOf(motion_, timeline_.currentValue().toDouble());
}

void MoveAnimation::pauseAt(int ms) {
    if (!running_) return;
    // Setting the time of a paused animation moves its value too, so frame() shows that moment.
    // Nothing happens once the animation is over.
    timeline_.pause();
    timeline_.setCurrentTime(ms);
}
