/*
 * Builds the About dialog: text fields, a picture and three rich-text links in a grid above a
 * centred OK button. The links carry fixed targets instead of web addresses. Their activation goes
 * to OnLinkActivated, which matches the target and opens the help window, the log folder or the
 * current log file, the last two taken from the view.
 */
#include "shell/CAboutDlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "shell/CChildView.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramText.h"

namespace {
namespace link_target {
// The href values the links carry and OnLinkActivated compares against; a link and its handling
// stay paired only while both use these constants.
constexpr const char* kHelp = "aide";
constexpr const char* kLogFolder = "dossier";
constexpr const char* kCurrentLog = "journal";
}  // namespace link_target

// A read-only text without a frame, whose text can be selected and copied.
QLabel* TextField(const QString& text, QWidget* parent) {
    auto* field = new QLabel(text, parent);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return field;
}

QLabel* LinkLabel(const char* target, const QString& text, QWidget* parent) {
    auto* link = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(target), text), parent);
    link->setTextFormat(Qt::RichText);
    // These flags let a link be reached and followed from the keyboard as well as clicked. Rich
    // text makes the anchor a link rather than literal markup.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}
}  // namespace

CAboutDlg::CAboutDlg(CChildView& view, QWidget* parent) : QDialog(parent), view_(view) {
    setWindowTitle(program_text::AboutCaption());

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));

    links_ = {LinkLabel(link_target::kHelp, QString::fromUtf8("Aide de Morvelan"), this),
              LinkLabel(link_target::kLogFolder, QString::fromUtf8("Dossier des parties"), this),
              LinkLabel(link_target::kCurrentLog,
                        QString::fromUtf8("Journal de la partie en cours"), this)};
    for (QLabel* link : links_)
        connect(link, &QLabel::linkActivated, this, &CAboutDlg::OnLinkActivated);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(TextField(program_text::AboutTitle(), this), 0, 0, 1, 2);
    layout->addWidget(TextField(program_text::AboutSubtitle(), this), 1, 0, 1, 2);
    layout->addWidget(TextField(program_text::AboutOrigin(), this), 2, 0);
    layout->addWidget(links_[0], 3, 0);
    layout->addWidget(TextField(program_text::AboutLogsLabel(), this), 4, 0);
    layout->addWidget(links_[1], 5, 0);
    layout->addWidget(links_[2], 6, 0);
    // The picture spans rows 2 to 6 of the second column, beside the origin and the links; column
    // 0 takes all extra width.
    layout->addWidget(picture, 2, 1, 5, 1, Qt::AlignCenter);
    layout->addWidget(buttons, 7, 0, 1, 2);
    layout->setColumnStretch(0, 1);
}

void CAboutDlg::OnLinkActivated(const QString& link) {
    if (link == QLatin1String(link_target::kHelp)) {
        // The help is shown for the dialog's parent when there is one, else for the view.
        HelpWindow::ShowFor(parentWidget() != nullptr ? parentWidget() : &view_);
    } else if (link == QLatin1String(link_target::kLogFolder)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(view_.LogDirectory()));
    } else if (link == QLatin1String(link_target::kCurrentLog)) {
        // With no log path yet, the log folder is opened instead of a file.
        const QString path = QString::fromStdString(view_.session().logFile.Path());
        QDesktopServices::openUrl(QUrl::fromLocalFile(
            path.isEmpty() ? view_.LogDirectory() : QFileInfo(path).absoluteFilePath()));
    }
}
