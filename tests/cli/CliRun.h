#pragma once

// Runs the built morvelan-cli with the arguments of a command line, split at blanks.

#include <algorithm>
#include <string>

#include "tests/support/BoardText.h"
#include "tests/support/CommandRun.h"

inline CommandResult RunCli(const std::string& arguments) {
    return RunCommand(MORVELAN_CLI, arguments);
}

// The contents of an unturned board in label order, as the commands print them.
inline std::string LabelOrder(const BoardRows& rows) {
    std::string contents;
    for (const char* row : rows) contents += row;
    std::replace(contents.begin(), contents.end(), '.', 'V');
    return contents;
}
