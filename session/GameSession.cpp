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
    loadedMarks_.clear();
    game_ = Game{};
    game_.middleRowVariant = options.middleRowVariant;
    game_.position.sideToMove = Side::B;
    OpenLog();
    game_.StartGame();
    state_ = Interaction::Select;
}

void GameSession::SetEndgameTables(std::shared_ptr<const computer_detail::EndgameTables> tables,
                                   const std::string& error) {
    if (tables) endgameTables_ = std::move(tables);
    if (!error.empty())
        platform_.ShowMessage(text::kEndgameTablesError + error + text::kEndgameTablesErrorEnding,
                              text::kErrorCaption, Platform::Owner::None);
}

void GameSession::SetLevel(Level level) {
    level_ = level;
    if (level != Level::Expert) fixedLevel_ = level;
}

void GameSession::SetPosition(const Position& position) {
    DropHint();
    game_.position = position;
    selected_ = kNoPoint;
    loadedMarks_.clear();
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
    // While the computer's move is shown the turn is still the computer's, as the guidance and
    // the board say, until the move is played.
    return {text::kTurn, game_.position.sideToMove, LevelText(level_),
            game_.match.velaMatch ? text::kVela : text::kRiatra};
}

text::GuidanceFacts GameSession::Guidance() const {
    using Step = text::GuidanceFacts::Step;
    text::GuidanceFacts facts;
    facts.sideToMove = game_.position.sideToMove;
    facts.againstComputer = mode_ == Mode::AgainstComputer;
    facts.match = game_.match;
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
            else if (ChosenPiece() != kNoPoint)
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

Point GameSession::ChosenPiece() const {
    // "Premier coup à l'ordinateur" keeps the selection of the side that no longer moves.
    return selected_ != kNoPoint && game_.position.IsOwn(selected_) ? selected_ : kNoPoint;
}

std::vector<Point> GameSession::Destinations() const {
    std::vector<Point> points;
    const Point piece = ChosenPiece();
    if (replay_ || piece == kNoPoint ||
        (state_ != Interaction::Select && state_ != Interaction::Chain))
        return points;
    const TurnState& turn = game_.turn();
    for (Direction d : kStepDirections) {
        const Point to = Neighbour(piece, d);
        if (to != kNoPoint && game_.position.IsEmptyAt(to) &&
            CanStep(game_.position, game_.handicap(), turn.movable.plainMoves, turn.path, piece, d))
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

GameMoves GameSession::Moves() const {
    GameMoves moves;
    for (const MoveRecord& record : game_.history.Records()) {
        if (!record.end) continue;
        FinishedMove move{record.side, record.path, record.captured};
        if (move.path.empty()) move.path = {record.start, *record.end};
        moves.played.push_back(std::move(move));
    }
    if (state_ == Interaction::MoveShown && chosen_)
        moves.shown = FinishedMove{Side::A, chosen_->path, chosen_->captured};
    return moves;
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
                   game_.position.CountPieces().Total() == kFullBoard;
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
        AnnounceGameEnd(sentence + text::GameEndEnding(log), text::kGameEndCaption);
    }
    StartNextGame();
    // The loser moves first: when the computer lost, the person plays its first move.
    if (next == NextGame::Announced && mode_ == Mode::AgainstComputer &&
        game_.position.sideToMove == Side::A) {
        platform_.Repaint();
        platform_.ShowMessage(text::kFirstMoveByHand, text::kNoCaption, Platform::Owner::None);
    }
}

void GameSession::AnnounceGameEnd(const std::string& text, const std::string& caption) {
    // The message invites the player to keep the log: every line written so far is in it.
    CheckLog(log_.Flush());
    platform_.ShowMessage(text, caption, Platform::Owner::None);
}

void GameSession::StartNextGame() {
    // The finished game's log stays complete and open while its message is up.
    game_.StartGame();
    OpenLog();
    selected_ = kNoPoint;
    loadedMarks_.clear();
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
    platform_.ShowMessage(text::kLogError + log_.LastPath() + text::kLogErrorEnding,
                          text::kErrorCaption, Platform::Owner::None);
}

void GameSession::DropSelection() {
    clickTarget_ = kNoPoint;
    if (selected_ == kNoPoint) return;
    selectionMarked_ = false;
    selected_ = kNoPoint;
    platform_.Repaint();
}

void GameSession::Select(Point p) {
    selected_ = p;
    selectionMarked_ = true;
    ForgetLoadedMark(p);
}

void GameSession::ForgetLoadedMark(Point p) {
    const int label = game_.position.LabelAt(p);
    loadedMarks_.erase(std::remove(loadedMarks_.begin(), loadedMarks_.end(), label),
                       loadedMarks_.end());
}

void GameSession::PruneLoadedMarks() {
    const Position& position = game_.position;
    loadedMarks_.erase(std::remove_if(loadedMarks_.begin(), loadedMarks_.end(),
                                      [&position](int label) {
                                          return position.IsEmptyAt(position.PointLabelled(label));
                                      }),
                       loadedMarks_.end());
}

std::vector<Point> GameSession::MarkedPoints() const {
    std::vector<Point> points;
    if (replay_) return points;
    const Position& position = game_.position;
    const auto add = [&](Point p) {
        if (p != kNoPoint && !position.IsEmptyAt(p) &&
            std::find(points.begin(), points.end(), p) == points.end())
            points.push_back(p);
    };
    if (selectionMarked_) add(selected_);
    const TurnState& turn = game_.turn();
    add(turn.moving);
    if (turn.choosing) {
        add(turn.approachVictim);
        add(turn.withdrawalVictim);
    }
    for (int label : loadedMarks_) add(position.PointLabelled(label));
    std::sort(points.begin(), points.end());
    return points;
}
