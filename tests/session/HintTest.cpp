// The hint ("Conseil"): asked of the Expert search for the side to move, on the worker, shown
// without being played, and cleared by a press (which then acts as usual), by a key, and by the
// commands that change the game; when it may be asked; a search given up and one that never
// runs beside another.

#include <functional>
#include <thread>

#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

// Side a on 0, side b on 44: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};
// The opening capture of side b: 31 to the centre, taking 13 and 4.
const ComputerChoice kOpeningHint = MoveChoice(31, 22, {4, 13});
constexpr const char* kOpeningHintText =
    "Conseil : 31 \u2192 22, prend 2 pions · 2 joueurs, au tour de marron · Riatra";

class HintTest : public SessionTest {
  protected:
    // Asks for a hint and lets the scripted computer answer it.
    void ShowHint(const ComputerChoice& choice) {
        choices.push_back(choice);
        Do(Command::Hint);
        ASSERT_TRUE(session.HintSearching());
        FinishComputerTurn();
        ASSERT_TRUE(session.CurrentHint().has_value());
    }
};

TEST(HintText, PathAndCaptures) {
    const struct {
        std::vector<int> path;
        int captures;
        const char* text;
    } cases[] = {{{44, 43}, 0, "Conseil : 44 \u2192 43"},
                 {{31, 22}, 1, "Conseil : 31 \u2192 22, prend 1 pion"},
                 {{40, 31, 32}, 5, "Conseil : 40 \u2192 31 \u2192 32, prend 5 pions"}};
    for (const auto& c : cases) {
        text::GuidanceFacts facts;
        facts.step = text::GuidanceFacts::Step::HintShown;
        facts.againstComputer = true;
        facts.hintPath = c.path;
        facts.hintCaptures = c.captures;
        EXPECT_EQ(text::Guidance(facts),
                  std::string(c.text) + " · Contre l'ordinateur, à vous (marron) · Riatra");
    }
}

TEST_F(HintTest, ShownWithoutBeingPlayedThenThePressThatClearsItPlays) {
    const std::string before = Shown();
    choices.push_back(kOpeningHint);
    Do(Command::Hint);
    // Searched on the worker: the board still answers, the item waits.
    EXPECT_TRUE(session.HintSearching());
    EXPECT_TRUE(session.IsSearching());
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));
    EXPECT_EQ(session.CurrentCursor(), Cursor::Busy);
    EXPECT_EQ(session.GuidanceText().rfind("L'ordinateur cherche un conseil… ", 0), 0u)
        << session.GuidanceText();
    const int refreshes = platform.changes;
    FinishComputerTurn();
    EXPECT_GT(platform.changes, refreshes);

    // The Expert search was asked for side b's move on this very position.
    EXPECT_EQ(lastRequest.level, Level::Expert);
    EXPECT_EQ(lastRequest.timeBudgetMs, 1000);
    EXPECT_EQ(lastRequest.position.sideToMove, Side::B);
    EXPECT_EQ(BoardString(lastRequest.position), before);

    const std::optional<ShownMove> hint = session.CurrentHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->origin, At(31));
    EXPECT_EQ(hint->destination, At(22));
    EXPECT_EQ(hint->captured, (std::vector<Point>{At(4), At(13)}));
    EXPECT_EQ(hint->path, (std::vector<Point>{At(31), At(22)}));
    // Not played, not logged, not the computer's move.
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(session.game().history().IsEmpty());
    EXPECT_TRUE(GameLines().empty());
    EXPECT_FALSE(session.CurrentShownMove());
    EXPECT_FALSE(session.HintSearching());
    EXPECT_EQ(session.CurrentCursor(), Cursor::Default);
    EXPECT_EQ(session.GuidanceText(), kOpeningHintText);
    EXPECT_TRUE(session.IsCommandEnabled(Command::Hint));

    // The press on the hinted piece clears the hint and picks the piece up; the move follows.
    Press(31);
    EXPECT_FALSE(session.CurrentHint());
    EXPECT_EQ(session.selected(), At(31));
    Release(22);
    EXPECT_EQ(GameLines().size(), 1u);
    EXPECT_EQ(ContentAt(22), Content::B);
    EXPECT_EQ(session.position().sideToMove, Side::A);
}

TEST_F(HintTest, ClearedByAKeyAPressAndTheCommandsThatChangeTheGame) {
    const struct {
        const char* name;
        std::function<void(TestSession&)> act;
        bool kept;
    } cases[] = {
        {"a key going down", [](TestSession& t) { t.KeyDown(Key::Other); }, false},
        {"Escape going down", [](TestSession& t) { t.KeyDown(Key::Escape); }, false},
        {"a press off the board", [](TestSession& t) { t.PressOffBoard(); }, false},
        {"a press on a piece that may not move", [](TestSession& t) { t.Press(40); }, false},
        {"Nouveau jeu", [](TestSession& t) { t.Do(Command::NewGame); }, false},
        {"Inverser l'Akalana", [](TestSession& t) { t.Do(Command::InvertBoard); }, false},
        {"Passer la première main", [](TestSession& t) { t.Do(Command::FirstMove); }, false},
        {"Contre ordinateur", [](TestSession& t) { t.Do(Command::AgainstComputer); }, false},
        {"a key going up only", [](TestSession& t) { t.KeyUp(Key::Other); }, true},
        {"Numéroter les pions",
         [](TestSession& t) {
             t.platform.Answer(true);
             t.Do(Command::Numbering);
         },
         true},
        {"2 joueurs", [](TestSession& t) { t.Do(Command::TwoPlayers); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        t.choices.push_back(kOpeningHint);
        t.Do(Command::Hint);
        t.FinishComputerTurn();
        ASSERT_TRUE(t.session.CurrentHint());
        const int repaints = t.platform.changes;
        c.act(t);
        EXPECT_EQ(t.session.CurrentHint().has_value(), c.kept);
        EXPECT_EQ(t.session.GuidanceText().rfind("Conseil", 0) == 0, c.kept)
            << t.session.GuidanceText();
        if (!c.kept) {
            EXPECT_GT(t.platform.changes, repaints);
        }
        EXPECT_EQ(t.computerTurns, 1);
    }

    // An undo clears it too, after a move of each side.
    Drag(31, 22);
    Drag(12, 13);
    ShowHint(MoveChoice(23, 22));
    Do(Command::UndoMove);
    EXPECT_FALSE(session.CurrentHint());
}

TEST_F(HintTest, AskedForWhicheverPersonIsToMove) {
    const struct {
        const char* name;
        std::function<void(TestSession&)> setUp;
        Side side;
    } cases[] = {
        {"two players, side b", [](TestSession&) {}, Side::B},
        {"two players, side a", [](TestSession& t) { t.Drag(31, 22); }, Side::A},
        {"against the computer, the person's turn",
         [](TestSession& t) { t.PlayAgainstTheComputer(); }, Side::B},
        {"against the computer, the person plays its first move",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.Do(Command::FirstMove);
             t.Messages();
         },
         Side::A},
        {"a Vela game at Débutant",
         [](TestSession& t) {
             t.session.SetMatch(Match{true, Side::B, 0}, true);
         },
         Side::B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        c.setUp(t);
        ASSERT_TRUE(t.session.IsCommandEnabled(Command::Hint));
        const std::string position = t.Shown();
        t.choices.push_back(MoveChoice(0, 0));  // the answer is not looked at here
        t.Do(Command::Hint);
        t.session.JoinWorker();
        EXPECT_EQ(t.lastRequest.position.sideToMove, c.side);
        EXPECT_EQ(BoardString(t.lastRequest.position), position);
        EXPECT_EQ(t.lastRequest.level, Level::Expert);
        EXPECT_EQ(t.lastRequest.velaMatch, t.session.game().match().velaMatch);
        EXPECT_EQ(t.lastRequest.handicap.restriction, t.session.game().handicap().restriction);
        EXPECT_EQ(t.lastRequest.handicap.velaSide, t.session.game().handicap().velaSide);
    }
}

TEST_F(HintTest, AskedOnlyWhenAPersonIsAtTheStartOfATurn) {
    // A chosen piece is put down: the position is searched without its mark.
    Click(31);
    ASSERT_EQ(session.selected(), At(31));
    ShowHint(kOpeningHint);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(BoardString(lastRequest.position), Rows(kInitialRows));

    // Not in a chain, nor during a choice.
    Place(kChainRows, Side::B);
    Drag(40, 31);
    ASSERT_EQ(state(), Interaction::Chain);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));
    Place(kInitialRows, Side::B);
    Drag(23, 22);
    ASSERT_EQ(state(), Interaction::Choice);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));

    // Not while the computer thinks, nor while its move waits to be played.
    Place(kPlainRows, Side::B);
    PlayAgainstTheComputer();
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));
    Do(Command::Hint);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));
    EXPECT_FALSE(session.CurrentHint());
    KeyUp(Key::Space);
    EXPECT_TRUE(session.IsCommandEnabled(Command::Hint));
    EXPECT_EQ(computerTurns, 2);

    // Not during the replay.
    const std::string path = logs.File("partie.log");
    WriteFileBytes(path, "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\n");
    ASSERT_TRUE(session.BeginReplay(path));
    EXPECT_FALSE(session.IsCommandEnabled(Command::Hint));
}

// A hint whose search never ends unless stopped: the person's press gives it up and plays; the
// computer's turn that follows waits for it to end, so two searches never run at once, and its
// late answer is ignored.
TEST_F(HintTest, ASearchGivenUpEndsBeforeTheNextOneAndItsAnswerIsIgnored) {
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> hintSearching{false};
    session.SetComputer([&](const SearchRequest& request, SearchControl* control) {
        mostAtOnce = std::max(mostAtOnce.load(), ++running);
        ComputerChoice choice = MoveChoice(0, 1);
        if (request.position.sideToMove == Side::B) {
            control->nodes.store(1234567, std::memory_order_relaxed);
            hintSearching = true;
            while (!control->stop.load()) std::this_thread::yield();
            choice = MoveChoice(44, 43);  // chosen anyway, too late
        }
        --running;
        return choice;
    });
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::B);
    Do(Command::Hint);
    while (!hintSearching) std::this_thread::yield();
    EXPECT_EQ(session.GuidanceText().rfind("L'ordinateur cherche un conseil… 1\u00A0234\u00A0567 "
                                           "positions examinées, ",
                                           0),
              0u)
        << session.GuidanceText();

    Drag(44, 35);  // gives the search up and moves; the computer's turn begins
    EXPECT_FALSE(session.HintSearching());
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    FinishComputerTurn();
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_FALSE(session.CurrentHint());
    EXPECT_EQ(GameLines(), (Strings{"joueur b: 44->35:", "joueur a: 0->1:"}));
}

}  // namespace
