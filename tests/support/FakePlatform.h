#pragma once

// A scripted platform for tests: records every message, answers questions and file choices
// from scripts, counts repaints and status refreshes, and queues the computer worker's reports
// so that the test thread can deliver them after joining the worker.

#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Platform.h"

class FakePlatform : public Platform {
  public:
    struct Message {
        std::string text;
        std::string caption;
        Owner owner;
    };
    struct Question {
        std::string text;
        std::string title;
    };

    void ShowMessage(const std::string& text, const std::string& caption, Owner owner) override {
        std::lock_guard<std::mutex> lock(mutex_);
        messages.push_back({text, caption, owner});
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        std::lock_guard<std::mutex> lock(mutex_);
        questions.push_back({text, title});
        if (answers.empty()) throw std::logic_error("unscripted question: " + text);
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::optional<std::string> ChooseFile(FileChoice choice) override {
        std::lock_guard<std::mutex> lock(mutex_);
        fileChoices.push_back(choice);
        if (files.empty()) throw std::logic_error("unscripted file choice");
        auto file = files.front();
        files.pop_front();
        return file;
    }
    void BeginWaitCursor() override { ++waitCursorDepth; }
    void EndWaitCursor() override { --waitCursorDepth; }
    void Repaint() override { ++repaints; }
    void RefreshStatusLine() override { ++statusRefreshes; }
    void ShowHelp() override { ++helpRequests; }
    void ReportComputerTurn(char state) override {
        std::lock_guard<std::mutex> lock(mutex_);
        reports.push_back(state);
    }
    [[noreturn]] void ExitOnAllocationFailure() override {
        ShowMessage(kAllocationFailureText, "", Owner::None);
        std::exit(0);
    }

    // Scripts.
    void Answer(bool yes) { answers.push_back(yes); }
    void ChooseNext(std::optional<std::string> path) { files.push_back(std::move(path)); }

    // The reports queued by the worker, oldest first; the queue is emptied.
    std::vector<char> TakeReports() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<char> taken(reports.begin(), reports.end());
        reports.clear();
        return taken;
    }
    std::vector<Message> TakeMessages() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Message> taken;
        taken.swap(messages);
        return taken;
    }

    std::vector<Message> messages;
    std::vector<Question> questions;
    std::vector<FileChoice> fileChoices;
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> files;
    std::deque<char> reports;
    int waitCursorDepth = 0;
    int repaints = 0;
    int statusRefreshes = 0;
    int helpRequests = 0;

  private:
    std::mutex mutex_;
};
