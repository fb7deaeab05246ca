/*
 * Keeps the program's options in a QSettings store: the user's native store under fixed
 * organisation and application names, or an INI file when a path is given. Each setter writes and
 * syncs at once, and each getter falls back to a default when its key is absent. startOptions and
 * saveOptionsOf carry the game options from the store and back from a GameSession; the declined
 * message boxes are written only when they differ from what is stored. File-dialog folders are
 * kept under one key per FileChoice.
 */
#include "shell/Settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <thread>

namespace {
namespace key {
// The level the "Niveau" question chose, and "Niveau expert" checked over it.
constexpr const char* kLevel = "game/advancedLevel";
constexpr const char* kExpertLevel = "game/expertLevel";
constexpr const char* kNumbering = "game/numbering";
constexpr const char* kMiddleRow = "game/middleRowVariant";
constexpr const char* kPossibleMoves = "view/possibleMoves";
// The boxes the person may decline: shown and asked at first.
constexpr const char* kChoiceMessage = "messages/choiceOfVictim";
constexpr const char* kAskBeforeAbandoning = "messages/askBeforeAbandoning";
constexpr const char* kSidePanel = "view/sidePanel";
constexpr const char* kAnimateMoves = "view/animateMoves";
constexpr const char* kVelaExplained = "view/velaExplained";
constexpr const char* kThreads = "computer/threads";
constexpr const char* kGeometry = "window/geometry";
constexpr const char* kSaveFolder = "folders/save";
constexpr const char* kLoadFolder = "folders/load";
constexpr const char* kReplayFolder = "folders/replay";
constexpr const char* kSaveRecordFolder = "folders/saveRecord";
constexpr const char* kOpenRecordFolder = "folders/openRecord";
constexpr const char* kResumeAtStart = "game/resumeAtStart";
}  // namespace key

// The game kept between runs, in the application's data folder.
constexpr const char* kResumeFileName = "reprise.mvlg";

// Upper bound on the processor count used as the default number of threads.
constexpr unsigned kMostThreads = 64;
constexpr const char* kOrganisation = "Morvelan";
constexpr const char* kApplication = "Morvelan";

QString keyOf(const char* name) {
    return QString::fromLatin1(name);
}

// ReplayLog, and any value outside the listed cases, falls through to the replay folder.
const char* folderKey(Platform::FileChoice choice) {
    switch (choice) {
        case Platform::FileChoice::SaveGame:
            return key::kSaveFolder;
        case Platform::FileChoice::LoadGame:
            return key::kLoadFolder;
        case Platform::FileChoice::SaveRecord:
            return key::kSaveRecordFolder;
        case Platform::FileChoice::OpenRecord:
            return key::kOpenRecordFolder;
        case Platform::FileChoice::ReplayLog:
            break;
    }
    return key::kReplayFolder;
}
}  // namespace

Settings::Settings(const QString& file)
    : ownSettings_(file.isEmpty()),
      store_(file.isEmpty() ? std::make_unique<QSettings>(QString::fromLatin1(kOrganisation),
                                                          QString::fromLatin1(kApplication))
                            : std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

Settings::~Settings() = default;

StartOptions Settings::startOptions() const {
    StartOptions options;
    // Two stored flags give the levels. The advanced flag picks the fixed level, Advanced or
    // Beginner. The expert flag, when set, overrides only the playing level, so advanced and
    // expert both true give fixedLevel Advanced and level Expert.
    options.fixedLevel =
        store_->value(keyOf(key::kLevel), false).toBool() ? Level::Advanced : Level::Beginner;
    options.level = store_->value(keyOf(key::kExpertLevel), false).toBool() ? Level::Expert
                                                                            : options.fixedLevel;
    options.numbering = store_->value(keyOf(key::kNumbering), false).toBool();
    // Only the two layouts exist; anything else read back is the first.
    options.middleRowVariant = store_->value(keyOf(key::kMiddleRow), 0).toInt() == 1 ? 1 : 0;
    options.choiceMessage = store_->value(keyOf(key::kChoiceMessage), true).toBool();
    options.askBeforeAbandoning = store_->value(keyOf(key::kAskBeforeAbandoning), true).toBool();
    return options;
}

void Settings::saveOptionsOf(const GameSession& session) {
    // The reverse of startOptions: whether the fixed level is Advanced and whether the level is
    // Expert are the two flags stored.
    store_->setValue(keyOf(key::kLevel), session.fixedLevel() == Level::Advanced);
    store_->setValue(keyOf(key::kExpertLevel), session.level() == Level::Expert);
    store_->setValue(keyOf(key::kNumbering), session.numbering());
    store_->setValue(keyOf(key::kMiddleRow), session.game().middleRowVariant());
    saveDeclinedBoxesOf(session);
}

void Settings::saveDeclinedBoxesOf(const GameSession& session) {
    // Compared with what is stored and written only on a difference, so an unchanged session
    // leaves both keys untouched.
    const StartOptions saved = startOptions();
    if (saved.choiceMessage == session.choiceMessageShown() &&
        saved.askBeforeAbandoning == session.asksBeforeAbandoning())
        return;
    store_->setValue(keyOf(key::kChoiceMessage), session.choiceMessageShown());
    store_->setValue(keyOf(key::kAskBeforeAbandoning), session.asksBeforeAbandoning());
    store_->sync();
}

void Settings::setAskBeforeAbandoning(bool ask) {
    store_->setValue(keyOf(key::kAskBeforeAbandoning), ask);
    store_->sync();
}

bool Settings::showPossibleMoves() const {
    return store_->value(keyOf(key::kPossibleMoves), true).toBool();
}

void Settings::setShowPossibleMoves(bool on) {
    store_->setValue(keyOf(key::kPossibleMoves), on);
    store_->sync();
}

bool Settings::resumeAtStart() const {
    return store_->value(keyOf(key::kResumeAtStart), true).toBool();
}

void Settings::setResumeAtStart(bool on) {
    store_->setValue(keyOf(key::kResumeAtStart), on);
    store_->sync();
}

QString Settings::resumeFile() const {
    // A settings file given explicitly has no resume file, so runs on such a file never resume a
    // game; the result is also empty when no writable data folder is known.
    if (!ownSettings_) return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString()
                            : folder + QLatin1Char('/') + QLatin1String(kResumeFileName);
}

bool Settings::animateMoves() const {
    return store_->value(keyOf(key::kAnimateMoves), true).toBool();
}

void Settings::setAnimateMoves(bool on) {
    store_->setValue(keyOf(key::kAnimateMoves), on);
    store_->sync();
}

bool Settings::sidePanelShown() const {
    return store_->value(keyOf(key::kSidePanel), true).toBool();
}

void Settings::setSidePanelShown(bool on) {
    store_->setValue(keyOf(key::kSidePanel), on);
    store_->sync();
}

bool Settings::velaExplained() const {
    return store_->value(keyOf(key::kVelaExplained), false).toBool();
}

void Settings::setVelaExplained(bool done) {
    store_->setValue(keyOf(key::kVelaExplained), done);
    store_->sync();
}

int Settings::threads() const {
    const int threads = store_->value(keyOf(key::kThreads), 0).toInt();
    // A stored value below 1, or none at all, means the processor count: 0 on a 4-core machine
    // gives 4.
    return threads >= 1 ? threads : processorCount();
}

int Settings::processorCount() {
    // hardware_concurrency may report 0 when the count is unknown; the clamp turns that into 1 and
    // caps larger counts at 64.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
}

void Settings::setThreads(int threads) {
    store_->setValue(keyOf(key::kThreads), threads);
    store_->sync();
}

QByteArray Settings::windowGeometry() const {
    // An empty array when no geometry has been saved yet.
    return store_->value(keyOf(key::kGeometry)).toByteArray();
}

void Settings::setWindowGeometry(const QByteArray& geometry) {
    store_->setValue(keyOf(key::kGeometry), geometry);
    store_->sync();
}

QString Settings::folder(Platform::FileChoice choice) const {
    // An empty string when no folder has been remembered for this dialog.
    return store_->value(keyOf(folderKey(choice))).toString();
}

void Settings::setFolder(Platform::FileChoice choice, const QString& folder) {
    store_->setValue(keyOf(folderKey(choice)), folder);
    store_->sync();
}
