#include "shell/Application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "shell/GameController.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ProgramText.h"
#include "shell/QtPlatform.h"

namespace {
// Held from start-up and given back when an allocation fails, so that the message box can be
// built.
constexpr std::size_t kReserveBytes = 1 << 20;
char* reserve = nullptr;

void showAllocationFailure() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle),
                    QString::fromUtf8(kAllocationFailureText), QMessageBox::Ok);
    box.exec();
}

constexpr const char* kHelpOption = "help";
constexpr const char* kVersionOption = "version";
constexpr const char* kFileArgument = "fichier";

QString dataLogFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : data + QLatin1Char('/') + QLatin1String(kLogsFolderName);
}

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QString::fromUtf8("%1 : jeu de prise à deux joueurs sur un plateau de 5 × 9 points.\n"
                          "Les fichiers .log des parties sont écrits dans le dossier courant.")
            .arg(program_text::name()));
    // Qt's own help and version options are described in English.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QLatin1String(kHelpOption)},
                                        QString::fromUtf8("Affiche cette aide.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QLatin1String(kVersionOption)},
                                        QString::fromUtf8("Affiche la version.")));
    const QString folder = dataLogFolder();
    parser.addOption(QCommandLineOption(
        QLatin1String(kLogsInDataFolderOption),
        QString::fromUtf8("Écrit les fichiers .log dans le dossier de données de l'utilisateur "
                          "(%1) au lieu du dossier courant.")
            .arg(folder.isEmpty() ? QLatin1String(kLogsFolderName) : folder)));
    parser.addOption(QCommandLineOption(
        QLatin1String(kCleanOption),
        QString::fromUtf8("Commence une nouvelle partie au lieu de reprendre celle gardée à la "
                          "fermeture.")));
    parser.addPositionalArgument(
        QLatin1String(kFileArgument),
        QString::fromUtf8("Une partie (.mvlg) ou une position (.mvl) à ouvrir."),
        QStringLiteral("[%1]").arg(QLatin1String(kFileArgument)));
}

// The folder chosen by a parsed command line, made when missing.
QString chosenLogFolder(const QCommandLineParser& parser) {
    if (!parser.isSet(QLatin1String(kLogsInDataFolderOption))) return QString();
    const QString folder = dataLogFolder();
    if (!folder.isEmpty()) QDir().mkpath(folder);
    return folder;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    speakFrench(*this);
    nameProgram();
    if (reserve == nullptr) reserve = new char[kReserveBytes];
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(arguments());
    logFolder_ = chosenLogFolder(parser);
    start_.clean = parser.isSet(QLatin1String(kCleanOption));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "%s\n",
                     QString::fromUtf8("Un seul fichier à la fois : %1")
                         .arg(files.join(QLatin1Char(' ')))
                         .toLocal8Bit()
                         .constData());
        std::exit(1);
    }
#ifdef Q_OS_WIN
    // Windows gives argv in its ANSI code page, which cannot name every file: there the name is
    // Qt's, read from the wide command line, in UTF-8 as the program's names are.
    if (!files.isEmpty()) start_.file = files.first().toStdString();
#else
    if (!files.isEmpty()) start_.file = rawFileArgument(argc, argv);
#endif
}

std::string Application::rawFileArgument(int argc, char** argv) {
    // As the parser reads it: the first argument that is no option, or the first after "--".
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-")
            return argument;
    }
    return std::string();
}

Application::~Application() = default;

void Application::answerHelpOrVersion(int& argc, char** argv) {
    QCoreApplication terminal(argc, argv);
    speakFrench(terminal);
    nameProgram();
    QCommandLineParser parser;
    describeOptions(parser);
    // A wrong command line is reported by the application itself.
    parser.parse(terminal.arguments());
    if (parser.isSet(QLatin1String(kHelpOption))) parser.showHelp();
    if (parser.isSet(QLatin1String(kVersionOption))) parser.showVersion();
}

void Application::nameProgram() {
    setApplicationName(QLatin1String(kSystemName));
    setApplicationVersion(program_text::version());
    setDesktopFileName(QStringLiteral("org.morvelan.Morvelan"));
}

QString Application::logFolderFor(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(arguments);
    return chosenLogFolder(parser);
}

bool Application::speakFrench(QCoreApplication& application) {
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // Held for the life of the application, whose child it is.
    auto* translator = new QTranslator(&application);
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void Application::showMainWindow() {
    program_ = std::make_unique<Program>(logFolder_, QString(), start_);
    program_->window().show();
    program_->controller().loadEndgameTables();
}

void Application::reportAllocationFailure() {
    // A failure while reporting this one ends the process through std::bad_alloc.
    std::set_new_handler(nullptr);
    delete[] reserve;
    reserve = nullptr;
    std::fprintf(stderr, "%s\n", kAllocationFailureText);
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread())
        showAllocationFailure();
    else if (application != nullptr)
        QMetaObject::invokeMethod(application, &showAllocationFailure,
                                  Qt::BlockingQueuedConnection);
    // A program that could not go on has failed.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
