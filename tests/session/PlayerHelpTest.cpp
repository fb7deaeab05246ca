// What the session tells and shows the player: the guidance line in every state, the pieces
// that may move and the points the chosen one may reach, and the pieces that must capture when
// another one is pressed.

#include <functional>

#include "records/LogReplay.h"
#include "tests/session/SessionTesting.h"

namespace {

constexpr const char* kMove = "Faites glisser un pion, ou cliquez-le puis sa destination";
constexpr const char* kYourTurn = "Contre l'ordinateur, à vous (marron)";
constexpr const char* kComputersTurn = "Contre l'ordinateur, au tour de jaune";
constexpr const char* kBrownOfTwo = "2 joueurs, au tour de marron";

// Builds a full guidance line: the step, the turn and the match state, joined by " · ". The match
// state defaults to the plain game.
std::string Line(const std::string& step, const std::string& turn,
                 const std::string& match = "Riatra") {
    return step + " · " + turn + " · " + match;
}

// Counts are grouped by thousands with no-break spaces: 999 stays "999", and 1234567 becomes "1
// 234 567".
TEST(GuidanceText, CountsAndMatchStates) {
    const struct {
        std::uint64_t count;
        const char* grouped;
    } counts[] = {{0, "0"},
                  {999, "999"},
                  {1000, "1\u00A0000"},
                  {1234567, "1\u00A0234\u00A0567"},
                  {20000000, "20\u00A0000\u00A0000"}};
    for (const auto& c : counts) EXPECT_EQ(text::GroupedCount(c.count), c.grouped) << c.count;

    // One thinking state is reused for every match case, so only the last part of the line
    // changes.
    text::GuidanceFacts facts;
    facts.step = text::GuidanceFacts::Step::Thinking;
    facts.againstComputer = true;
    facts.sideToMove = Side::A;
    facts.nodes = 48213;
    facts.seconds = 7;
    const struct {
        Match match;
        const char* text;
    } matches[] = {{Match{}, "Riatra"},
                   {Match{true, Side::B, 0}, "Vela de marron, 3 chances restantes"},
                   {Match{true, Side::A, 1}, "Vela de jaune, 2 chances restantes"},
                   {Match{true, Side::B, 2}, "Vela de marron, 1 chance restante"},
                   {Match{true, Side::B, 3}, "Vela de marron, aucune chance restante"},
                   {Match{true, Side::B, 5}, "Vela de marron, aucune chance restante"},
                   {Match{true, std::nullopt, 0}, "Vela"}};
    // The chances left are 3 minus the Match's third field, and show none from 3 upward: 0 gives
    // 3, 2 gives the singular 1, and 5 gives none. A Match without a side shows only "Vela".
    for (const auto& m : matches) {
        facts.match = m.match;
        EXPECT_EQ(text::Guidance(facts),
                  Line("L'ordinateur réfléchit… 48\u00A0213 positions examinées, 7 s",
                       kComputersTurn, m.text));
    }
}

using Guidance = SessionTest;

// Each case sets up a fresh TestSession, so no state leaks from one setup into the next.
TEST_F(Guidance, TellsWhatToDoInEachState) {
    const struct {
        const char* name;
        std::function<void(TestSession&)> setUp;
        std::string expected;
    } cases[] = {
        {"start of a game against the computer", [](TestSession& t) { t.PlayAgainstTheComputer(); },
         Line(kMove, kYourTurn)},
        {"two players, side a to move", [](TestSession& t) { t.Do(Command::FirstMove); },
         Line(kMove, "2 joueurs, au tour de jaune")},
        {"a piece chosen by a click", [](TestSession& t) { t.Click(31); },
         Line("Cliquez la destination du pion choisi", kBrownOfTwo)},
        {"a chain that may go on",
         [](TestSession& t) {
             t.Place(kChainRows, Side::B);
             t.Drag(40, 31);
         },
         Line("Continuez la prise, ou Échap pour finir", kBrownOfTwo)},
        {"approach or withdrawal", [](TestSession& t) { t.Drag(23, 22); },
         Line("Cliquez le pion à prendre", kBrownOfTwo)},
        // The piece stays selected for the side that no longer moves: it is chosen by no one.
        {"a piece chosen, then the first move passed",
         [](TestSession& t) {
             t.Click(31);
             t.Do(Command::FirstMove);
         },
         Line(kMove, "2 joueurs, au tour de jaune")},
        {"a piece chosen, then the computer's first move handed over",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.Click(31);
             t.Do(Command::FirstMove);
         },
         Line("Jouez vous-même le premier coup de l'ordinateur", kComputersTurn)},
        {"a piece that may not move while others must capture", [](TestSession& t) { t.Click(40); },
         Line("Prise obligatoire : jouez un des pions entourés", kBrownOfTwo)},
        {"the computer's first move, played by the person",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.Do(Command::FirstMove);
         },
         Line("Jouez vous-même le premier coup de l'ordinateur", kComputersTurn)},
        {"the computer's move shown",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.choices.push_back(MoveChoice(14, 13));
             t.Drag(31, 22);
             t.FinishComputerTurn();
         },
         Line("Cliquez ou appuyez sur Espace pour jouer son coup", kComputersTurn)},
        {"a Vela game",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.session.SetMatch(Match{true, Side::B, 1}, false);
         },
         Line(kMove, kYourTurn, "Vela de marron, 2 chances restantes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session per case, not the fixture's session.
        TestSession t;
        c.setUp(t);
        EXPECT_EQ(t.session.GuidanceText(), c.expected);
    }
}

TEST_F(Guidance, CountsThePositionsTheComputerExamines) {
    PlayAgainstTheComputer();
    std::atomic<bool> counted{false};
    std::atomic<bool> release{false};
    // The stub computer publishes a node count and then blocks until released. This lets the line
    // be read in the middle of the search.
    session.SetComputer([&](const SearchRequest&, SearchControl* control) {
        control->nodes.store(1234567);
        counted = true;
        while (!release) std::this_thread::yield();
        return MoveChoice(14, 13);
    });
    Drag(31, 22);
    ASSERT_EQ(state(), Interaction::ComputerThinking);
    while (!counted) std::this_thread::yield();
    const std::string thinking = session.GuidanceText();
    const std::string counting =
        "L'ordinateur réfléchit… 1\u00A0234\u00A0567 positions examinées, ";
    // rfind(prefix, 0) == 0 checks that the line starts with the prefix. The seconds vary, so only
    // the text around them is matched.
    EXPECT_EQ(thinking.rfind(counting, 0), 0u) << thinking;
    EXPECT_NE(thinking.find(" s · Contre l'ordinateur, au tour de jaune · Riatra"),
              std::string::npos)
        << thinking;
    // Releasing the stub lets it return its move, so the turn can finish.
    release = true;
    FinishComputerTurn();
    // Once the turn is over, the node count and the elapsed seconds are reset to zero.
    EXPECT_EQ(session.ComputerNodes(), 0u);
    EXPECT_EQ(session.ComputerSeconds(), 0);
}

// A fixed level publishes its root candidates: the line tells how many are done out of how many.
TEST_F(Guidance, CountsTheCandidatesAFixedLevelHasDone) {
    PlayAgainstTheComputer();
    std::atomic<bool> counted{false};
    std::atomic<bool> release{false};
    // The candidate counts put "coup 12 sur 31" in the line, and the node count is then shown
    // without "examinées".
    session.SetComputer([&](const SearchRequest&, SearchControl* control) {
        control->nodes.store(27077559);
        control->candidatesTotal.store(31);
        control->candidatesDone.store(12);
        counted = true;
        while (!release) std::this_thread::yield();
        return MoveChoice(14, 13);
    });
    Drag(31, 22);
    while (!counted) std::this_thread::yield();
    const std::string thinking = session.GuidanceText();
    const std::string counting =
        "L'ordinateur réfléchit… coup 12 sur 31, 27\u00A0077\u00A0559 positions, ";
    EXPECT_EQ(thinking.rfind(counting, 0), 0u) << thinking;
    EXPECT_NE(thinking.find(" s · Contre l'ordinateur, au tour de jaune · Riatra"),
              std::string::npos)
        << thinking;
    release = true;
    FinishComputerTurn();
    // The candidate counters are also reset once the turn finishes.
    EXPECT_EQ(session.ComputerCandidatesDone(), 0);
    EXPECT_EQ(session.ComputerCandidatesTotal(), 0);
}

TEST_F(Guidance, DuringAReplayItAsksForALine) {
    const std::string path = logs.File("partie.log");
    // A log holding only its header line, ending in "\r\r\n", is enough to start a replay.
    WriteFileBytes(path, "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\n");
    ASSERT_TRUE(session.BeginReplay(path));
    EXPECT_EQ(session.GuidanceText(), "Relecture du journal : choisissez une ligne");
    // While a replay is running, no piece can be picked up.
    EXPECT_TRUE(session.MovablePieces().empty());
    session.EndReplay();
    // Ending the replay brings back the normal guidance for two players with brown to move.
    EXPECT_EQ(session.GuidanceText(), Line(kMove, kBrownOfTwo));
}

using PossibleMoves = SessionTest;

TEST_F(PossibleMoves, PiecesThatMayMoveAndWhereTheChosenOneGoes) {
    // The opening: the pieces that can capture into the centre.
    EXPECT_EQ(session.MovablePieces(), (std::vector<Point>{23, 30, 31, 32}));
    EXPECT_TRUE(session.Destinations().empty());
    Click(31);
    EXPECT_EQ(session.Destinations(), std::vector<Point>{22});

    // A chain: only the moving piece, and only the steps that capture again.
    Place(kChainRows, Side::B);
    Drag(40, 31);
    // During a chain, only the moving piece may move, and only to steps that capture again (32).
    EXPECT_EQ(session.MovablePieces(), std::vector<Point>{31});
    EXPECT_EQ(session.Destinations(), std::vector<Point>{32});

    // Plain moves: every free piece, and every empty neighbour.
    Place({"a........", ".........", ".........", "bb.......", "bb......b"}, Side::B);
    EXPECT_EQ(session.MovablePieces(), (std::vector<Point>{27, 28, 37, 44}));
    Click(44);
    EXPECT_EQ(session.Destinations(), (std::vector<Point>{34, 35, 43}));

    // Nothing while the computer has the move.
    PlayAgainstTheComputer();
    choices.push_back(MoveChoice(0, 1));
    Drag(44, 43);
    // While the computer is thinking, and while its move is shown, nothing can move and nothing is
    // offered.
    EXPECT_TRUE(session.MovablePieces().empty());
    EXPECT_TRUE(session.Destinations().empty());
    FinishComputerTurn();
    EXPECT_TRUE(session.MovablePieces().empty());
}

// Passing the first move keeps the selected piece of the side that moved before: it has no
// destinations for the side now to move, and a click where it could have gone moves nothing.
TEST_F(PossibleMoves, APieceKeptFromTheOtherSideHasNoDestinations) {
    Click(31);
    ASSERT_EQ(session.Destinations(), std::vector<Point>{22});
    Do(Command::FirstMove);
    ASSERT_EQ(session.position().sideToMove, Side::A);
    EXPECT_EQ(session.selected(), At(31));
    EXPECT_TRUE(session.Destinations().empty());

    // The kept piece is not side a's, so clicking where it could have gone only clears the
    // selection and the board stays as it was.
    Click(22);
    EXPECT_EQ(session.selected(), kNoPoint);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    // Side a plays its own piece as usual.
    Drag(13, 22);
    EXPECT_TRUE(Holds(ContentAt(22), Side::A));
    EXPECT_EQ(ContentAt(13), Content::Empty);
}

TEST_F(PossibleMoves, APieceThatMayNotMoveShowsThoseThatMustCapture) {
    // Watching the painting lets platform.changes count repaints caused by the press.
    WatchPainting();
    Press(40);  // side b's 40 has no capture; 23, 30, 31 and 32 have
    EXPECT_TRUE(session.MustCaptureShown());
    EXPECT_EQ(session.selected(), kNoPoint);
    // The pieces that must capture are shown on the board only, with no message.
    EXPECT_TRUE(platform.messages.empty());
    const int repaints = platform.changes;
    Release(40);
    // The pieces stay shown after the release, until the next action.
    EXPECT_TRUE(session.MustCaptureShown());
    EXPECT_GT(repaints, 0);

    // The next action clears it: a press on a piece that may move selects it.
    Press(31);
    EXPECT_FALSE(session.MustCaptureShown());
    EXPECT_EQ(session.selected(), At(31));
    Release(31);

    // Plain moves: a walled piece is simply not chosen.
    Place({"a........", ".........", ".........", "bb.......", "bb......b"}, Side::B);
    // With no capture anywhere, a walled piece shows no must-capture pieces.
    Click(36);
    EXPECT_FALSE(session.MustCaptureShown());
}

}  // namespace
