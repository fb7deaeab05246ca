#pragma once

// A computer that plays one random step of the side to move per turn (side a's turns, the
// hints of either side), with the capture it makes (approach when it could be either), through
// the core's Play on a copy of the position it is given. It keeps its random generator between
// turns, so the session is given a call of it rather than a copy.

#include <random>
#include <utility>
#include <vector>

#include "board/Play.h"
#include "computer/Computer.h"
#include "session/GameSession.h"

class RandomComputer {
  public:
    explicit RandomComputer(unsigned seed) : rng_(seed) {}

    // Makes this the session's computer; it must outlive the session's last turn.
    void Serve(GameSession& session) {
        session.SetComputer([this](const SearchRequest& request, SearchControl* control) {
            return Choose(request, control);
        });
    }

    // On the worker thread.
    ComputerChoice Choose(const SearchRequest& request, SearchControl*) {
        if (request.level == Level::Expert)
            ++expertRequests[request.position.sideToMove == Side::A ? 0 : 1];
        Play play;
        play.SetMatch(Match{request.velaMatch, request.handicap.velaSide, 0},
                      request.handicap.restriction);
        play.SetPosition(request.position);
        std::vector<std::pair<Point, Point>> steps;
        for (Point p : play.turn().movable) {
            if (!play.IsSelectable(p)) continue;
            for (Direction d : kStepDirections) {
                const Point n = Neighbour(p, d);
                if (n != kNoPoint &&
                    CanStep(play.position(), play.handicap(), play.turn().movable.plainMoves,
                            play.turn().path, p, d))
                    steps.push_back({p, n});
            }
        }
        ComputerChoice choice;
        if (steps.empty()) return choice;  // no move
        const auto [origin, destination] =
            steps[std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(rng_)];
        const Position& position = play.position();
        choice.kind = ComputerChoice::Kind::Move;
        choice.move.side = position.sideToMove;
        choice.move.path = {position.LabelAt(origin), position.LabelAt(destination)};
        StepResult result = play.Step(origin, destination);
        if (result.outcome == StepOutcome::ChooseVictim)
            result = play.ChooseVictim(result.approachVictim);
        choice.move.captured = play.history().Top().captured;
        return choice;
    }

    // The requests at Expert, by the side to move (a, b); read once the worker is joined.
    int expertRequests[2] = {0, 0};

  private:
    std::mt19937 rng_;
};
