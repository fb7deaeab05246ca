#pragma once

// A game against the computer on a scripted platform, with helpers to read candidates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/ComputerPlayer.h"
#include "tests/support/TestGame.h"

// A candidate as text: "ORIGIN>DESTINATION captured path", lists comma-separated.
inline std::string Describe(const ComputerPlayer& player, const CandidateNode* c) {
    (void)player;
    auto list = [](const LabelList& labels) {
        std::string text;
        labels.ForEach([&](std::uint8_t label) {
            if (!text.empty()) text += ',';
            text += std::to_string(label);
        });
        return text.empty() ? std::string("-") : text;
    };
    return std::to_string(c->origin) + ">" + std::to_string(c->destination) + " " +
           list(c->captured) + " " + list(c->path);
}

class ComputerTest : public ::testing::Test {
  protected:
    // A position with its side to move; the Vela fields as the test sets them.
    void Position(const BoardRows& rows, char side) { game.Position(rows, side); }

    // The root's candidates as Describe gives them; the tree is released.
    std::vector<std::string> RootCandidates() {
        std::vector<std::string> described;
        const CandidateNode* root = player.ExpandRoot();
        for (const CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling)
            described.push_back(Describe(player, c));
        player.ReleaseTree();
        return described;
    }

    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        session.logFile.Flush();
        std::string text = ReadFile(session.logFile.Path());
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            while (!line.empty() && (line.back() == '\r')) line.pop_back();
            lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void SetVela(char velaSide) {
        session.velaMatch = 1;
        session.velaRestriction = 1;
        session.velaSide = velaSide;
    }

    TestGame game{'M'};
    GameSession& session = game.session;
    ComputerPlayer player{game.session};
};

// Side a to move, pieces of a on 40 and of b on 22, 33, 34 and 14: 40 takes 22 going north,
// then 34 and 33 going east, then 14 going north.
constexpr BoardRows kThreeStepChain = {".........", ".....b...", "....b....", "......bb.",
                                       "....a...."};
