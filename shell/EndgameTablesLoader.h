#pragma once

// The Expert's endgame tables in the desktop program: read from the user's cache folder on a
// thread of their own, or built there when missing or damaged (under a minute on two cores),
// then handed over on the user-interface thread. Meanwhile the Expert plays without them, and
// the window says so: the state is shown in the status line and in the About box. Stopping (the
// program closes) gives a build up and joins the thread; what it would have handed over is
// dropped with the loader.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "computer/Endgame.h"

class EndgameTablesLoader : public QObject {
    Q_OBJECT

  public:
    enum class State {
        Idle,       // not started, or no place to keep the tables
        Preparing,  // being read or built
        Ready,      // handed over
        Missing,    // none came (a build given up or failed)
    };
    // Reads or builds the tables; raising the flag gives it up.
    using LoadFunction = std::function<computer_detail::EndgameLoad(const std::atomic<bool>& stop)>;
    // Receives what came, on the user-interface thread.
    using Receiver = std::function<void(const computer_detail::EndgameLoad& load)>;

    explicit EndgameTablesLoader(QObject* parent = nullptr);
    ~EndgameTablesLoader() override;
    EndgameTablesLoader(const EndgameTablesLoader&) = delete;
    EndgameTablesLoader& operator=(const EndgameTablesLoader&) = delete;

    // The program's own tables, read from the user's cache folder or built there on `threads`
    // processors; empty where there is no such folder.
    static LoadFunction programTables(int threads);

    // Starts once, when given a load: `load` on its thread, then `receive` with its result.
    void start(Receiver receive, LoadFunction load);
    void stop();
    State state() const { return state_; }

    // What the status line says in a state (empty: nothing), and the About box's line.
    static QString statusText(State state);
    static QString aboutText(State state);

  signals:
    void stateChanged(State state);

  private:
    void setState(State state);

    State state_ = State::Idle;
    std::thread worker_;
    std::atomic<bool> stop_{false};
};
