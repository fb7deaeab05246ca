// The Expert level: "Niveau expert" checked and unchecked, the "Niveau" question leaving it,
// their log lines and the status line, a session started at Expert, and the computer's turn at
// Expert asking the Expert search with the session's time budget.

#include "computer/Endgame.h"
#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kBeginnerLine = "niveau: Débutant";
constexpr const char* kAdvancedLine = "niveau: Avancé";
constexpr const char* kExpertLine = "niveau: Expert";
constexpr const char* kBeginnerStatus = "Niveau \"Débutant\".";
constexpr const char* kAdvancedStatus = "Niveau \"Avancé\".";
constexpr const char* kExpertStatus = "Niveau \"Expert\".";

// Side a on 0, side b on 44: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

using ExpertLevel = SessionTest;

TEST_F(ExpertLevel, CheckedItPlaysExpertTheQuestionLeavesItUncheckedItGoesBack) {
    EXPECT_FALSE(session.IsCommandEnabled(Command::ExpertLevel));  // two players
    PlayAgainstTheComputer();
    ASSERT_TRUE(session.IsCommandEnabled(Command::ExpertLevel));

    enum class Use { ExpertItem, QuestionYes, QuestionNo };
    const struct {
        const char* name;
        Use use;
        Level level;
        const char* line;
        const char* status;
    } steps[] = {
        {"checked", Use::ExpertItem, Level::Expert, kExpertLine, kExpertStatus},
        {"unchecked: back to Débutant", Use::ExpertItem, Level::Beginner, kBeginnerLine,
         kBeginnerStatus},
        {"Avancé chosen", Use::QuestionYes, Level::Advanced, kAdvancedLine, kAdvancedStatus},
        {"checked over Avancé", Use::ExpertItem, Level::Expert, kExpertLine, kExpertStatus},
        {"unchecked: back to Avancé", Use::ExpertItem, Level::Advanced, kAdvancedLine,
         kAdvancedStatus},
        {"checked again", Use::ExpertItem, Level::Expert, kExpertLine, kExpertStatus},
        {"the question answered No leaves Expert", Use::QuestionNo, Level::Beginner, kBeginnerLine,
         kBeginnerStatus},
        {"checked over Débutant", Use::ExpertItem, Level::Expert, kExpertLine, kExpertStatus},
        {"the question answered Yes leaves Expert", Use::QuestionYes, Level::Advanced,
         kAdvancedLine, kAdvancedStatus},
    };
    std::size_t lines = GameLines().size();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int refreshes = platform.changes;
        if (step.use == Use::ExpertItem) {
            Do(Command::ExpertLevel);
        } else {
            platform.Answer(step.use == Use::QuestionYes);
            Do(Command::Level);
        }
        EXPECT_EQ(session.level(), step.level);
        EXPECT_NE(session.fixedLevel(), Level::Expert);
        EXPECT_EQ(session.StatusLineContents().level, step.status);
        EXPECT_GT(platform.changes, refreshes);
        // One level line per use, even when the level does not change.
        const Strings written = GameLines();
        ASSERT_EQ(written.size(), ++lines);
        EXPECT_EQ(written.back(), step.line);
    }
    EXPECT_EQ(platform.questions.size(), 3u);
    Do(Command::TwoPlayers);
    EXPECT_FALSE(session.IsCommandEnabled(Command::ExpertLevel));
}

TEST_F(ExpertLevel, EachNewLogNamesTheExpertLevel) {
    PlayAgainstTheComputer();
    Do(Command::ExpertLevel);
    const std::string first = LogPath();
    Do(Command::NewGame);
    ASSERT_NE(LogPath(), first);
    EXPECT_EQ(LogLines(),
              (Strings{"joueur 'a': couleur jaune, joueur 'b': couleur marron", kExpertLine}));
    EXPECT_EQ(session.level(), Level::Expert);
}

TEST(ExpertLevelStart, ASessionStartedAtExpertGoesBackToItsFixedLevel) {
    const struct {
        StartOptions options;
        Level level, fixed, unchecked;
        const char* firstLevel;
    } cases[] = {
        {{Level::Expert, Level::Advanced},
         Level::Expert,
         Level::Advanced,
         Level::Advanced,
         kExpertLine},
        {{Level::Expert, Level::Beginner},
         Level::Expert,
         Level::Beginner,
         Level::Beginner,
         kExpertLine},
        // The fixed level matters only under Expert.
        {{Level::Advanced, Level::Beginner},
         Level::Advanced,
         Level::Advanced,
         Level::Expert,
         kAdvancedLine},
    };
    for (const auto& c : cases) {
        TestSession t;
        t.session.Start(c.options);
        EXPECT_EQ(t.session.level(), c.level);
        EXPECT_EQ(t.session.fixedLevel(), c.fixed);
        EXPECT_EQ(t.LogLines().at(1), c.firstLevel);
        t.Do(Command::ExpertLevel);  // Start plays against the computer
        EXPECT_EQ(t.session.level(), c.unchecked);
    }
}

TEST_F(ExpertLevel, TheComputersTurnAsksTheExpertSearchWithTheSessionsBudget) {
    EXPECT_EQ(GameSession::kExpertBudget, std::chrono::milliseconds(1000));
    PlayAgainstTheComputer();
    Do(Command::ExpertLevel);
    const struct {
        const char* name;
        std::optional<std::chrono::milliseconds> budget;
        int expectedMs;
    } cases[] = {{"the program's budget", std::nullopt, 1000},
                 {"a shorter one", std::chrono::milliseconds(30), 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.budget) session.SetExpertBudget(*c.budget);
        Place(kPlainRows, Side::B);
        choices.push_back(MoveChoice(0, 9));
        Drag(44, 35);
        ASSERT_EQ(state(), Interaction::ComputerThinking);
        EXPECT_TRUE(session.IsSearching());
        FinishComputerTurn();
        EXPECT_EQ(lastRequest.level, Level::Expert);
        EXPECT_EQ(lastRequest.timeBudgetMs, c.expectedMs);
        EXPECT_EQ(lastRequest.position.sideToMove, Side::A);
        EXPECT_EQ(BoardString(lastRequest.position),
                  "a......../........./........./........b/.........");
        // Shown, logged and played as at the other levels; undo takes both moves back.
        ASSERT_EQ(state(), Interaction::MoveShown);
        EXPECT_EQ(GameLines().back(), "joueur a: 0->9:");
        KeyUp(Key::Space);
        EXPECT_EQ(Shown(), "........./a......../........./........b/.........");
        Do(Command::UndoMove);
        EXPECT_EQ(Shown(), Rows(kPlainRows));
        EXPECT_EQ(session.position().sideToMove, Side::B);
    }
}

// The computer's first move of a full board and a Vela game at Expert: the same messages and
// the same match as at the other levels, the request carrying the handicap.
TEST_F(ExpertLevel, TheFirstMoveOfAFullBoardAndAVelaGame) {
    PlayAgainstTheComputer();
    Do(Command::ExpertLevel);
    Do(Command::TwoPlayers);
    Do(Command::FirstMove);
    ComputerChoice opening = MoveChoice(13, 22, {31, 40});
    opening.openingCapture = true;
    choices.push_back(opening);
    Do(Command::AgainstComputer);
    FinishComputerTurn();
    EXPECT_EQ(lastRequest.level, Level::Expert);
    EXPECT_EQ(lastRequest.position.CountPieces().Total(), 44);
    EXPECT_EQ(Messages(), Strings{"Sélection du premier coup de l'ordinateur"});
    ASSERT_EQ(state(), Interaction::MoveShown);
    KeyUp(Key::Space);
    EXPECT_EQ(ContentAt(22), Content::A);

    // A Vela game: side a, the computer, is the Vela side and cannot move.
    session.SetMatch(Match{true, Side::A, 1}, true);
    Place(kPlainRows, Side::A);
    choices.push_back(NoMoveChoice());
    Do(Command::AgainstComputer);
    FinishComputerTurn();
    EXPECT_TRUE(lastRequest.velaMatch);
    EXPECT_TRUE(lastRequest.handicap.restriction);
    EXPECT_EQ(lastRequest.handicap.velaSide, Side::A);
    EXPECT_EQ(Messages(), Strings{"Plus aucun mouvement possible!\r\nVous avez perdu le Vela."});
    EXPECT_FALSE(session.game().match().velaMatch);
    EXPECT_EQ(session.level(), Level::Expert);
    EXPECT_EQ(LogLines().at(1), kExpertLine);
}

// The Expert of the program is given the game's positions since the last capture: a line that
// comes back to one of them is a draw, so the side ahead does not go round in circles. The game
// goes there and back (the computer's step and back, the person's step and back); then the
// Expert, a side ahead, avoids the step that only the game's earlier positions show to repeat.
TEST_F(ExpertLevel, TheComputerIsGivenTheGamesPositionsSinceTheLastCapture) {
    const BoardRows kAhead = {"a.a......", ".........", "....a....", ".........", "........b"};
    auto expert = [](SearchRequest request) {
        request.level = Level::Expert;
        request.maxDepth = 5;
        return ChooseComputerMove(request);
    };
    PlayAgainstTheComputer();
    Place(kAhead, Side::A);
    const ComputerChoice first = expert(RequestFor(session.play(), Level::Expert));
    ASSERT_EQ(first.kind, ComputerChoice::Kind::Move);
    ASSERT_TRUE(first.move.captured.empty());
    const Position start = session.position();

    const ComputerChoice there = MoveChoice(first.move.origin(), first.move.destination());
    choices = {there, MoveChoice(first.move.destination(), first.move.origin()), there};
    Do(Command::AgainstComputer);  // side a to move: the computer plays
    FinishComputerTurn();
    KeyUp(Key::Space);
    Drag(44, 35);
    FinishComputerTurn();
    ASSERT_TRUE(session.game().turn().movable.plainMoves);  // the step back is legal
    KeyUp(Key::Space);
    Drag(35, 44);
    ASSERT_EQ(session.position(), start);
    FinishComputerTurn();
    ASSERT_EQ(computerTurns, 3);
    ASSERT_EQ(lastRequest.earlierPositions.size(), 4u);
    EXPECT_EQ(lastRequest.earlierPositions.front(), start);
    // With them the step is a draw and the Expert plays another; without them it plays it.
    auto line = [](const ComputerChoice& choice) {
        return GameLog::MoveLine(choice.move, MoveNotation::Whole);
    };
    EXPECT_NE(line(expert(lastRequest)), line(first));
    SearchRequest forgetful = lastRequest;
    forgetful.earlierPositions.clear();
    EXPECT_EQ(line(expert(forgetful)), line(first));
}

// The endgame tables, once loaded, go with every request of the Expert, the hint's too; a
// trouble with their file is told once.
TEST_F(ExpertLevel, TheEndgameTablesGoWithEveryExpertRequest) {
    const auto tables = computer_detail::BuildEndgameTables(3);
    computer_detail::EndgameLoad load;
    load.tables = tables;
    load.fault = computer_detail::EndgameFault::Damaged;
    load.error = "damaged endgame tables (checksum): /cache/endgame-5.mvt";
    load.path = "/cache/endgame-5.mvt";
    session.SetEndgameTables(load);
    EXPECT_EQ(Messages(), Strings{"Les tables de finale de l'ordinateur ont dû être refaites : le "
                                  "fichier /cache/endgame-5.mvt est abîmé.\r\n"
                                  "L'ordinateur s'en sert dès maintenant."});
    PlayAgainstTheComputer();
    Place(kPlainRows, Side::A);
    choices.push_back(MoveChoice(0, 1));
    Do(Command::AgainstComputer);
    FinishComputerTurn();
    EXPECT_EQ(lastRequest.endgameTables, tables);
    KeyUp(Key::Space);
    choices.push_back(MoveChoice(44, 43));
    Do(Command::Hint);
    FinishComputerTurn();
    EXPECT_EQ(lastRequest.endgameTables, tables);
    EXPECT_TRUE(Messages().empty());
}

// Whatever went wrong with the tables' file is told in French, with the file, once the tables
// serve; a file that was simply missing, and saved since, is not told.
TEST(EndgameTablesText, EveryFaultInFrench) {
    using computer_detail::EndgameFault;
    const std::string path = "/cache/endgame-5.mvt";
    const std::string rebuilt = "Les tables de finale de l'ordinateur ont dû être refaites : ";
    const std::string notSaved = "\r\nElles ne peuvent pas être enregistrées dans " + path +
                                 " : elles seront refaites au prochain démarrage.";
    const std::string ending = "\r\nL'ordinateur s'en sert dès maintenant.";
    const struct {
        EndgameFault fault;
        bool notSaved;
        std::string text;
    } cases[] = {
        {EndgameFault::None, false, ""},
        {EndgameFault::None, true,
         "Les tables de finale de l'ordinateur ont été faites." + notSaved + ending},
        {EndgameFault::NotAFile, true,
         rebuilt + path +
             " n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)." +
             notSaved + ending},
        {EndgameFault::Unreadable, false,
         rebuilt + "le fichier " + path + " ne peut pas être lu." + ending},
        {EndgameFault::NotTables, false,
         rebuilt + "le fichier " + path + " n'est pas un fichier de tables de finale." + ending},
        {EndgameFault::OtherVersion, false,
         rebuilt + "le fichier " + path + " est d'une autre version." + ending},
        {EndgameFault::Damaged, false, rebuilt + "le fichier " + path + " est abîmé." + ending},
        {EndgameFault::Inconsistent, false,
         rebuilt + "les valeurs du fichier " + path + " ne suivent pas les règles du jeu." +
             ending},
    };
    for (const auto& c : cases) {
        computer_detail::EndgameLoad load;
        load.fault = c.fault;
        load.notSaved = c.notSaved;
        load.path = path;
        load.error = "an English error that is never shown";
        EXPECT_EQ(text::EndgameTablesText(load), c.text) << static_cast<int>(c.fault);
    }
}

}  // namespace
