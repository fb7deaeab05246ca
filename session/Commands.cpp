// The menu commands that change the session: new game, saved games, mode, first move, level,
// half turn of the board, numbering, layout variant and help.

#include "records/SavedGame.h"
#include "session/BoardView.h"

namespace {
namespace question {
constexpr const char* kLevel = "Voulez-vous jouer avec le niveau avancé?";
constexpr const char* kLevelTitle = "Choix du niveau de l'ordinateur";
constexpr const char* kNumbering = "Numéroter les pion?";
constexpr const char* kNumberingTitle = "Option de numérotation";
constexpr const char* kLayout = "Voulez-vous commencer avec Lahimbela à droite?";
constexpr const char* kLayoutTitle = "Choix du premier Lahimbela";
}  // namespace question

constexpr const char* kFirstMoveByHandText =
    "Exécutez le premier coup à faire jouer par l'ordinateur.";
constexpr const char* kErrorCaption = "Erreur";
constexpr const char* kWriteErrorText = "Erreur lors de l'écriture du fichier: ";
constexpr const char* kReadErrorText = "Erreur de lecture du fichier: ";
}  // namespace

void BoardView::StartNewGame() {
    ReleaseShownComputerMove();
    session.NewGame();
    // The reference to a piece of the abandoned turn would outlive the layout.
    session.selected = nullptr;
    pieceHeld = false;
    session.platform.RefreshStatusLine();
    state = 'S';
    session.platform.Repaint();
}

void BoardView::OnNewGame() {
    if (IsCommandEnabled(command_id::kNewGame)) StartNewGame();
}

void BoardView::OnSave() {
    if (!IsCommandEnabled(command_id::kSave)) return;
    const std::optional<std::string> path =
        session.platform.ChooseFile(Platform::FileChoice::SaveGame);
    if (!path) return;
    if (!WriteSavedGameFile(*path, EncodeSavedGame(session.board, session.sideToMove)))
        session.platform.ShowMessage(kWriteErrorText + *path, kErrorCaption, Platform::Owner::None);
}

void BoardView::OnLoad() {
    if (!IsCommandEnabled(command_id::kLoad)) return;
    GameSession& s = session;
    const std::optional<std::string> path = s.platform.ChooseFile(Platform::FileChoice::LoadGame);
    if (path) {
        const std::optional<SavedPosition> position = ReadSavedGameFile(*path);
        if (!position) {
            s.platform.ShowMessage(kReadErrorText + *path, kErrorCaption, Platform::Owner::None);
            return;
        }
        // The position replaces the game: a turn in progress or a shown move goes with it.
        ReleaseShownComputerMove();
        DropSelection();
        s.rules.ClearPath();
        state = 'S';
        s.sideToMove = position->sideToMove;
        PlaceSavedContents(s.board, *position);
    } else {
        // Undo will not reach behind this point: an open turn is taken back first, so the
        // history and the board stay in step.
        AbandonOpenTurn();
    }
    s.history.ClearHistory();
    s.rules.ComputeMovable();
    if (s.CheckNoMoves()) {
        StartNewGame();
    } else {
        s.history.ClearHistory();
        s.platform.Repaint();
    }
    s.platform.RefreshStatusLine();
}

void BoardView::OnTwoPlayers() {
    if (!IsCommandEnabled(command_id::kTwoPlayers)) return;
    session.mode = '2';
    session.platform.RefreshStatusLine();
}

void BoardView::OnAgainstComputer() {
    if (!IsCommandEnabled(command_id::kAgainstComputer)) return;
    GameSession& s = session;
    s.mode = 'M';
    // A shown computer move waits for its confirmation; a choice pending, or a chain of side
    // b, is finished by the person, the computer taking side a over from its next turn.
    const bool keepTurn = state == 'O' || state == 'A' || (state == 'C' && s.sideToMove == 'b');
    if (keepTurn) {
        // Only the mode changes.
    } else if (s.sideToMove == 'b') {
        state = 'S';
        s.rules.ClearPath();
        s.rules.ComputeMovable();
    } else if (state == 'C') {
        // Side a's open chain ends as a finished move; side b, the person, moves next.
        s.FinishTurn(kPiecesPerSide, kPiecesPerSide);
        state = s.PassTurn();
        s.rules.ClearPath();
        s.rules.ComputeMovable();
        s.CheckNoMoves();
        s.platform.Repaint();
    } else {
        DropSelection();
        s.sideToMove = 'b';
        state = s.PassTurn();
        s.platform.Repaint();
        if (state == 'M') HandOverToComputer();
    }
    s.platform.RefreshStatusLine();
}

void BoardView::OnFirstMove() {
    if (!IsCommandEnabled(command_id::kFirstMove)) return;
    GameSession& s = session;
    // A pending choice has captured nothing yet: the step is taken back.
    AbandonOpenTurn();
    if (s.selected != nullptr) s.selected->Unmark();
    state = 'S';
    s.sideToMove = OtherSide(s.sideToMove);
    s.rules.ClearPath();
    s.rules.ComputeMovable();
    s.platform.Repaint();
    if (s.mode == 'M') s.platform.ShowMessage(kFirstMoveByHandText, "", Platform::Owner::None);
    s.platform.RefreshStatusLine();
}

void BoardView::OnLevel() {
    if (!IsCommandEnabled(command_id::kLevel)) return;
    GameSession& s = session;
    const bool advanced = s.platform.AskYesNo(question::kLevel, question::kLevelTitle);
    s.beginnerLevel = advanced ? 0 : 1;
    s.logFile.WriteLevel(!advanced);
    s.platform.RefreshStatusLine();
}

void BoardView::OnInvertBoard() {
    if (!IsCommandEnabled(command_id::kInvertBoard)) return;
    GameSession& s = session;
    if (s.selected != nullptr && state == 'C') {
        s.FinishTurn(kPiecesPerSide, kPiecesPerSide);
        state = s.PassTurn();
    } else if (state == 'S') {
        DropSelection();
    }
    s.board.RotateHalfTurn(s.history);
    s.rules.ClearPath();
    s.rules.ComputeMovable();
    s.platform.Repaint();
    s.platform.RefreshStatusLine();
    if (state == 'M') {
        s.board.TakeSnapshot();
        HandOverToComputer();
    }
}

void BoardView::OnNumbering() {
    if (!IsCommandEnabled(command_id::kNumbering)) return;
    const bool on = session.platform.AskYesNo(question::kNumbering, question::kNumberingTitle);
    session.numbering = on ? 1 : 0;
    session.platform.Repaint();
}

void BoardView::OnLayoutVariant() {
    if (!IsCommandEnabled(command_id::kLayoutVariant)) return;
    GameSession& s = session;
    const bool left = s.platform.AskYesNo(question::kLayout, question::kLayoutTitle);
    s.middleRowVariant = left ? 0 : 1;
    s.logFile.WriteLayout(s.middleRowVariant);
    StartNewGame();
}

void BoardView::OnHelp() {
    session.platform.ShowHelp();
}
