#include "session/GameSession.h"

#include <algorithm>
#include <cassert>

#include "session/Texts.h"

namespace {
constexpr int kFullBoardPieces = 2 * kPiecesPerSide;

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

GameSession::GameSession(Platform& platform)
    : platform_(platform), computer_([](const SearchRequest& request, SearchControl* control) {
          return ChooseComputerMove(request, control);
      }) {}

GameSession::~GameSession() {
    Shutdown();
}

void GameSession::Start(const StartOptions& options) {
    mode_ = Mode::AgainstComputer;
    level_ = options.level;
    fixedLevel_ = options.level == Level::Expert ? options.fixedLevel : options.level;
    if (fixedLevel_ == Level::Expert) fixedLevel_ = Level::Beginner;
    numbering_ = options.numbering;
    selected_ = kNoPoint;
    game_ = Game{};
    game_.middleRowVariant = options.middleRowVariant;
    game_.position.sideToMove = Side::B;
    OpenLog();
    game_.StartGame();
    state_ = Interaction::Select;
}

void GameSession::SetLevel(Level level) {
    level_ = level;
    if (level != Level::Expert) fixedLevel_ = level;
}

void GameSession::SetPosition(const Position& position) {
    DropHint();
    game_.position = position;
    selected_ = kNoPoint;
    clickTarget_ = kNoPoint;
    mustCaptureShown_ = false;
    state_ = Interaction::Select;
    turn().Begin();
}

Cursor GameSession::CurrentCursor() const {
    if (state_ == Interaction::ComputerThinking) return Cursor::Wait;
    if (pieceHeld_ && (state_ == Interaction::Select || state_ == Interaction::Chain))
        return game_.position.sideToMove == Side::A ? Cursor::HandYellowPiece
                                                    : Cursor::HandBrownPiece;
    if (hintSearching_) return Cursor::Busy;
    return Cursor::Default;
}

StatusLine GameSession::StatusLineContents() const {
    // While the computer's move is shown, the person is to answer it.
    const bool answering = state_ == Interaction::MoveShown && chosen_.has_value();
    return {text::kTurn, answering ? Side::B : game_.position.sideToMove, LevelText(level_),
            game_.match.velaMatch ? text::kVela : text::kRiatra};
}

text::GuidanceFacts GameSession::Guidance() const {
    using Step = text::GuidanceFacts::Step;
    text::GuidanceFacts facts;
    facts.sideToMove = game_.position.sideToMove;
    facts.againstComputer = mode_ == Mode::AgainstComputer;
    facts.match = game_.match;
    if (replay_) {
        facts.step = Step::Replay;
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
            else if (selected_ != kNoPoint)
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
    std::vector<Point> pieces;
    if (replay_) return pieces;
    if (state_ == Interaction::Chain) {
        if (selected_ != kNoPoint) pieces.push_back(selected_);
        return pieces;
    }
    if (state_ != Interaction::Select) return pieces;
    for (Point p : game_.turn().movable) {
        if (std::find(pieces.begin(), pieces.end(), p) == pieces.end() &&
            IsSelectable(game_.position, game_.turn().movable, game_.handicap(), p))
            pieces.push_back(p);
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

std::vector<Point> GameSession::Destinations() const {
    std::vector<Point> points;
    if (replay_ || selected_ == kNoPoint ||
        (state_ != Interaction::Select && state_ != Interaction::Chain))
        return points;
    const TurnState& turn = game_.turn();
    for (Direction d : kStepDirections) {
        const Point to = Neighbour(selected_, d);
        if (to != kNoPoint && game_.position.IsEmptyAt(to) &&
            CanStep(game_.position, game_.handicap(), turn.movable.plainMoves, turn.path, selected_,
                    d))
            points.push_back(to);
    }
    std::sort(points.begin(), points.end());
    return points;
}

bool GameSession::IsDestination(Point p) const {
    const std::vector<Point> points = Destinations();
    return std::find(points.begin(), points.end(), p) != points.end();
}

bool GameSession::MustCaptureShown() const {
    return mustCaptureShown_ && state_ == Interaction::Select && !replay_;
}

std::optional<ShownMove> GameSession::CurrentShownMove() const {
    if (state_ != Interaction::MoveShown) return std::nullopt;
    const Position& position = game_.position;
    ShownMove shown;
    if (replay_) {
        if (!replayShown_.Drawable()) return std::nullopt;
        shown.origin = position.PointLabelled(*replayShown_.origin);
        shown.destination = position.PointLabelled(*replayShown_.destination);
        shown.captured = PointsOf(position, replayShown_.captured);
        shown.path = PointsOf(position, replayShown_.path);
        return shown;
    }
    if (!chosen_) return std::nullopt;
    shown.origin = position.PointLabelled(chosen_->origin);
    shown.destination = position.PointLabelled(chosen_->destination);
    shown.captured = PointsOf(position, chosen_->captured);
    // A capture is drawn along its chain; a plain move by the line from its origin.
    if (!chosen_->captured.empty()) {
        const std::vector<Point> path = PointsOf(position, chosen_->path);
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
                   game_.position.CountPieces().Total() == kFullBoardPieces;
        case Command::InvertBoard:
            // The turned board would move the pieces that the choice or the shown move names.
            return state_ != Interaction::Choice && state_ != Interaction::MoveShown;
        default:
            return true;
    }
}

void GameSession::Execute(Command command) {
    if (!IsCommandEnabled(command)) return;
    mustCaptureShown_ = false;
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
            return StartNewGame();
        case Command::Save:
            return OnSave();
        case Command::Load:
            return OnLoad();
        case Command::TwoPlayers:
            return OnTwoPlayers();
        case Command::AgainstComputer:
            return OnAgainstComputer();
        case Command::UndoMove:
            return OnUndoMove();
        case Command::FirstMove:
            return OnFirstMove();
        case Command::Level:
            return OnLevel();
        case Command::ExpertLevel:
            return OnExpertLevel();
        case Command::Hint:
            return OnHint();
        case Command::InvertBoard:
            return OnInvertBoard();
        case Command::Numbering:
            return OnNumbering();
        case Command::LayoutVariant:
            return OnLayoutVariant();
        case Command::Replay:
            OnReplay();
            return;
        case Command::Help:
            return platform_.ShowHelp();
        case Command::Quit:
        case Command::About:
        case Command::PossibleMoves:
            return;  // the window's own
    }
}

void GameSession::EndGame(const GameEnd& end, NextGame next) {
    // The position as the game ended stays on the board while the message is up.
    platform_.Repaint();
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
        platform_.ShowMessage(sentence + text::GameEndEnding(log), text::kGameEndCaption,
                              Platform::Owner::None);
    }
    StartNextGame();
    // The loser moves first: when the computer lost, the person plays its first move.
    if (next == NextGame::Announced && mode_ == Mode::AgainstComputer &&
        game_.position.sideToMove == Side::A) {
        platform_.Repaint();
        platform_.ShowMessage(text::kFirstMoveByHand, text::kNoCaption, Platform::Owner::None);
    }
}

void GameSession::StartNextGame() {
    // The finished game's log stays complete and open while its message is up.
    game_.StartGame();
    OpenLog();
    selected_ = kNoPoint;
}

LevelLine GameSession::LogLevelOf(Level level) {
    switch (level) {
        case Level::Beginner:
            return LevelLine::Beginner;
        case Level::Advanced:
            return LevelLine::Advanced;
        case Level::Expert:
            break;
    }
    return LevelLine::Expert;
}

void GameSession::OpenLog() {
    CheckLog(log_.Open(LogLevelOf(level_)));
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
    platform_.ShowMessage(text::kLogError + log_.LastPath() + text::kLogErrorEnding,
                          text::kErrorCaption, Platform::Owner::None);
}

void GameSession::DropSelection() {
    clickTarget_ = kNoPoint;
    if (selected_ == kNoPoint) return;
    game_.position.Unmark(selected_);
    selected_ = kNoPoint;
    platform_.Repaint();
}
