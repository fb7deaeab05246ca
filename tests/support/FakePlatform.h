#pragma once

// A scripted platform for tests: records every message, answers questions and file choices
// from scripts (an unscripted one is a test failure), counts the changes told, and
// queues the tasks the computer's worker hands over, so that the test thread runs them after
// joining the worker.

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "session/Platform.h"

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
        messages.push_back({text, caption, owner});
        if (onMessage) onMessage(messages.back());
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        questions.push_back({text, title});
        if (answers.empty()) throw std::logic_error("unscripted question: " + text);
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    // Recorded among the messages (and the questions); the check box stays unchecked unless
    // scripted. A question with an unscripted answer fails.
    bool ShowMessageWithOptOut(const std::string& text, const std::string& caption, Owner owner,
                               const std::string& optOut) override {
        optOuts.push_back(optOut);
        ShowMessage(text, caption, owner);
        return TakeOptOut();
    }
    OptOutAnswer AskYesNoWithOptOut(const std::string& text, const std::string& title,
                                    const std::string& optOut) override {
        optOuts.push_back(optOut);
        OptOutAnswer answer;
        answer.yes = AskYesNo(text, title);
        answer.optedOut = TakeOptOut();
        return answer;
    }
    std::optional<std::string> ChooseFile(FileChoice choice) override {
        fileChoices.push_back(choice);
        if (files.empty()) throw std::logic_error("unscripted file choice");
        auto file = files.front();
        files.pop_front();
        if (file)
            lastChosen_[choice] = *file;
        else
            lastChosen_.erase(choice);
        return file;
    }
    void FileUsed(FileChoice choice, const std::string& path) override {
        // Only the file the last dialog of that kind chose can have been used.
        if (lastChosen_.count(choice) == 0 || lastChosen_[choice] != path)
            throw std::logic_error("file used that was not chosen: " + path);
        usedFiles.emplace_back(choice, path);
    }
    void Changed() override {
        ++changes;
        if (onChange) onChange();
    }
    void ShowHelp() override { ++helpRequests; }
    void PostToUserInterface(std::function<void()> task) override {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(std::move(task));
    }

    // Scripts.
    void Answer(bool yes) { answers.push_back(yes); }
    // The next box with a check box is closed with it checked.
    void OptOutNext() { optOutChecks.push_back(true); }
    void ChooseNext(std::optional<std::string> path) { files.push_back(std::move(path)); }

    // Runs the tasks handed over so far, oldest first; returns how many ran.
    int RunPosted() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks.swap(posted_);
        }
        for (auto& task : tasks) task();
        return static_cast<int>(tasks.size());
    }
    std::vector<Message> TakeMessages() {
        std::vector<Message> taken;
        taken.swap(messages);
        return taken;
    }

    std::vector<Message> messages;
    std::vector<Question> questions;
    std::vector<FileChoice> fileChoices;
    std::deque<bool> answers;
    // The check boxes' texts, one per box that had one, and the scripted checks.
    std::vector<std::string> optOuts;
    std::deque<bool> optOutChecks;
    std::deque<std::optional<std::string>> files;
    // The files the session said it saved or read, in order.
    std::vector<std::pair<FileChoice, std::string>> usedFiles;
    int changes = 0;
    int helpRequests = 0;
    // Called as each change is told and each message is shown, to see what the board held at
    // that moment.
    std::function<void()> onChange;
    std::function<void(const Message&)> onMessage;

  private:
    bool TakeOptOut() {
        if (optOutChecks.empty()) return false;
        const bool checked = optOutChecks.front();
        optOutChecks.pop_front();
        return checked;
    }

    std::map<FileChoice, std::string> lastChosen_;
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
};
