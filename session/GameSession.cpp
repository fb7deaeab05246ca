#include "session/GameSession.h"

#include <algorithm>
#include <cassert>

#include "session/Texts.h"

namespace {

const char* LevelText(Level level) {
    switch (level) {
        case Level::Beginner:
            return text::kBeginnerLevel;
        case Level::Advanced:
            return text::kAdvancedLevel;
        case Level::Expert:
            break;
    }
    return text::kExpertLevel;
}

std::vector<Point> PointsOf(const Position& position, const std::vector<int>& labels) {
    std::vector<Point> points;
    points.reserve(labels.size());
    for (int label : labels) points.push_back(position.PointLabelled(label));
    return points;
}
}  // namespace

GameSession::GameSession(Platform& platform) : platform_(platform), worker_(platform) {}

GameSession::~GameSession() {
    Shutdown();
}

void GameSession::Tell(const std::string& text, const std::string& caption, Platform::Owner owner) {
    Changed();
    platform_.ShowMessage(text, caption, owner);
}

bool GameSession::Ask(const std::string& text, const std::string& title) {
    Changed();
    return platform_.AskYesNo(text, title);
}

void GameSession::Start(const StartOptions& options) {
    mode_ = Mode::AgainstComputer;
    level_ = options.level;
    fixedLevel_ = options.level == Level::Expert ? options.fixedLevel : options.level;
    if (fixedLevel_ == Level::Expert) fixedLevel_ = Level::Beginner;
    numbering_ = options.numbering;
    input_.Reset();
    play_ = Play{};
    OpenLog();
    play_.NewGame(options.middleRowVariant);
    state_ = Interaction::Select;
    Changed();
}

void GameSession::SetEndgameTables(std::shared_ptr<const computer_detail::EndgameTables> tables,
                                   const std::string& error) {
    if (tables) endgameTables_ = std::move(tables);
    if (!error.empty())
        Tell(text::kEndgameTablesError + error + text::kEndgameTablesErrorEnding,
             text::kErrorCaption);
}

void GameSession::SetLevel(Level level) {
    level_ = level;
    if (level != Level::Expert) fixedLevel_ = level;
}

void GameSession::SetPosition(const Position& position) {
    DropHint();
    play_.SetPosition(position);
    input_.Reset();
    state_ = Interaction::Select;
    Changed();
}

void GameSession::SetMatch(const Match& match, bool velaRestriction) {
    play_.SetMatch(match, velaRestriction);
    Changed();
}

Cursor GameSession::CurrentCursor() const {
    if (state_ == Interaction::ComputerThinking) return Cursor::Wait;
    if (input_.pieceHeld() && (state_ == Interaction::Select || state_ == Interaction::Chain))
        return play_.position().sideToMove == Side::A ? Cursor::HandYellowPiece
                                                      : Cursor::HandBrownPiece;
    if (hintSearching_) return Cursor::Busy;
    return Cursor::Default;
}

StatusLine GameSession::StatusLineContents() const {
    // While the computer's move is shown, the person is to answer it.
    const bool answering = state_ == Interaction::MoveShown && play_.shownMove().has_value();
    return {text::kTurn, answering ? Side::B : play_.position().sideToMove, LevelText(level_),
            play_.match().velaMatch ? text::kVela : text::kRiatra};
}

text::GuidanceFacts GameSession::Guidance() const {
    using Step = text::GuidanceFacts::Step;
    text::GuidanceFacts facts;
    facts.sideToMove = play_.position().sideToMove;
    facts.againstComputer = mode_ == Mode::AgainstComputer;
    facts.match = play_.match();
    if (replay_) {
        facts.step = replayLineUnreadable_ ? Step::UnreadableLine : Step::Replay;
        return facts;
    }
    switch (state_) {
        case Interaction::Select:
            if (hintSearching_) {
                facts.step = Step::HintSearch;
                facts.nodes = ComputerNodes();
                facts.seconds = ComputerSeconds();
            } else if (hint_) {
                facts.step = Step::HintShown;
                for (int label : hint_->path)
                    if (facts.hintPath.empty() || facts.hintPath.back() != label)
                        facts.hintPath.push_back(label);
                facts.hintCaptures = static_cast<int>(hint_->captured.size());
            } else if (MustCaptureShown())
                facts.step = Step::MustCapture;
            else if (input_.ChosenPiece(play_.position()) != kNoPoint)
                facts.step = Step::PieceChosen;
            else if (facts.againstComputer && facts.sideToMove == Side::A)
                facts.step = Step::HandPlayedFirst;
            else
                facts.step = Step::Move;
            break;
        case Interaction::Chain:
            facts.step = Step::Chain;
            break;
        case Interaction::Choice:
            facts.step = Step::Choice;
            break;
        case Interaction::ComputerThinking:
            facts.step = Step::Thinking;
            facts.nodes = ComputerNodes();
            facts.seconds = ComputerSeconds();
            facts.candidatesDone = ComputerCandidatesDone();
            facts.candidatesTotal = ComputerCandidatesTotal();
            break;
        case Interaction::MoveShown:
            facts.step = Step::ComputerMoveShown;
            break;
    }
    return facts;
}

std::string GameSession::GuidanceText() const {
    return text::Guidance(Guidance());
}

std::vector<Point> GameSession::MovablePieces() const {
    if (replay_) return {};
    return input_.MovablePieces(state_, play_);
}

std::vector<Point> GameSession::Destinations() const {
    if (replay_) return {};
    return input_.Destinations(state_, play_);
}

bool GameSession::MustCaptureShown() const {
    return !replay_ && input_.MustCaptureShown(state_);
}

std::vector<Point> GameSession::MarkedPoints() const {
    if (replay_) return {};
    return input_.MarkedPoints(play_);
}

BoardView GameSession::View() const {
    BoardView view;
    view.position = position();
    view.marked = MarkedPoints();
    view.movable = MovablePieces();
    view.destinations = Destinations();
    view.mustCapture = MustCaptureShown();
    view.shownMove = CurrentShownMove();
    view.hint = CurrentHint();
    view.numbering = numbering_;
    return view;
}

std::optional<ShownMove> GameSession::CurrentShownMove() const {
    if (state_ != Interaction::MoveShown) return std::nullopt;
    const Position& position = this->position();
    ShownMove shown;
    if (replay_) {
        if (!replayView_ || !replayView_->shown.Drawable()) return std::nullopt;
        const ReplayedMove& line = replayView_->shown;
        shown.origin = position.PointLabelled(*line.origin);
        shown.destination = position.PointLabelled(*line.destination);
        shown.captured = PointsOf(position, line.captured);
        shown.path = PointsOf(position, line.path);
        return shown;
    }
    const std::optional<Move>& chosen = play_.shownMove();
    if (!chosen) return std::nullopt;
    shown.origin = position.PointLabelled(chosen->origin());
    shown.destination = position.PointLabelled(chosen->destination());
    shown.captured = PointsOf(position, chosen->captured);
    // A capture is drawn along its chain; a plain move by the line from its origin.
    if (!chosen->captured.empty()) {
        const std::vector<Point> path = PointsOf(position, chosen->path);
        shown.path.assign(path.rbegin(), path.rend());
    }
    return shown;
}

bool GameSession::IsCommandEnabled(Command command) const {
    switch (command) {
        case Command::Quit:
        case Command::About:
        case Command::Help:
        case Command::Numbering:
        case Command::PossibleMoves:
            return true;
        default:
            break;
    }
    // While the computer computes, the game waits for it; during a replay the board shows the
    // log, not the game.
    if (state_ == Interaction::ComputerThinking || replay_) return false;
    switch (command) {
        case Command::Level:
        case Command::ExpertLevel:
            return mode_ == Mode::AgainstComputer;
        case Command::Hint:
            // A person is to move, at the start of the turn; one search at a time.
            return state_ == Interaction::Select && !hintSearching_;
        case Command::FirstMove:
            // A shown computer move is already in the log: it must be played or undone.
            return state_ != Interaction::MoveShown &&
                   play_.position().CountPieces().Total() == kFullBoard;
        case Command::InvertBoard:
            // The turned board would move the pieces that the choice or the shown move names.
            return state_ != Interaction::Choice && state_ != Interaction::MoveShown;
        default:
            return true;
    }
}

void GameSession::Execute(Command command) {
    if (!IsCommandEnabled(command)) return;
    input_.HideMustCapture();
    switch (command) {
        // These leave the position and the person to move as they are: a hint stays.
        case Command::Save:
        case Command::TwoPlayers:
        case Command::Level:
        case Command::ExpertLevel:
        case Command::Numbering:
        case Command::PossibleMoves:
        case Command::About:
        case Command::Help:
        case Command::Quit:
        case Command::Hint:
            break;
        default:
            DropHint();
            break;
    }
    switch (command) {
        case Command::NewGame:
            StartNewGame(play_.middleRowVariant());
            break;
        case Command::Save:
            OnSave();
            break;
        case Command::Load:
            OnLoad();
            break;
        case Command::TwoPlayers:
            OnTwoPlayers();
            break;
        case Command::AgainstComputer:
            OnAgainstComputer();
            break;
        case Command::UndoMove:
            OnUndoMove();
            break;
        case Command::FirstMove:
            OnFirstMove();
            break;
        case Command::Level:
            OnLevel();
            break;
        case Command::ExpertLevel:
            OnExpertLevel();
            break;
        case Command::Hint:
            OnHint();
            break;
        case Command::InvertBoard:
            OnInvertBoard();
            break;
        case Command::Numbering:
            OnNumbering();
            break;
        case Command::LayoutVariant:
            OnLayoutVariant();
            break;
        case Command::Replay:
            OnReplay();
            break;
        case Command::Help:
            platform_.ShowHelp();
            break;
        case Command::Quit:
        case Command::About:
        case Command::PossibleMoves:
            break;  // the window's own
    }
    Changed();
}

void GameSession::EndGame(const GameEnd& end, NextGame next) {
    // The position as the game ended stays on the board while the message is up.
    if (end.kind != GameEnd::Kind::NoResult) {
        std::string sentence;
        if (mode_ == Mode::AgainstComputer) {
            if (end.kind == GameEnd::Kind::Lost)
                sentence = end.news.loser == Side::B ? text::kComputerWon : text::kPersonWon;
            else
                sentence = end.news.winner == Side::B ? text::kPersonFreed : text::kComputerFreed;
        } else {
            sentence = text::MatchNewsSentence(end.news);
        }
        // The finished game's log is still the open one.
        const std::string log = log_.Path().empty() ? log_.LastPath() : log_.Path();
        AnnounceGameEnd(sentence + text::GameEndEnding(log), text::kGameEndCaption);
    }
    StartNextGame();
    // The loser moves first: when the computer lost, the person plays its first move.
    if (next == NextGame::Announced && mode_ == Mode::AgainstComputer &&
        play_.position().sideToMove == Side::A)
        Tell(text::kFirstMoveByHand, text::kNoCaption);
}

void GameSession::AnnounceGameEnd(const std::string& text, const std::string& caption) {
    // The message invites the player to keep the log: every line written so far is in it.
    CheckLog(log_.Flush());
    Tell(text, caption);
}

void GameSession::StartNextGame() {
    // The finished game's log stays complete and open while its message is up.
    play_.NextGame();
    OpenLog();
    input_.Reset();
}

void GameSession::OpenLog() {
    CheckLog(log_.Open(level_));
}

void GameSession::LogMove(const FinishedMove& move) {
    CheckLog(log_.WriteMove(move.side, move.path, move.captured));
}

void GameSession::CheckLog(bool written) {
    if (written) {
        logFailureReported_ = false;
        return;
    }
    // Once until the log works again: the game goes on without it.
    if (logFailureReported_) return;
    logFailureReported_ = true;
    Tell(text::kLogError + log_.LastPath() + text::kLogErrorEnding, text::kErrorCaption);
}
