/*
 * Runs a supplied table load on a worker thread and reports the outcome through a state with
 * matching status and About texts. start moves the state to Preparing and launches the thread.
 * When the load returns without a stop request, the result is queued to the loader's own thread,
 * where the state becomes Ready or Missing before the receiver sees the result. stop raises the
 * shared flag and joins the thread, and the destructor calls it.
 */
#include "shell/EndgameTablesLoader.h"

#include <QMetaObject>

namespace {
constexpr const char* kPreparingStatus = "Tables de finale de l'Expert en préparation…";
constexpr const char* kPreparingAbout =
    "Tables de finale de l'Expert : en préparation (il joue sans elles en attendant)";
constexpr const char* kReadyAbout = "Tables de finale de l'Expert : prêtes";
constexpr const char* kMissingAbout = "Tables de finale de l'Expert : absentes";
}  // namespace

EndgameTablesLoader::EndgameTablesLoader(QObject* parent) : QObject(parent) {}

EndgameTablesLoader::~EndgameTablesLoader() {
    stop();
}

EndgameTablesLoader::LoadFunction EndgameTablesLoader::programTables(int threads) {
    const std::string path = computer_detail::DefaultEndgameTablesPath();
    // Without a cache path there is no load, so start ignores the call and the state stays Idle.
    if (path.empty()) return {};
    return [path, threads](const std::atomic<bool>& stop) {
        return computer_detail::LoadOrBuildEndgameTables(path, threads, &stop);
    };
}

void EndgameTablesLoader::start(Receiver receive, LoadFunction load) {
    // Runs at most once: a second call, or one after a finished load, finds a thread or a state
    // other than Idle.
    if (!load || worker_.joinable() || state_ != State::Idle) return;
    setState(State::Preparing);
    worker_ = std::thread([this, load = std::move(load), receive = std::move(receive)] {
        const computer_detail::EndgameLoad result = load(stop_);
        // A stop raised while the load ran drops its result without queuing it.
        if (stop_.load()) return;
        QMetaObject::invokeMethod(
            this,
            [this, receive, result] {
                setState(result.tables ? State::Ready : State::Missing);
                receive(result);
            },
            Qt::QueuedConnection);
    });
}

void EndgameTablesLoader::stop() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

void EndgameTablesLoader::setState(State state) {
    state_ = state;
    emit stateChanged(state);
}

QString EndgameTablesLoader::statusText(State state) {
    return state == State::Preparing ? QString::fromUtf8(kPreparingStatus) : QString();
}

QString EndgameTablesLoader::aboutText(State state) {
    switch (state) {
        case State::Preparing:
            return QString::fromUtf8(kPreparingAbout);
        case State::Ready:
            return QString::fromUtf8(kReadyAbout);
        case State::Idle:
        case State::Missing:
            break;
    }
    return QString::fromUtf8(kMissingAbout);
}
