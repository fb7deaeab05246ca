/*
 * Builds the About box as a two-column grid and routes clicks on its links. The constructor makes
 * every label through two helpers: selectable plain-text fields, and rich-text links whose href is
 * a short target key. Each link's linkActivated signal goes to openLink, which compares the key
 * with the same constants to pick an action. The paths the links open are those copied into
 * places_ at construction. Every label, the picture and the buttons are children of the dialog, so
 * Qt deletes them with it.
 */
#include "shell/AboutDialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "shell/ProgramText.h"

namespace {
namespace link_target {
// The hrefs of the three links. openLink matches the activated href against these same constants,
// so changing a value here changes both ends.
constexpr const char* kHelp = "aide";
constexpr const char* kLogFolder = "dossier";
constexpr const char* kCurrentLog = "journal";
}  // namespace link_target

// A read-only text without a frame, whose text can be selected and copied.
QLabel* textField(const QString& text, QWidget* parent) {
    auto* field = new QLabel(text, parent);
    // Plain text, so a path or licence line holding '<' or '&' is shown as written rather than
    // read as markup.
    field->setTextFormat(Qt::PlainText);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return field;
}

// The target fills the anchor's href, so activating the link emits linkActivated with the target
// and not with a web address.
QLabel* linkLabel(const char* target, const char* text, QWidget* parent) {
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QString::fromLatin1(target), QString::fromUtf8(text)),
                            parent);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}
}  // namespace

AboutDialog::AboutDialog(const Places& places, const QString& endgameTables, QWidget* parent)
    : QDialog(parent), places_(places) {
    setWindowTitle(program_text::aboutCaption());

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));

    // The order matters: link(i) and the grid below index this list as 0 help, 1 log folder, 2
    // current log.
    links_ = {linkLabel(link_target::kHelp, "Aide de Morvelan", this),
              linkLabel(link_target::kLogFolder, "Dossier des parties", this),
              linkLabel(link_target::kCurrentLog, "Journal de la partie en cours", this)};
    for (QLabel* link : links_) connect(link, &QLabel::linkActivated, this, &AboutDialog::openLink);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    licence_ = textField(program_text::aboutLicence(), this);
    endgameTables_ = textField(endgameTables, this);
    endgameTables_->setWordWrap(true);
    placeTexts_ = {textField(QDir::toNativeSeparators(places.logFolder), this),
                   textField(QDir::toNativeSeparators(places.currentLog), this)};
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (QLabel* line : {textField(program_text::aboutTitle(), this),
                         textField(program_text::aboutSubtitle(), this), licence_})
        layout->addWidget(line, row++, 0, 1, 2);
    // With 3 header rows and 8 lines below them, firstBeside is 3 and row ends at 11. The picture
    // then spans rows 3 to 10 of column 1, and the buttons take row 11.
    const int firstBeside = row;
    for (QWidget* line : std::initializer_list<QWidget*>{
             textField(program_text::aboutOrigin(), this), links_[0], endgameTables_,
             textField(program_text::aboutLogsLabel(), this), placeTexts_[0], links_[1], links_[2],
             placeTexts_[1]})
        layout->addWidget(line, row++, 0);
    layout->addWidget(picture, firstBeside, 1, row - firstBeside, 1, Qt::AlignCenter);
    layout->addWidget(buttons, row, 0, 1, 2);
    // Extra width goes to the text column, while the picture's column keeps its natural size.
    layout->setColumnStretch(0, 1);
}

// An href matching no target does nothing. The help link sets the flag before accept(), so whoever
// ran the box reads helpRequested() afterwards. Whether the desktop opens the folder or log is not
// checked; the selectable path texts cover that case.
void AboutDialog::openLink(const QString& link) {
    if (link == QLatin1String(link_target::kHelp)) {
        helpRequested_ = true;
        accept();
    } else if (link == QLatin1String(link_target::kLogFolder)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(places_.logFolder));
    } else if (link == QLatin1String(link_target::kCurrentLog)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(places_.currentLog));
    }
}
