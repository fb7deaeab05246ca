#pragma once

// Requests on boards drawn as rows, the computer's candidates and moves as text, and the
// positions of the bench suite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/Computer.h"
#include "computer/Engine.h"
#include "records/GameLog.h"
#include "tests/support/BoardText.h"
#include "tests/support/TempDir.h"

using computer_detail::Engine;
using computer_detail::RootChild;
using computer_detail::SplitStats;

// The sanitizer stages run the heaviest cross-checks on one position in kSanitizedShare (their
// slowdown is tenfold or more); the plain build runs them whole.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSanitizedShare = 8;
#else
constexpr int kSanitizedShare = 1;
#endif

inline SearchRequest Request(const BoardRows& rows, Side toMove, Level level = Level::Beginner) {
    SearchRequest request;
    request.position = MakePosition(rows, toMove);
    request.level = level;
    return request;
}

// A game of the Vela phase under the restriction, velaSide to win back.
inline SearchRequest VelaRequest(const BoardRows& rows, Side toMove, Side velaSide) {
    SearchRequest request = Request(rows, toMove);
    request.velaMatch = true;
    request.handicap = {true, velaSide};
    return request;
}

inline std::string ListText(const std::vector<int>& labels) {
    std::string text;
    for (int label : labels) {
        if (!text.empty()) text += ',';
        text += std::to_string(label);
    }
    return text.empty() ? std::string("-") : text;
}

// A candidate as text: "ORIGIN>DESTINATION captured chain", lists comma-separated, a capture's
// chain destination first, none for a plain move.
inline std::string Describe(const Move& c) {
    const std::vector<int> chain =
        c.captured.empty() ? std::vector<int>{} : std::vector<int>(c.path.rbegin(), c.path.rend());
    return std::to_string(c.origin()) + ">" + std::to_string(c.destination()) + " " +
           ListText(c.captured) + " " + ListText(chain);
}

inline std::vector<std::string> DescribedCandidates(const SearchRequest& request) {
    std::vector<std::string> described;
    for (const Move& c : RootCandidates(request)) described.push_back(Describe(c));
    return described;
}

// The log's line of a move of the computer: "joueur a: 40->31:22,".
inline std::string MoveLine(const Move& move) {
    return GameLog::MoveLine(move, MoveNotation::Whole);
}

// A saved game of the bench folder, "positions/NN.mvl" or "stress/NN.mvl" (side, then the
// contents by place).
inline Position BenchPosition(const std::string& name) {
    const std::string path = std::string(MORVELAN_SOURCE_DIR) + "/bench/" + name;
    const std::string bytes = ReadBytes(path);
    Position position;
    EXPECT_EQ(bytes.size(), 1u + kPointCount) << path;
    if (bytes.size() != 1u + kPointCount) return position;
    position.sideToMove = SideFromLetter(bytes[0]).value_or(Side::B);
    for (Point p = 0; p < kPointCount; ++p)
        position.Set(p, ContentFromLetter(bytes[1 + std::size_t(p)]).value_or(Content::Empty));
    return position;
}

// Side a to move, pieces of a on 40 and of b on 22, 33, 34 and 14: 40 takes 22 going north,
// then 34 and 33 going east, then 14 going north.
constexpr BoardRows kThreeStepChain = {".........", ".....b...", "....b....", "......bb.",
                                       "....a...."};
