/*
 * Links the platform, the turn cycle and the reviewer: the window's input, its commands and its
 * queries all pass through here. Presses, releases and keys go on to the turn cycle unless a
 * replay is open or a past move is on show, and then they only leave that view. Each query for the
 * board, guidance, cursor or status line checks the replay and the past move first, then reads the
 * cycle's state and play. Commands pass through Run, which checks that they are enabled, drops a
 * past view and a hint as the command requires, runs the action and reports the change.
 */
#include "session/GameSession.h"

#include <algorithm>
#include <cassert>

#include "session/Texts.h"

namespace {

// Expert leaves the switch and reaches the final return, so any level not matched above gets the
// Expert text.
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

// Labels are looked up in the given position, so the points follow whether that board is turned.
std::vector<Point> PointsOf(const Position& position, const std::vector<int>& labels) {
    std::vector<Point> points;
    points.reserve(labels.size());
    for (int label : labels) points.push_back(position.PointLabelled(label));
    return points;
}
}  // namespace

GameSession::GameSession(Platform& platform) : platform_(platform), cycle_(platform) {}

GameSession::~GameSession() {
    Shutdown();
}

// The view is told of the change before the platform's question waits for an answer.
bool GameSession::Ask(const std::string& text, const std::string& title) {
    Changed();
    return platform_.AskYesNo(text, title);
}

void GameSession::Start(const StartOptions& options) {
    cycle_.SetMode(Mode::AgainstComputer);
    cycle_.SetLevel(options.level);
    // fixedLevel_ takes the start level unless that is Expert, and then the given fixed level:
    // Expert with a fixed Advanced gives Advanced.
    fixedLevel_ = options.level == Level::Expert ? options.fixedLevel : options.level;
    // fixedLevel_ never holds Expert: Expert with a fixed Expert falls back to Beginner.
    if (fixedLevel_ == Level::Expert) fixedLevel_ = Level::Beginner;
    numbering_ = options.numbering;
    cycle_.SetChoiceMessage(options.choiceMessage);
    askBeforeAbandoning_ = options.askBeforeAbandoning;
    cycle_.Begin(options.middleRowVariant);
    Changed();
}

void GameSession::SetEndgameTables(const computer_detail::EndgameLoad& load) {
    // The reviewer gets the tables even when none loaded, while the cycle keeps its own unless
    // tables are present.
    reviewer_.SetEndgameTables(load.tables);
    if (load.tables) cycle_.SetEndgameTables(load.tables);
    const std::string told = text::EndgameTablesText(load);
    if (!told.empty()) {
        Tell(told, text::kErrorCaption);
        Changed();
    }
}

void GameSession::SetLevel(Level level) {
    cycle_.SetLevel(level);
    // As at start, fixedLevel_ follows only the levels below Expert.
    if (level != Level::Expert) fixedLevel_ = level;
}

void GameSession::SetPosition(const Position& position) {
    cycle_.SetPosition(position);
    Changed();
}

void GameSession::SetMatch(const Match& match, bool velaRestriction) {
    cycle_.SetMatch(match, velaRestriction);
    Changed();
}

void GameSession::OnPress(Point p) {
    // A press while a past move is on show only closes that view, and its release is marked to be
    // ignored, so neither reaches the board.
    releaseIgnored_ = Past() != nullptr;
    // A past move no longer among the game's goes too.
    past_.reset();
    if (releaseIgnored_) {
        Changed();
        return;
    }
    // The replay dialog is modal: the board only shows the log meanwhile.
    if (!replay_) cycle_.OnPress(p);
    Changed();
}

void GameSession::OnRelease(Point p) {
    // The flag lasts for the one release that follows the ignored press.
    if (releaseIgnored_)
        releaseIgnored_ = false;
    else if (!replay_)
        cycle_.OnRelease(p);
    Changed();
}

void GameSession::OnKeyRelease(Key key) {
    // While a past move is on show no key reaches the cycle; any key but Key::Other returns to the
    // present.
    if (Past()) {
        if (key != Key::Other) ShowPresent();
        return;
    }
    past_.reset();
    // Échap ends a chain and plays a shown move; otherwise it stops a review.
    if (key == Key::Escape && IsReviewing() && interaction() == Interaction::Select)
        reviewer_.GiveUp();
    else if (!replay_)
        cycle_.OnKeyRelease(key);
    Changed();
}

void GameSession::OnKeyPress(Key) {
    // A redraw is asked for only when the cycle reports a change.
    if (cycle_.OnKeyPress()) Changed();
}

Interaction GameSession::interaction() const {
    // During a replay the board follows the replay's own state, not the game's.
    return replay_ ? replayInteraction_ : cycle_.state();
}

std::uint64_t GameSession::ComputerNodes() const {
    // Outside a search the counters read 0, whatever the worker holds.
    return IsSearching() ? cycle_.worker().Nodes() : 0;
}

int GameSession::ComputerCandidatesDone() const {
    return IsSearching() ? cycle_.worker().CandidatesDone() : 0;
}

int GameSession::ComputerCandidatesTotal() const {
    return IsSearching() ? cycle_.worker().CandidatesTotal() : 0;
}

int GameSession::ComputerSeconds() const {
    return IsSearching() ? cycle_.worker().Seconds() : 0;
}

Cursor GameSession::CurrentCursor() const {
    if (Past()) return Cursor::Default;
    if (interaction() == Interaction::ComputerThinking) return Cursor::Wait;
    if (cycle_.input().pieceHeld() &&
        (interaction() == Interaction::Select || interaction() == Interaction::Chain))
        return cycle_.play().position().sideToMove == Side::A ? Cursor::HandYellowPiece
                                                              : Cursor::HandBrownPiece;
    // A hint search shows the busy cursor only when no piece is held.
    if (cycle_.hintSearching()) return Cursor::Busy;
    return Cursor::Default;
}

StatusLine GameSession::StatusLineContents() const {
    // While the computer's move is shown the turn is still the computer's, as the guidance and
    // the board say, until the move is played.
    // A past move on show: the side to move after it, as the board, the guidance and the panel.
    const Side side =
        Past() != nullptr ? Past()->position.sideToMove : cycle_.play().position().sideToMove;
    return {text::kTurn, side, LevelText(level()),
            cycle_.play().match().velaMatch ? text::kVela : text::kRiatra};
}

text::GuidanceFacts GameSession::Guidance() const {
    using Step = text::GuidanceFacts::Step;
    text::GuidanceFacts facts;
    facts.sideToMove = cycle_.play().position().sideToMove;
    facts.againstComputer = mode() == Mode::AgainstComputer;
    facts.match = cycle_.play().match();
    // A replay, a past move and a game end each decide the step alone and return before the
    // interaction is read.
    if (replay_) {
        facts.step = replayLineUnreadable_ ? Step::UnreadableLine : Step::Replay;
        return facts;
    }
    if (const PastView* past = Past()) {
        facts.step = Step::PastMove;
        facts.sideToMove = past->position.sideToMove;
        facts.pastMoveSide = past->recorded.move.side;
        const std::string line = GameLog::MoveLine(past->recorded.move, past->recorded.notation);
        // The text after the log line's ": " is the move itself; a line without it is shown whole.
        const std::size_t start = line.find(": ");
        facts.pastMove = start == std::string::npos ? line : line.substr(start + 2);
        return facts;
    }
    if (cycle_.announcingGameEnd()) {
        facts.step = Step::GameOver;
        return facts;
    }
    switch (interaction()) {
        case Interaction::Select:
            if (cycle_.hintSearching()) {
                facts.step = Step::HintSearch;
                facts.nodes = ComputerNodes();
                facts.seconds = ComputerSeconds();
            } else if (cycle_.hint()) {
                facts.step = Step::HintShown;
                // Repeated labels in a row are merged: a hint path 30, 30, 21 is shown as 30, 21.
                for (int label : cycle_.hint()->path)
                    if (facts.hintPath.empty() || facts.hintPath.back() != label)
                        facts.hintPath.push_back(label);
                facts.hintCaptures = static_cast<int>(cycle_.hint()->captured.size());
            } else if (MustCaptureShown())
                facts.step = Step::MustCapture;
            else if (cycle_.input().ChosenPiece(cycle_.play().position()) != kNoPoint)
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
    if (!IsReviewing()) return text::Guidance(Guidance());
    const int total = ReviewPositions();
    // The position shown is the one in progress, capped at the total: with 61 positions and 61
    // done it reads 61 sur 61, not 62.
    return text::Guidance(Guidance()) + " \u2014 " +
           text::ReviewProgress(std::min(ReviewPositionsDone() + 1, total), total);
}

std::vector<Point> GameSession::MovablePieces() const {
    // During a replay or a past view the board offers no pieces, destinations or marks of the
    // game.
    if (replay_ || Past()) return {};
    return cycle_.input().MovablePieces(interaction(), cycle_.play());
}

std::vector<Point> GameSession::Destinations() const {
    if (replay_ || Past()) return {};
    return cycle_.input().Destinations(interaction(), cycle_.play());
}

bool GameSession::MustCaptureShown() const {
    return !replay_ && !Past() && cycle_.input().MustCaptureShown(interaction());
}

std::vector<Point> GameSession::MarkedPoints() const {
    if (replay_ || Past()) return {};
    return cycle_.input().MarkedPoints(cycle_.play());
}

BoardView GameSession::View() const {
    BoardView view;
    if (const PastView* past = Past()) {
        // The past move's piece stands marked where it went, its path drawn.
        view.position = past->position;
        // The piece is marked on its destination because the position shown is the one after the
        // move.
        view.marked = {past->move.destination};
        view.shownMove = past->move;
        // A mistake of the review: the Expert's better move, drawn as a hint is.
        view.hint = BetterMove(*pastMoveShown());
        view.numbering = numbering_;
        return view;
    }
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
    if (interaction() != Interaction::MoveShown) return std::nullopt;
    const Position& position = this->position();
    ShownMove shown;
    if (replay_) {
        // A replayed line that cannot be drawn shows no move.
        if (!replayView_ || !replayView_->shown.Drawable()) return std::nullopt;
        const ReplayedMove& line = replayView_->shown;
        shown.origin = position.PointLabelled(*line.origin);
        shown.destination = position.PointLabelled(*line.destination);
        shown.captured = PointsOf(position, line.captured);
        shown.path = PointsOf(position, line.path);
        return shown;
    }
    const std::optional<Move>& chosen = cycle_.play().shownMove();
    if (!chosen) return std::nullopt;
    shown.origin = position.PointLabelled(chosen->origin());
    shown.destination = position.PointLabelled(chosen->destination());
    shown.captured = PointsOf(position, chosen->captured);
    // A capture is drawn along its chain; a plain move by the line from its origin.
    if (!chosen->captured.empty()) {
        const std::vector<Point> path = PointsOf(position, chosen->path);
        // The chain's points are handed over in the reverse order of the move's path.
        shown.path.assign(path.rbegin(), path.rend());
    }
    return shown;
}

std::optional<ShownMove> GameSession::CurrentHint() const {
    const std::optional<Move>& hint = cycle_.hint();
    if (!hint || replay_ || Past()) return std::nullopt;
    const Position& position = cycle_.play().position();
    ShownMove shown;
    shown.origin = position.PointLabelled(hint->origin());
    shown.destination = position.PointLabelled(hint->destination());
    shown.captured = PointsOf(position, hint->captured);
    // Origin first; a path that names no point between is the step itself.
    for (int label : hint->path) {
        const Point p = position.PointLabelled(label);
        // Two labels giving the same point in a row count once.
        if (shown.path.empty() || shown.path.back() != p) shown.path.push_back(p);
    }
    // A hint whose path collapses to a single point, such as 21 alone or 21, 21, is drawn as the
    // line from origin to destination.
    if (shown.path.size() < 2) shown.path = {shown.origin, shown.destination};
    return shown;
}

GameMoves GameSession::Moves() const {
    GameMoves moves;
    for (const MoveRecord& record : cycle_.play().history().Records()) {
        // Records with no end are left out of the list.
        if (!record.end) continue;
        Move move{record.side, record.path, record.captured};
        // A record without a path is a plain step, given by its start and end.
        if (move.path.empty()) move.path = {record.start, *record.end};
        moves.played.push_back({std::move(move), record.notation});
    }
    const std::optional<Move>& shown = cycle_.play().shownMove();
    // The computer's shown move is listed apart from the played moves, as a whole move.
    if (cycle_.state() == Interaction::MoveShown && shown)
        moves.shown = RecordedMove{*shown, MoveNotation::Whole};
    return moves;
}

bool GameSession::IsCommandEnabled(Command command) const {
    switch (command) {
        case Command::Quit:
        case Command::About:
        case Command::Help:
        case Command::PossibleMoves:
        case Command::ResumeAtStart:
            // These stay enabled while the computer thinks and during a replay.
            return true;
        // During a replay the numbering is the replay pane's box, and closing the replay puts
        // the game's own back.
        case Command::Numbering:
            return !replay_;
        default:
            break;
    }
    // While the computer computes, the game waits for it; during a replay the board shows the
    // log, not the game.
    if (interaction() == Interaction::ComputerThinking || replay_) return false;
    switch (command) {
        case Command::Level:
        case Command::ExpertLevel:
            // The level commands concern only the computer, so they are enabled only against it.
            return mode() == Mode::AgainstComputer;
        case Command::Hint:
            // A person is to move, at the start of the turn; one search at a time.
            return interaction() == Interaction::Select && !cycle_.hintSearching();
        case Command::Review:
            // Review also stays enabled while a run is going, so the same command can stop it.
            return IsReviewing() || !Moves().played.empty();
        case Command::FirstMove:
            // A shown computer move is already in the log: it must be played or undone.
            return interaction() != Interaction::MoveShown &&
                   cycle_.play().position().CountPieces().Total() == kFullBoard;
        case Command::InvertBoard:
            // The turned board would move the pieces that the choice or the shown move names.
            return interaction() != Interaction::Choice && interaction() != Interaction::MoveShown;
        default:
            return true;
    }
}

void GameSession::Run(Command command, const std::function<void()>& action) {
    if (!IsCommandEnabled(command)) return;
    switch (command) {
        // These change neither the game nor the board's position: a past move stays shown.
        case Command::Numbering:
        case Command::PossibleMoves:
        case Command::About:
        case Command::Help:
        case Command::Quit:
            break;
        default:
            // Every other command returns the board from a past move to the present.
            past_.reset();
            break;
    }
    // The must-capture notice is hidden by every enabled command, including those that keep the
    // hint.
    cycle_.HideMustCapture();
    switch (command) {
        // These leave the position and the person to move as they are: a hint stays.
        case Command::Save:
        case Command::SaveRecord:
        case Command::ResumeAtStart:
        case Command::TwoPlayers:
        case Command::Level:
        case Command::ExpertLevel:
        case Command::Numbering:
        case Command::PossibleMoves:
        case Command::About:
        case Command::Help:
        case Command::Quit:
        case Command::Hint:
        case Command::Review:
            break;
        default:
            cycle_.DropHint();
            break;
    }
    action();
    // Changed runs even when the action did nothing, such as a cancelled dialog.
    Changed();
}

void GameSession::Execute(Command command) {
    Run(command, [this, command] { ExecuteNow(command); });
}

void GameSession::ExecuteNow(Command command) {
    const int variant = cycle_.play().middleRowVariant();
    switch (command) {
        case Command::NewGame:
            // When the person declines to abandon the game, nothing changes.
            if (ConfirmAbandon()) cycle_.NewGame(variant);
            break;
        case Command::Save:
            OnSave();
            break;
        case Command::Load:
            OnLoad();
            break;
        case Command::SaveRecord:
            OnSaveRecord();
            break;
        case Command::OpenRecord:
            OnOpenRecord();
            break;
        case Command::TwoPlayers:
            cycle_.SetMode(Mode::TwoPlayers);
            break;
        case Command::AgainstComputer:
            cycle_.SetMode(Mode::AgainstComputer);
            // The mode is set first, so TakeComputerSide decides with the computer already in
            // play.
            cycle_.TakeComputerSide();
            break;
        case Command::UndoMove:
            cycle_.Undo();
            break;
        case Command::FirstMove:
            cycle_.PassFirstMove();
            break;
        case Command::Level:
            OnLevel();
            break;
        case Command::ExpertLevel:
            OnExpertLevel();
            break;
        case Command::Hint:
            cycle_.StartHint();
            break;
        case Command::Review:
            OnReview();
            break;
        case Command::InvertBoard:
            cycle_.TurnBoard();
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
        case Command::ResumeAtStart:
            break;  // the window's own
    }
}

std::vector<Move> GameSession::PlayedMoves() const {
    std::vector<Move> moves;
    GameMoves all = Moves();
    // The moves are taken out of the local copy rather than copied again.
    for (RecordedMove& played : all.played) moves.push_back(std::move(played.move));
    return moves;
}

void GameSession::OnReview() {
    if (IsReviewing()) {
        // A second use of the command stops the running review.
        reviewer_.GiveUp();
        return;
    }
    // The callback only refreshes the view; the result is read later from the reviewer.
    reviewer_.Start(ReviewedGameOf(cycle_.play()), [this] { Changed(); });
}

std::optional<ShownMove> GameSession::BetterMove(int index) const {
    const std::vector<ReviewedMove>* reviewed = ReviewedMoves();
    // Nothing is drawn without a review, for an index outside its moves, or for a move that was no
    // mistake.
    if (reviewed == nullptr || index < 0 || index >= static_cast<int>(reviewed->size()) ||
        !(*reviewed)[static_cast<std::size_t>(index)].mistake)
        return std::nullopt;
    const Move& best = (*reviewed)[static_cast<std::size_t>(index)].best;
    // Labels are turned into points on the game's current position, which also serves when a past
    // move is on show.
    const Position& position = cycle_.play().position();
    ShownMove shown;
    shown.origin = position.PointLabelled(best.origin());
    shown.destination = position.PointLabelled(best.destination());
    shown.captured = PointsOf(position, best.captured);
    shown.path = PointsOf(position, best.path);
    return shown;
}
