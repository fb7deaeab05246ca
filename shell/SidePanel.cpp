/*
 * Builds the panel's widgets once, in one vertical column, and refills them from a GameSession.
 * showGame rewrites every section through showTurn, showMatch, showProgress and showReview, while
 * showProgress alone is called again while the computer searches. The Vela sentence's visibility
 * rests on three values shared by showMatch, setExplainsVela, resizeEvent and showVelaSentence:
 * velaPhase_, explainsVela_ and the player's own choice, velaSentenceChosen_. The clicks of the
 * move list and the graph are passed on as the panel's own signals, and the resume button reads
 * pastShown_, which showGame keeps.
 */
#include "shell/SidePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/EvaluationGraph.h"
#include "shell/MoveList.h"

namespace {
constexpr const char* kYellow = "Jaune (a)";
constexpr const char* kBrown = "Marron (b)";
constexpr const char* kTurnHeading = "Au tour de";
constexpr const char* kPiecesHeading = "Pions restants";
constexpr const char* kMatchHeading = "Match";
constexpr const char* kModeHeading = "Mode";
constexpr const char* kMovesHeading = "Coups joués";
// While the game that ended last is kept, the list shows its moves.
constexpr const char* kFinishedMovesHeading = "Coups de la partie terminée";
constexpr const char* kComputer = "l'ordinateur";
constexpr const char* kYou = "vous";
constexpr const char* kYouForTheComputer = "vous, à la place de l'ordinateur";
constexpr const char* kReplay = "relecture du journal";
constexpr const char* kAgainstComputer = "Contre l'ordinateur";
constexpr const char* kTwoPlayers = "2 joueurs";
constexpr const char* kLevelFormat = "Niveau de l'ordinateur : %1";
constexpr const char* kRiatra = "Riatra";
constexpr const char* kVelaOf = "Vela : %1 doit s'affranchir";
constexpr const char* kVela = "Vela";
constexpr const char* kChances = "Chances restantes : %1";
constexpr const char* kHandicapOn = "Handicap en cours";
constexpr const char* kHandicapOff = "Handicap levé";
constexpr const char* kVelaExplained =
    "Au Vela, le perdant du Riatra a trois parties pour en gagner une ; sous le handicap, il ne "
    "fait que prendre, un pion par coup, et l'autre camp ne fait que des pas simples tant qu'il "
    "a plus de 5 pions.";
constexpr const char* kThinking = "L'ordinateur réfléchit…";
constexpr const char* kHintSearch = "L'ordinateur cherche un conseil…";
constexpr const char* kReviewHeading = "Analyse de l'Expert";
constexpr const char* kReviewProgress = "Position %1 sur %2… (Échap l'arrête)";
constexpr const char* kReviewTip =
    "Selon l'Expert : son évaluation après chaque coup, en pions, au-dessus de zéro pour Jaune, "
    "au-dessous pour Marron. Cliquez un point pour voir la position après son coup.";
constexpr const char* kChanceLeft = "\u25CF";  // a full mark
constexpr const char* kChanceGone = "\u25CB";  // an empty one
constexpr const char* kBackToTheGame = "&Revenir à la partie";

// The turn, large, on the side's colour.
constexpr const char* kTurnStyleA =
    "QLabel { background: #e8c23a; color: #2a1a06; border: 2px solid #8a6d10;"
    " border-radius: 8px; padding: 3px; }";
constexpr const char* kTurnStyleB =
    "QLabel { background: #6b3f1f; color: #ffffff; border: 2px solid #3a200c;"
    " border-radius: 8px; padding: 3px; }";
constexpr const char* kTurnStyleOver =
    "QLabel { background: #d8d8d8; color: #202020; border: 2px solid #808080;"
    " border-radius: 8px; padding: 3px; }";
constexpr double kTurnFontScale = 1.7;
constexpr double kHeadingFontScale = 0.9;
// Little room between the lines, a little more above each heading.
constexpr int kSpacing = 2;
constexpr int kHeadingGap = 3;
constexpr int kMargin = 6;
constexpr const char* kVelaToggle = "Le Vela expliqué";

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A bold heading at 0.9 of the label's font size, with kHeadingGap pixels above its text, drawn in
// the palette's placeholder colour.
QLabel* heading(const char* text, QWidget* parent) {
    auto* label = new QLabel(utf8(text), parent);
    label->setContentsMargins(0, kHeadingGap, 0, 0);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * kHeadingFontScale);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Every line may wrap: the panel narrows in a narrow window.
QLabel* line(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // Plain text only, so a name or count holding '<' is never taken for markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString levelName(Level level) {
    switch (level) {
        case Level::Beginner:
            return utf8("Débutant");
        case Level::Advanced:
            return utf8("Avancé");
        case Level::Expert:
            break;
    }
    return utf8("Expert");
}

}  // namespace

// Builds the column top to bottom in display order. The parts that show only at times (the Vela
// toggle, the search progress, the past-move buttons, the review) start hidden, and the show
// methods reveal them.
SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    // Its width is the window's to give (MainWindow): the board keeps its size whatever the
    // panel says.
    setMinimumWidth(kNarrowestWidth);
    setMaximumWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(kSpacing);
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);

    turnHeading_ = heading(kTurnHeading, this);
    // The first heading drops the gap that heading() puts above it, since the layout's top margin
    // is there already.
    turnHeading_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(turnHeading_);
    turn_ = line(this);
    turn_->setAlignment(Qt::AlignCenter);
    QFont large = turn_->font();
    large.setBold(true);
    // The turn is drawn bold at 1.7 times the label's font size; showTurn then colours it by side.
    large.setPointSizeF(large.pointSizeF() * kTurnFontScale);
    turn_->setFont(large);
    layout->addWidget(turn_);
    turnPlayer_ = line(this);
    turnPlayer_->setAlignment(Qt::AlignCenter);
    layout->addWidget(turnPlayer_);

    // The two sides' pieces on one line.
    layout->addWidget(heading(kPiecesHeading, this));
    piecesA_ = line(this);
    piecesB_ = line(this);
    auto* pieces = new QHBoxLayout;
    pieces->addWidget(piecesA_);
    pieces->addWidget(piecesB_);
    layout->addLayout(pieces);

    // "Le Vela expliqué" stands on the heading's line.
    auto* matchHeading = new QHBoxLayout;
    // Bottom-aligned, so the heading keeps to the row's bottom when the tool button beside it
    // makes the row taller.
    matchHeading->addWidget(heading(kMatchHeading, this), 0, Qt::AlignBottom);
    layout->addLayout(matchHeading);
    match_ = line(this);
    chances_ = line(this);
    handicap_ = line(this);
    velaToggle_ = new QToolButton(this);
    velaToggle_->setText(utf8(kVelaToggle));
    velaToggle_->setToolTip(utf8(kVelaExplained));
    velaToggle_->setCheckable(true);
    velaToggle_->setAutoRaise(true);
    velaToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    velaToggle_->setArrowType(Qt::RightArrow);
    velaToggle_->hide();
    matchHeading->addStretch(1);
    matchHeading->addWidget(velaToggle_);
    velaExplanation_ = line(this);
    velaExplanation_->setText(utf8(kVelaExplained));
    // The match label and the toggle both carry the sentence as a tooltip, so it stays reachable
    // while folded.
    match_->setToolTip(utf8(kVelaExplained));
    for (QLabel* label : {match_, chances_, handicap_, velaExplanation_}) layout->addWidget(label);
    // A click records the player's choice, which then outweighs the room test in showVelaSentence
    // until showMatch clears it outside a Vela match.
    connect(velaToggle_, &QToolButton::clicked, this, [this](bool on) {
        velaSentenceChosen_ = on;
        showVelaSentence();
    });

    layout->addWidget(heading(kModeHeading, this));
    mode_ = line(this);
    level_ = line(this);
    layout->addWidget(mode_);
    layout->addWidget(level_);

    progressTitle_ = heading(kThinking, this);
    busy_ = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an indicator that moves without a value; its text is off and
    // its height is kept to one line of the font.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setMaximumHeight(busy_->fontMetrics().height());
    progress_ = line(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{progressTitle_, busy_, progress_}) {
        widget->hide();
        layout->addWidget(widget);
    }

    movesHeading_ = heading(kMovesHeading, this);
    layout->addWidget(movesHeading_);
    moveList_ = new MoveList(this);
    // It takes the room left, never less than its least rows.
    layout->addWidget(moveList_, 1);
    // While a past move is on show: back to the game, or the game taken back there.
    auto* pastButtons = new QHBoxLayout;
    backToGame_ = new QPushButton(utf8(kBackToTheGame), this);
    resume_ = new QPushButton(MoveList::resumeText(), this);
    for (QPushButton* button : {backToGame_, resume_}) {
        button->hide();
        pastButtons->addWidget(button);
    }
    layout->addLayout(pastButtons);
    // The list's signals are passed on unchanged as the panel's own, and the back button's click
    // is passed on as presentChosen.
    connect(moveList_, &MoveList::pastMoveChosen, this, &SidePanel::pastMoveChosen);
    connect(moveList_, &MoveList::presentChosen, this, &SidePanel::presentChosen);
    connect(moveList_, &MoveList::resumeChosen, this, &SidePanel::resumeChosen);
    connect(backToGame_, &QPushButton::clicked, this, &SidePanel::presentChosen);
    // Emits the past move on show. pastShown_ is refreshed by each showGame, and the button is
    // visible only while it holds a value.
    connect(resume_, &QPushButton::clicked, this, [this] {
        if (pastShown_) emit resumeChosen(*pastShown_);
    });

    reviewHeading_ = heading(kReviewHeading, this);
    reviewProgress_ = line(this);
    graph_ = new EvaluationGraph(this);
    graph_->setToolTip(utf8(kReviewTip));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{reviewHeading_, reviewProgress_, graph_}) {
        widget->hide();
        layout->addWidget(widget);
    }
    // A point clicked on the graph asks for its position, just as a move chosen in the list does.
    connect(graph_, &EvaluationGraph::moveClicked, this, &SidePanel::pastMoveChosen);
}

QString SidePanel::sideName(Side side) {
    return utf8(side == Side::A ? kYellow : kBrown);
}

void SidePanel::showGame(const GameSession& session) {
    const text::GuidanceFacts facts = session.Guidance();
    const Position& position = session.position();
    // The board's side: the computer keeps its turn while its chosen move is shown.
    showTurn(position.sideToMove, facts);

    const PieceCounts counts = position.CountPieces();
    piecesA_->setText(QStringLiteral("%1 : %2").arg(sideName(Side::A)).arg(counts.a));
    piecesB_->setText(QStringLiteral("%1 : %2").arg(sideName(Side::B)).arg(counts.b));

    showMatch(session);
    const bool againstComputer = session.mode() == Mode::AgainstComputer;
    mode_->setText(utf8(againstComputer ? kAgainstComputer : kTwoPlayers));
    level_->setText(utf8(kLevelFormat).arg(levelName(session.level())));
    level_->setEnabled(againstComputer);
    showProgress(session);
    // One flag per move played, by index, telling the list where the game may be resumed.
    const GameMoves moves = session.Moves();
    std::vector<bool> resumable;
    for (std::size_t i = 0; i < moves.played.size(); ++i)
        resumable.push_back(session.CanResumeFrom(static_cast<int>(i)));
    pastShown_ = session.pastMoveShown();
    backToGame_->setVisible(pastShown_.has_value());
    resume_->setVisible(pastShown_.has_value());
    // Enabled only when a past move is on show and the session allows resuming from it.
    resume_->setEnabled(pastShown_ && session.CanResumeFrom(*pastShown_));
    movesHeading_->setText(utf8(moves.finished ? kFinishedMovesHeading : kMovesHeading));
    // The list takes the side to move from the game's own position, while the turn above follows
    // session.position(), the one on the board.
    moveList_->showMoves(moves, session.game().position().sideToMove, pastShown_,
                         std::move(resumable));
    showReview(session);
}

void SidePanel::showReview(const GameSession& session) {
    const std::vector<ReviewedMove>* reviewed = session.ReviewedMoves();
    moveList_->showReview(reviewed);
    graph_->showReview(reviewed);
    const bool reviewing = session.IsReviewing();
    // A null pointer means no results. The heading shows while the review runs or once it has
    // results, the progress only while it runs, and the graph only once there are results.
    reviewHeading_->setVisible(reviewing || reviewed != nullptr);
    reviewProgress_->setVisible(reviewing);
    graph_->setVisible(reviewed != nullptr);
    if (reviewing) {
        const int total = session.ReviewPositions();
        // The position being worked on is one past those done, capped at the total: with 40
        // positions, 12 done reads "Position 13 sur 40", and 40 done still reads 40.
        reviewProgress_->setText(utf8(kReviewProgress)
                                     .arg(std::min(session.ReviewPositionsDone() + 1, total))
                                     .arg(total));
    }
}

void SidePanel::showTurn(Side side, const text::GuidanceFacts& facts) {
    using Step = text::GuidanceFacts::Step;
    turnSide_ = side;
    turnHeading_->setVisible(facts.step != Step::GameOver);
    if (facts.step == Step::GameOver) {
        // No one is to move while the game-end message is up.
        turn_->setText(utf8(text::kGameEndCaption));
        turn_->setStyleSheet(utf8(kTurnStyleOver));
        turnPlayer_->setVisible(false);
        return;
    }
    turn_->setText(sideName(side));
    turn_->setStyleSheet(utf8(side == Side::A ? kTurnStyleA : kTurnStyleB));
    // The player line: the log replay first, then a move played by hand for the computer; against
    // the computer, side A is the computer's and side B the person's. In two-player play the line
    // stays empty and hidden.
    const char* player = "";
    if (facts.step == Step::Replay || facts.step == Step::UnreadableLine)
        player = kReplay;
    else if (facts.handPlayed)
        player = kYouForTheComputer;
    else if (facts.againstComputer)
        player = side == Side::A ? kComputer : kYou;
    turnPlayer_->setText(utf8(player));
    turnPlayer_->setVisible(*player != '\0');
}

void SidePanel::showMatch(const GameSession& session) {
    const Game& game = session.game();
    const Match& match = game.match();
    const bool vela = match.velaMatch;
    if (!vela)
        match_->setText(utf8(kRiatra));
    else if (match.velaSide)
        match_->setText(utf8(kVelaOf).arg(sideName(*match.velaSide)));
    else
        match_->setText(utf8(kVela));
    const bool withSide = vela && match.velaSide.has_value();
    if (withSide) {
        // Chances left, clamped so the repeat counts below stay between 0 and kVelaChances: if
        // kVelaChances is 3 and there is one loss, two full marks and one empty mark, "●●○".
        const int left = std::clamp(kVelaChances - match.velaLosses, 0, kVelaChances);
        const QString marks =
            utf8(kChanceLeft).repeated(left) + utf8(kChanceGone).repeated(kVelaChances - left);
        chances_->setText(utf8(kChances).arg(marks));
    }
    chances_->setVisible(withSide);
    handicap_->setText(utf8(game.velaRestriction() ? kHandicapOn : kHandicapOff));
    handicap_->setVisible(vela);
    // The player's choice holds through the Vela match.
    if (!vela) velaSentenceChosen_.reset();
    // Recorded for showVelaSentence and resizeEvent, which show the toggle and the sentence only
    // in this phase.
    velaPhase_ = vela;
    showVelaSentence();
}

void SidePanel::setExplainsVela(bool on) {
    explainsVela_ = on;
    showVelaSentence();
}

void SidePanel::showVelaSentence() {
    velaToggle_->setVisible(velaPhase_);
    // The player's choice if there is one, else the setting together with the room test. Outside
    // the Vela phase nothing shows, and the toggle's check and arrow follow the result.
    const bool shown =
        velaPhase_ && velaSentenceChosen_.value_or(explainsVela_ && roomForVelaSentence());
    velaExplanation_->setVisible(shown);
    velaToggle_->setChecked(shown);
    velaToggle_->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
}

// The panel's height at the width it is shown, the sentence included, against the room the
// scroll area gives it.
bool SidePanel::roomForVelaSentence() const {
    const QWidget* viewport = parentWidget();
    // With no viewport, or one not yet shown, there is nothing to measure, and the sentence is
    // allowed.
    if (viewport == nullptr || !viewport->isVisible()) return true;
    const int width = viewport->width();
    int needed = heightForWidth(width);
    // heightForWidth gives -1 when the layout has no height-for-width, so the minimum size hint
    // stands in.
    if (needed < 0) needed = minimumSizeHint().height();
    // A hidden sentence is not in the measure, so its height at the width inside the margins, plus
    // one spacing, is added. In a viewport 260 pixels wide with margins of 6, it is measured at
    // 248.
    if (!velaExplanation_->isVisibleTo(this)) {
        const QMargins margins = layout()->contentsMargins();
        needed += velaExplanation_->heightForWidth(width - margins.left() - margins.right()) +
                  layout()->spacing();
    }
    return needed <= viewport->height();
}

// Runs on every resize, but redoes the Vela sentence only when no player choice is set and the
// room test now disagrees with what is shown.
void SidePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The sentence folds away where the room is short, and comes back where there is room.
    if (velaPhase_ && !velaSentenceChosen_ &&
        velaExplanation_->isVisibleTo(this) != (explainsVela_ && roomForVelaSentence()))
        showVelaSentence();
}

void SidePanel::showProgress(const GameSession& session) {
    // The review's progress is refreshed here too, since this is read a few times a second.
    if (session.IsReviewing()) showReview(session);
    const bool searching = session.IsSearching();
    for (QWidget* widget : std::initializer_list<QWidget*>{progressTitle_, busy_, progress_})
        widget->setVisible(searching);
    if (!searching) return;
    const text::GuidanceFacts facts = session.Guidance();
    progressTitle_->setText(
        utf8(facts.step == text::GuidanceFacts::Step::HintSearch ? kHintSearch : kThinking));
    QString count = QString::fromStdString(text::GroupedCount(facts.nodes)) +
                    utf8(" positions · %1 s").arg(facts.seconds);
    // When candidate moves are counted they go first: 2 of 5 done gives "coup 2 sur 5 · " before
    // the positions and seconds.
    if (facts.candidatesTotal > 0)
        count =
            utf8("coup %1 sur %2 · ").arg(facts.candidatesDone).arg(facts.candidatesTotal) + count;
    progress_->setText(count);
}
