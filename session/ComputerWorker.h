#pragma once

// The computer's worker: one search at a time, on a thread of its own, over a copy of the
// position (the request). The thread shares nothing with the user-interface thread but the
// SearchControl (a stop flag and the counters it publishes) and the hand-over of its result
// through the platform. Each search holds a ticket: an answer handed over after its search was
// given up (a newer search, a stop, the end) carries an old ticket and is ignored.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "computer/Computer.h"
#include "session/Platform.h"

class ComputerWorker {
  public:
    // The computer's choice, as a function: the real search by default; tests give a script.
    using ComputerFunction = std::function<ComputerChoice(const SearchRequest&, SearchControl*)>;
    // Runs on the user-interface thread with the search's choice.
    using Finished = std::function<void(const ComputerChoice&)>;

    explicit ComputerWorker(Platform& platform);
    ~ComputerWorker();
    ComputerWorker(const ComputerWorker&) = delete;
    ComputerWorker& operator=(const ComputerWorker&) = delete;

    void SetComputer(ComputerFunction computer) { computer_ = std::move(computer); }

    // Starts a search (after the one before it has ended); `finished` gets its choice unless
    // it is given up first.
    void Start(const SearchRequest& request, Finished finished);
    // Gives the running search up: it is told to stop and its answer will be ignored.
    void GiveUp();
    // Waits for the thread of the last search (tests; a given-up search ends soon).
    void Join();
    // Gives up and waits: nothing is handed over afterwards.
    void Shutdown();

    // A search was started and its choice not yet taken back, nor given up.
    bool Running() const { return running_; }
    // The running search's nodes so far, its whole seconds, and at a fixed level the root
    // candidates it has done and their number; 0 when none runs.
    std::uint64_t Nodes() const;
    int Seconds() const;
    int CandidatesDone() const;
    int CandidatesTotal() const;

  private:
    void TakeBack(std::uint64_t ticket, const ComputerChoice& choice, const Finished& finished);

    Platform& platform_;
    ComputerFunction computer_;
    std::thread thread_;
    std::shared_ptr<SearchControl> control_;
    std::uint64_t ticket_ = 0;
    bool running_ = false;
    std::chrono::steady_clock::time_point started_;
};
