// Seeded random two-player games played through the rules, step by step, checking after every
// turn that nothing impossible happened and that the log says what was played.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "tests/support/PersonTurn.h"
#include "tests/support/TestGame.h"

namespace {

using Result = PersonTurn::Result;

constexpr int kGames = 200;
constexpr int kTurnCap = 300;
constexpr unsigned kSeed = 20190305;

std::vector<std::string> MoveAndUndoLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("joueur a:", 0) == 0 || line.rfind("joueur b:", 0) == 0 ||
            line.rfind("coup pr", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

class SelfPlay {
public:
    explicit SelfPlay(unsigned seed) : random_(seed) {}

    void PlayGames(int games) {
        for (int game = 0; game < games; ++game) PlayOneGame();
    }

    int turns = 0;
    int undos = 0;
    int chains = 0;
    int choices = 0;
    int gamesEnded = 0;

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void PlayOneGame() {
        log_ = g_.session.logFile.Path();
        expected_.clear();
        for (int turn = 0; turn < kTurnCap; ++turn) {
            if (PlayOneTurn()) {
                ++gamesEnded;
                CheckLog();
                return;
            }
        }
        g_.session.NewGame();
        CheckLog();
    }

    // Plays a turn; true when the game ended.
    bool PlayOneTurn() {
        ++turns;
        GameSession& s = g_.session;
        const std::string before = BoardString(g_.board.root);
        int a0 = 0, b0 = 0;
        Rules::CountPieces(g_.board.root, a0, b0);
        const char mover = s.sideToMove;

        std::vector<int> candidates;
        for (BoardPoint* p : s.rules.movable)
            if (s.rules.IsSelectable(p, s.velaRestriction, s.velaSide))
                candidates.push_back(p->index);
        EXPECT_FALSE(candidates.empty());
        if (candidates.empty()) return true;
        PersonTurn person(g_.session);
        EXPECT_TRUE(person.PickUp(candidates[static_cast<std::size_t>(Pick(int(candidates.size())))]));

        std::vector<int> path;
        Result result;
        int steps = 0;
        while (true) {
            BoardPoint* c = s.selected;
            std::vector<int> targets;
            for (Direction d : kStepDirections) {
                BoardPoint* n = c->Neighbour(d);
                if (n && n->IsEmpty() && s.rules.CanStep(c, d, s.velaRestriction, s.velaSide))
                    targets.push_back(n->index);
            }
            if (targets.empty()) {
                ADD_FAILURE() << "no step for a movable piece at " << c->index << " in " << before;
                return true;
            }
            const int from = c->index;
            const int to = targets[static_cast<std::size_t>(Pick(int(targets.size())))];
            result = person.Step(to);
            EXPECT_NE(result, Result::Refused);
            path.push_back(from);
            path.push_back(to);
            ++steps;
            if (result == Result::ChoiceNeeded) {
                ++choices;
                std::vector<int> marked;
                Board::ForEachByPlace(g_.board.root, [&](BoardPoint* p) {
                    if (!p->IsEmpty() && p->content == Upper(p->content) &&
                        !p->HoldsSide(mover))
                        marked.push_back(p->index);
                });
                EXPECT_EQ(marked.size(), 2u);
                result = person.Choose(marked[static_cast<std::size_t>(Pick(int(marked.size())))]);
            }
            if (result != Result::ChainOpen) break;
            if (Chance(10)) {
                result = person.EndChain();
                break;
            }
        }
        if (steps > 1) ++chains;
        if (result == Result::GameOver) return true;  // the last piece taken: no line

        // The turn is over: check the board as the turn left it.
        const std::string& after = person.boardAfterTurn;
        int a1 = 0, b1 = 0;
        for (char c : after) {
            a1 += Upper(c) == 'A';
            b1 += Upper(c) == 'B';
        }
        EXPECT_EQ(after.find_first_of("AB"), std::string::npos) << after;
        EXPECT_LE(a1, a0);
        EXPECT_LE(b1, b0);
        EXPECT_EQ(mover == 'a' ? a1 : b1, mover == 'a' ? a0 : b0);  // the mover loses nothing
        EXPECT_EQ(s.selected, nullptr);
        EXPECT_TRUE(s.rules.chainPath.IsEmpty());

        // The log line names the path played and exactly the pieces that disappeared; the
        // moving piece may end on a point its chain emptied earlier.
        std::string line = "joueur ";
        line += mover;
        line += ": ";
        for (std::size_t i = 0; i < path.size(); ++i) line += (i ? "->" : "") + std::to_string(path[i]);
        line += ':';
        std::set<int> vanished;
        for (int k = 0; k < kPointCount; ++k) {
            const char was = before[static_cast<std::size_t>(k / 9 * 10 + k % 9)];
            const char now = after[static_cast<std::size_t>(k)];
            if (was != '.' && Upper(was) != Upper(mover) && Upper(now) != Upper(was))
                vanished.insert(k);
        }
        const std::set<int> logged(person.finishedCaptures.begin(), person.finishedCaptures.end());
        EXPECT_EQ(logged, vanished);
        for (int k : person.finishedCaptures) line += std::to_string(k) + ",";
        expected_.push_back(line + "\r\r");
        if (result == Result::NoMoveLeft) return true;

        if (Chance(5)) {
            ++undos;
            s.logFile.WriteUndo();
            s.history.UndoLast(s.sideToMove);
            EXPECT_EQ(s.sideToMove, mover);
            EXPECT_EQ(BoardString(g_.board.root), before);
            expected_.push_back("coup pr\xe9" "c\xe9" "dent annul\xe9.\r\r");
            s.rules.ClearPath();
            s.rules.ComputeMovable();
            if (s.CheckNoMoves()) return true;
        }
        return false;
    }

    // Lines end in CR CR LF on disk; getline strips the LF.
    void CheckLog() { EXPECT_EQ(MoveAndUndoLines(ReadBytes(log_)), expected_) << log_; }

    std::mt19937 random_;
    TestGame g_;
    std::string log_;
    std::vector<std::string> expected_;
};

TEST(SelfPlayTest, TwoHundredRandomGamesKeepTheRulesAndTheLog) {
    SelfPlay play(kSeed);
    play.PlayGames(kGames);
    EXPECT_GT(play.gamesEnded, 0);
    EXPECT_GT(play.chains, 0);
    EXPECT_GT(play.choices, 0);
    EXPECT_GT(play.undos, 0);
    RecordProperty("turns", play.turns);
    std::printf("self-play: %d games, %d ended, %d turns, %d chains, %d choices, %d undos\n",
                kGames, play.gamesEnded, play.turns, play.chains, play.choices, play.undos);
}

}  // namespace
