/*
 * Runs one computer search at a time on a thread of its own and hands its choice back to the
 * user-interface thread by posting through the platform. Start raises the ticket and marks the
 * worker running; the posted TakeBack compares its ticket with the current one, so a search given
 * up or replaced hands nothing over. The progress getters read the shared control's counters only
 * while a search runs.
 */
#include "session/ComputerWorker.h"

ComputerWorker::ComputerWorker(Platform& platform)
    : platform_(platform), computer_([](const SearchRequest& request, SearchControl* control) {
          return ChooseComputerMove(request, control);
      }) {}

ComputerWorker::~ComputerWorker() {
    Shutdown();
}

void ComputerWorker::Start(const SearchRequest& request, Finished finished) {
    // A search given up before this one was told to stop: it ends soon.
    Join();
    control_ = std::make_shared<SearchControl>();
    // The ticket is raised before it is captured, so each search gets its own number; GiveUp
    // raises it too, so no earlier ticket can match again.
    const std::uint64_t ticket = ++ticket_;
    running_ = true;
    started_ = std::chrono::steady_clock::now();
    // The request, the control and the function are captured by value, so a later SetComputer or
    // Start leaves this thread's search untouched, and the shared control lives as long as the
    // thread needs it.
    thread_ = std::thread([this, request, control = control_, computer = computer_, ticket,
                           finished = std::move(finished)] {
        const ComputerChoice choice = computer(request, control.get());
        platform_.PostToUserInterface(
            [this, ticket, choice, finished] { TakeBack(ticket, choice, finished); });
    });
}

void ComputerWorker::TakeBack(std::uint64_t ticket, const ComputerChoice& choice,
                              const Finished& finished) {
    if (ticket != ticket_ || !running_) return;
    running_ = false;
    // The thread posted its result as its last step, so this join is short and leaves thread_ free
    // for the next Start.
    Join();
    finished(choice);
}

void ComputerWorker::GiveUp() {
    if (control_) control_->stop.store(true);
    ++ticket_;
    running_ = false;
}

void ComputerWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

void ComputerWorker::Shutdown() {
    GiveUp();
    Join();
}

std::uint64_t ComputerWorker::Nodes() const {
    // running_ is true only after Start has set control_, so the dereference always has a control
    // to read.
    return running_ ? control_->nodes.load(std::memory_order_relaxed) : 0;
}

int ComputerWorker::CandidatesDone() const {
    return running_ ? control_->candidatesDone.load(std::memory_order_relaxed) : 0;
}

int ComputerWorker::CandidatesTotal() const {
    return running_ ? control_->candidatesTotal.load(std::memory_order_relaxed) : 0;
}

int ComputerWorker::Seconds() const {
    if (!running_) return 0;
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}
