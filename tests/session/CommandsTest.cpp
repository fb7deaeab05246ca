// The menu commands: their effect on the session, the log and the state, their enabling, and
// saved games.

#include "records/SavedGame.h"
#include "tests/session/ViewTesting.h"

namespace {

constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "b.......b"};

using Commands = ViewTest;

TEST_F(Commands, NewGameKeepsTheMatchAndTheOptions) {
    session.velaMatch = 1;
    session.velaSide = 'a';
    session.velaLosses = 1;
    session.numbering = 1;
    session.middleRowVariant = 1;
    Position(kChainRows, 'b');
    Drag(40, 31);  // a chain left open
    const std::string oldLog = session.logFile.Path();
    view.OnNewGame();
    EXPECT_NE(session.logFile.Path(), oldLog);
    EXPECT_EQ(Shown(), "aaaaaaaaa/aaaaaaaaa/abab.abab/bbbbbbbbb/bbbbbbbbb");
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.selected, nullptr);
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_TRUE(session.history.IsEmpty());
    EXPECT_TRUE(session.rules.chainPath.IsEmpty());
    EXPECT_EQ(session.velaRestriction, 1);
    EXPECT_EQ(session.velaSide, 'a');
    EXPECT_EQ(session.velaLosses, 1);
    EXPECT_EQ(session.numbering, 1);
    EXPECT_EQ(session.mode, '2');
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(Commands, EverythingThatTouchesTheGameWaitsForTheComputer) {
    PlayAgainstScript();
    Position(kPlainRows, 'b');
    computer.moves.push_back({0, 1, {}});
    Drag(44, 43);
    ASSERT_EQ(view.state, 'M');
    const int blocked[] = {command_id::kNewGame,
                           command_id::kSave,
                           command_id::kLoad,
                           command_id::kTwoPlayers,
                           command_id::kAgainstComputer,
                           command_id::kUndoMove,
                           command_id::kFirstMove,
                           command_id::kLevel,
                           command_id::kInvertBoard,
                           command_id::kLayoutVariant,
                           command_id::kReplay};
    for (int id : blocked) EXPECT_FALSE(view.IsCommandEnabled(id)) << id;
    for (int id :
         {command_id::kNumbering, command_id::kHelp, command_id::kAbout, command_id::kQuit})
        EXPECT_TRUE(view.IsCommandEnabled(id)) << id;
    // Called anyway, they leave the game alone.
    view.OnNewGame();
    view.OnTwoPlayers();
    view.OnInvertBoard();
    EXPECT_TRUE(platform.fileChoices.empty());
    FinishComputerTurn();
    EXPECT_EQ(view.state, 'O');
    EXPECT_EQ(session.mode, 'M');
    EXPECT_EQ(session.history.Count(), 1);
}

TEST_F(Commands, AgainstComputerStartsItOnlyWhenSideAIsToMove) {
    session.computer = &computer;
    Position(kPlainRows, 'b');
    view.OnAgainstComputer();
    EXPECT_EQ(session.mode, 'M');
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(computer.turns, 0);

    view.OnTwoPlayers();
    EXPECT_EQ(session.mode, '2');
    Drag(44, 43);
    ASSERT_EQ(session.sideToMove, 'a');
    computer.moves.push_back({0, 1, {}});
    view.OnAgainstComputer();
    EXPECT_EQ(view.state, 'M');
    FinishComputerTurn();
    EXPECT_EQ(view.state, 'O');
    EXPECT_EQ(computer.turns, 1);

    // On show, changing the mode leaves the move waiting for its confirmation.
    view.OnTwoPlayers();
    view.OnAgainstComputer();
    EXPECT_EQ(view.state, 'O');
    view.OnKeyUp(kKeySpace);
    EXPECT_EQ(At(1)->content, 'a');
}

TEST_F(Commands, AgainstComputerEndsSideAsOpenChainAndHandsTheTurnToThePerson) {
    session.computer = &computer;
    Position({"b...b....", "....b....", "....b....", "......bb.", "....a...a"}, 'a');
    Drag(40, 31);  // a takes 22, 13, 4 and could go on
    ASSERT_EQ(view.state, 'C');
    view.OnAgainstComputer();
    EXPECT_EQ(GameLines(), std::vector<std::string>{"joueur a: 40->31:4,13,22,"});
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(computer.turns, 0);
}

TEST_F(Commands, FirstMoveItemFollowsTheModeAndThePieceCount) {
    EXPECT_EQ(view.CommandText(command_id::kFirstMove), "Passer la première main");
    EXPECT_EQ(view.CommandText(command_id::kNewGame), std::nullopt);
    EXPECT_TRUE(view.IsCommandEnabled(command_id::kFirstMove));
    view.OnFirstMove();
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_TRUE(platform.messages.empty());

    PlayAgainstScript();
    EXPECT_EQ(view.CommandText(command_id::kFirstMove), "Premier coup à l'ordinateur");
    view.OnFirstMove();
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Exécutez le premier coup à faire jouer par l'ordinateur."});
    EXPECT_EQ(computer.turns, 0);

    // A pending choice has taken nothing: the item stays, and using it takes the step back.
    Drag(23, 22);
    ASSERT_EQ(view.state, 'A');
    view.OnFirstMove();
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_TRUE(session.history.IsEmpty());

    view.OnTwoPlayers();
    view.OnFirstMove();
    Drag(31, 22);  // a capture greys the item
    EXPECT_FALSE(view.IsCommandEnabled(command_id::kFirstMove));
}

TEST_F(Commands, LevelAnswerSetsTheLevelAndLogsIt) {
    EXPECT_FALSE(view.IsCommandEnabled(command_id::kLevel));
    session.mode = 'M';
    for (bool yes : {true, false, false}) {
        platform.Answer(yes);
        view.OnLevel();
        EXPECT_EQ(session.beginnerLevel, yes ? 0 : 1);
        EXPECT_EQ(GameLines().back(), yes ? "niveau: Avancé" : "niveau: Débutant");
    }
    EXPECT_EQ(platform.questions.back().text, "Voulez-vous jouer avec le niveau avancé?");
    EXPECT_EQ(platform.questions.back().title, "Choix du niveau de l'ordinateur");
    view.OnTwoPlayers();
    EXPECT_FALSE(view.IsCommandEnabled(command_id::kLevel));
}

TEST_F(Commands, NumberingHelpAndLayoutVariant) {
    platform.Answer(true);
    view.OnNumbering();
    EXPECT_TRUE(view.NumberingShown());
    EXPECT_EQ(platform.questions.back().text, "Numéroter les pion?");
    EXPECT_EQ(platform.questions.back().title, "Option de numérotation");
    platform.Answer(false);
    view.OnNumbering();
    EXPECT_FALSE(view.NumberingShown());

    view.OnHelp();
    EXPECT_EQ(platform.helpRequests, 1);

    struct Case {
        bool yes;
        int variant;
        const char* line;
        const char* middleRow;
    };
    for (const Case c : {Case{false, 1, "Lahimbela: droite", "abab.abab"},
                         Case{true, 0, "Lahimbela: gauche", "baba.baba"}}) {
        Drag(31, 22);
        std::vector<std::string> left = LogLines();
        platform.Answer(c.yes);
        view.OnLayoutVariant();
        EXPECT_EQ(platform.questions.back().text, "Voulez-vous commencer avec Lahimbela à droite?");
        EXPECT_EQ(platform.questions.back().title, "Choix du premier Lahimbela");
        EXPECT_EQ(session.middleRowVariant, c.variant);
        // The layout line closes the log of the game being left.
        left.push_back(c.line);
        auto files = std::filesystem::directory_iterator(logs.path());
        bool found = false;
        for (const auto& f : files)
            if (f.path().string() != session.logFile.Path() &&
                SplitLog(ReadBytes(f.path().string())) == left)
                found = true;
        EXPECT_TRUE(found) << c.line;
        EXPECT_EQ(LogLines().size(), 2u);
        EXPECT_EQ(Shown().substr(20, 9), c.middleRow);
        EXPECT_TRUE(session.history.IsEmpty());
    }
}

// The whole position: contents and labels by place, byIndex, the history's references.
std::string Fingerprint(const Board& board, const MoveHistory& history) {
    std::string s;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        s += p->content;
        s += std::to_string(p->index) + ",";
    });
    for (int k = 0; k < kPointCount; ++k)
        s += std::to_string(board.byIndex[static_cast<std::size_t>(k)]->index) + ";";
    for (const MoveRecord& r : history.Records()) {
        s += "|" + std::to_string(r.start->index) + ">" + std::to_string(r.end->index) + ":";
        for (BoardPoint* p : r.captured) s += std::to_string(p->index) + ",";
    }
    return s;
}

TEST_F(Commands, HalfTurnTwiceRestoresEverythingAndUndoFollowsTheLabels) {
    Drag(31, 22);
    if (view.state == 'C') view.OnKeyUp(kKeyEscape);
    Drag(12, 4);
    if (view.state == 'C') view.OnKeyUp(kKeyEscape);
    ASSERT_EQ(session.history.Count(), 2);
    const std::string before = Fingerprint(board, session.history);
    std::string byLabel;
    for (BoardPoint* p : board.byIndex) byLabel += p->content;

    view.OnInvertBoard();
    EXPECT_EQ(board.root->index, 44);
    EXPECT_EQ(At(22)->x, 483);  // the centre stays in place
    EXPECT_EQ(At(0)->x, 907);
    std::string turned;
    for (BoardPoint* p : board.byIndex) turned += p->content;
    EXPECT_EQ(turned, byLabel);  // the position seen through the labels is the same

    view.OnInvertBoard();
    EXPECT_EQ(Fingerprint(board, session.history), before);

    // Undo after one half turn restores the pieces on the same labelled points.
    std::string start;
    view.OnInvertBoard();
    view.OnUndoMove();
    view.OnUndoMove();
    for (BoardPoint* p : board.byIndex) start += p->content;
    std::string initial;
    for (int k = 0; k < kPointCount; ++k) initial += kInitialRows[k / kColumns][k % kColumns];
    EXPECT_EQ(start, initial);
    // A new game on the turned board still puts side a in the top rows, labelled 44 down.
    view.OnNewGame();
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(board.root->index, 44);
}

TEST_F(Commands, HalfTurnIsRefusedDuringAChoiceAndEndsAnOpenChain) {
    Drag(23, 22);
    ASSERT_EQ(view.state, 'A');
    EXPECT_FALSE(view.IsCommandEnabled(command_id::kInvertBoard));
    view.OnInvertBoard();
    EXPECT_EQ(board.root->index, 0);
    view.OnUndoMove();

    Position(kChainRows, 'b');
    Drag(40, 31);
    ASSERT_EQ(view.state, 'C');
    view.OnInvertBoard();
    EXPECT_EQ(GameLines().back(), "joueur b: 40->31:4,13,22,");
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.sideToMove, 'a');
    EXPECT_EQ(Shown(), "b......../.aa.b..../........./........./........a");
}

TEST_F(Commands, HalfTurnHandingTheTurnToTheComputerRetakesTheSnapshot) {
    session.computer = &computer;
    session.mode = 'M';
    Position(kChainRows, 'b');
    Drag(40, 31);
    computer.moves.push_back({0, 1, {}});
    view.OnInvertBoard();
    ASSERT_EQ(view.state, 'M');
    view.JoinWorker();
    EXPECT_EQ(BoardString(board.snapshotRoot), "b......../.aa.b..../........./........./........a");
    FinishComputerTurn();
    EXPECT_EQ(view.state, 'O');
}

class SavedGames : public ViewTest {
  protected:
    std::string SaveTo(const std::string& name) {
        const std::string path = logs.File(name);
        platform.ChooseNext(path);
        view.OnSave();
        return path;
    }
    void LoadFrom(const std::optional<std::string>& path) {
        platform.ChooseNext(path);
        view.OnLoad();
    }
};

TEST_F(SavedGames, RoundTripRestoresPositionAndSideAndClearsHistory) {
    Drag(31, 22);
    if (view.state == 'C') view.OnKeyUp(kKeyEscape);
    const std::string position = Shown();
    const char side = session.sideToMove;
    const std::string path = SaveTo("game.mvl");
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::SaveGame);
    EXPECT_EQ(ReadBytes(path).size(), kSavedGameSize);
    view.OnNewGame();
    Drag(30, 22);
    LoadFrom(path);
    EXPECT_EQ(platform.fileChoices.back(), Platform::FileChoice::LoadGame);
    EXPECT_EQ(Shown(), position);
    EXPECT_EQ(session.sideToMove, side);
    EXPECT_TRUE(session.history.IsEmpty());
    EXPECT_EQ(view.state, 'S');
    // Saving over the file replaces it without a question.
    view.OnNewGame();
    SaveTo("game.mvl");
    EXPECT_EQ(ReadBytes(path)[0], 'b');
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(SavedGames, MarkedPieceOfAnOpenChainIsKept) {
    Position(kChainRows, 'b');
    Drag(40, 31);
    const std::string path = SaveTo("chain.mvl");
    EXPECT_EQ(ReadBytes(path)[1 + 31], 'B');
    view.OnNewGame();
    LoadFrom(path);
    EXPECT_EQ(At(31)->content, 'B');
    EXPECT_EQ(view.state, 'S');
    EXPECT_EQ(session.selected, nullptr);
}

TEST_F(SavedGames, ASaveAfterOneHalfTurnLoadsTurnedOnThePicture) {
    Drag(31, 22);
    if (view.state == 'C') view.OnKeyUp(kKeyEscape);
    view.OnInvertBoard();
    const std::string turnedPicture = Shown();
    const std::string path = SaveTo("turned.mvl");
    LoadFrom(path);
    std::string reversed(turnedPicture.rbegin(), turnedPicture.rend());
    EXPECT_EQ(Shown(), reversed);
}

TEST_F(SavedGames, RefusedFilesShowTheReadErrorAndChangeNothing) {
    std::string good = EncodeSavedGame(board, 'b');
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badSide = good, badContent = good;
    badSide[0] = 'c';
    badContent[7] = 'x';
    const Case cases[] = {{"short.mvl", good.substr(0, 45)},
                          {"long.mvl", good + "V"},
                          {"side.mvl", badSide},
                          {"content.mvl", badContent},
                          {"missing.mvl", ""}};
    Drag(31, 22);
    const std::string position = Shown();
    const int records = session.history.Count();
    const char state = view.state;
    for (const Case& c : cases) {
        const std::string path = logs.File(c.name);
        if (std::string(c.name) != "missing.mvl") WriteFileBytes(path, c.bytes);
        LoadFrom(path);
        const auto messages = platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, "Erreur de lecture du fichier: " + path);
        EXPECT_EQ(messages[0].caption, "Erreur");
        EXPECT_EQ(Shown(), position) << c.name;
        EXPECT_EQ(session.history.Count(), records) << c.name;
        EXPECT_EQ(view.state, state);
    }
}

TEST_F(SavedGames, CancelledLoadStillClearsTheHistory) {
    Drag(31, 22);
    if (view.state == 'C') view.OnKeyUp(kKeyEscape);
    const std::string position = Shown();
    LoadFrom(std::nullopt);
    EXPECT_EQ(Shown(), position);
    EXPECT_TRUE(session.history.IsEmpty());
    view.OnUndoMove();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Il n'y a aucun coup à annuler."});

    // Cancelled during a chain: the unfinished turn is taken back with the history.
    Position(kChainRows, 'b');
    Drag(40, 31);
    LoadFrom(std::nullopt);
    EXPECT_EQ(Shown(), Rows(kChainRows));
    EXPECT_EQ(view.state, 'S');
    EXPECT_TRUE(session.history.IsEmpty());
}

TEST_F(SavedGames, SaveErrorAndAnEmptyBoardThatEndsTheGame) {
    SaveTo("no-such-folder/game.mvl");
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Erreur lors de l'écriture du fichier: " + logs.File("no-such-folder/game.mvl"));
    EXPECT_EQ(messages[0].caption, "Erreur");

    platform.ChooseNext(std::nullopt);
    view.OnSave();  // cancelled: nothing

    const std::string path = logs.File("empty.mvl");
    WriteFileBytes(path, "b" + std::string(kPointCount, 'V'));
    const std::string oldLog = session.logFile.Path();
    LoadFrom(path);
    EXPECT_EQ(platform.TakeMessages().size(), 1u);  // the game end
    EXPECT_NE(session.logFile.Path(), oldLog);
    EXPECT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_EQ(session.sideToMove, 'b');
    EXPECT_EQ(view.state, 'S');
}

}  // namespace
