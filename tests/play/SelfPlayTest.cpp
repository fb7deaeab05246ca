// Seeded random two-player games played through the session, press and release, checking after
// every turn that nothing impossible happened and that the log says what was played.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <sstream>

#include "tests/session/SessionTesting.h"

namespace {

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
        for (int game = 0; game < games && !::testing::Test::HasFailure(); ++game) PlayOneGame();
    }

    int turns = 0;
    int undos = 0;
    int chains = 0;
    int choices = 0;
    int gamesEnded = 0;

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T>
    T PickFrom(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }
    bool Chance(int percent) { return Pick(100) < percent; }

    GameSession& session() { return t_.session; }
    const Position& position() { return t_.session.position(); }

    void PlayOneGame() {
        log_ = t_.LogPath();
        expected_.clear();
        for (int turn = 0; turn < kTurnCap; ++turn) {
            if (PlayOneTurn()) {
                ++gamesEnded;
                CheckLog();
                return;
            }
        }
        t_.Do(Command::NewGame);
        CheckLog();
    }

    // Plays a turn; true when the game ended.
    bool PlayOneTurn() {
        ++turns;
        const std::string before = t_.Shown();
        const PieceCounts counts0 = position().CountPieces();
        const Side mover = position().sideToMove;
        const Game& game = session().game();

        std::vector<Point> candidates;
        for (Point p : game.turn().movable)
            if (IsSelectable(position(), game.turn().movable, game.handicap(), p))
                candidates.push_back(p);
        EXPECT_FALSE(candidates.empty()) << before;
        if (candidates.empty()) return true;
        const Point start = PickFrom(candidates);
        session().OnPress(start);
        EXPECT_EQ(session().selected(), start);

        std::vector<int> path;
        int steps = 0;
        while (true) {
            const Point c = session().selected();
            std::vector<Point> targets;
            for (Direction d : kStepDirections) {
                const Point n = Neighbour(c, d);
                if (n != kNoPoint && position().IsEmptyAt(n) &&
                    CanStep(position(), game.handicap(), game.turn().movable.plainMoves,
                            game.turn().path, c, d))
                    targets.push_back(n);
            }
            if (targets.empty()) {
                ADD_FAILURE() << "no step for a movable piece at " << c << " in " << before;
                return true;
            }
            const Point to = PickFrom(targets);
            path.push_back(position().LabelAt(c));
            path.push_back(position().LabelAt(to));
            ++steps;
            if (steps > 1) session().OnPress(to);  // in a chain a click is enough
            session().OnRelease(to);
            if (t_.state() == Interaction::Choice) {
                ++choices;
                std::vector<Point> marked;
                for (Point p : session().MarkedPoints())
                    if (position().At(p) == PieceOf(Other(mover))) marked.push_back(p);
                EXPECT_EQ(marked.size(), 2u);
                session().OnPress(PickFrom(marked));
                session().OnRelease(kNoPoint);
            }
            if (t_.LogPath() != log_ || t_.state() != Interaction::Chain) break;
            if (Chance(10)) {
                t_.KeyUp(Key::Escape);
                break;
            }
        }
        if (steps > 1) ++chains;
        EXPECT_EQ(t_.state(), Interaction::Select);

        // A game that ended started the next one with a log of its own; its message (none
        // when a Vela game ends without a result) is the only one besides the choice's.
        const bool ended = t_.LogPath() != log_;
        int endings = 0;
        for (const auto& m : t_.platform.TakeMessages()) {
            if (m.owner == Platform::Owner::View) continue;
            EXPECT_EQ(m.caption, "Fin du jeu") << m.text;
            ++endings;
        }
        EXPECT_LE(endings, ended ? 1 : 0);
        if (!ended) t_.session.log().Flush();
        const std::vector<std::string> written = MoveAndUndoLines(ReadBytes(log_));
        if (written.size() == expected_.size()) {
            // The last piece was taken: the game ended before the move was finished.
            EXPECT_TRUE(ended);
            return true;
        }
        EXPECT_EQ(written.size(), expected_.size() + 1);
        const std::string& last = written.back();

        // The line names the path played, then the captured pieces.
        std::string line = "joueur ";
        line += Letter(mover);
        line += ": ";
        for (std::size_t i = 0; i < path.size(); ++i)
            line += (i ? "->" : "") + std::to_string(path[i]);
        line += ':';
        EXPECT_EQ(last.rfind(line, 0), 0u) << last << " / " << line;
        if (!ended) {
            // The board as the turn left it: no mark, nothing lost by the mover, and the
            // record and the line name exactly the pieces that disappeared; the moving piece
            // may end on a point its chain emptied earlier.
            const std::string after = t_.Shown();
            EXPECT_EQ(after.find_first_of("AB"), std::string::npos) << after;
            const PieceCounts counts1 = position().CountPieces();
            EXPECT_LE(counts1.a, counts0.a);
            EXPECT_LE(counts1.b, counts0.b);
            EXPECT_EQ(counts1.Of(mover), counts0.Of(mover));
            EXPECT_EQ(session().selected(), kNoPoint);
            EXPECT_TRUE(game.turn().path.IsEmpty());
            EXPECT_EQ(position().sideToMove, Other(mover));
            std::set<int> vanished;
            for (int k = 0; k < kPointCount; ++k) {
                const std::size_t at =
                    static_cast<std::size_t>(k / kColumns * (kColumns + 1) + k % kColumns);
                if (SideFromLetter(before[at]) == Other(mover) &&
                    SideFromLetter(after[at]) != Other(mover))
                    vanished.insert(k);
            }
            const std::vector<int>& captured = game.history().Top().captured;
            EXPECT_EQ(std::set<int>(captured.begin(), captured.end()), vanished);
            for (int k : captured) line += std::to_string(k) + ",";
            EXPECT_EQ(last, line + "\r\r");
        }
        expected_.push_back(last);
        if (ended) return true;

        if (Chance(5)) {
            ++undos;
            t_.Do(Command::UndoMove);
            EXPECT_EQ(position().sideToMove, mover);
            EXPECT_EQ(t_.Shown(), before);
            expected_.push_back(
                "coup pr\xe9"
                "c\xe9"
                "dent annul\xe9.\r\r");
        }
        return false;
    }

    // Lines end in CR CR LF on disk; getline strips the LF.
    void CheckLog() {
        t_.session.log().Flush();
        EXPECT_EQ(MoveAndUndoLines(ReadBytes(log_)), expected_) << log_;
    }

    std::mt19937 random_;
    TestSession t_;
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
