#pragma once

// Runs the built morvelan-cli with the arguments of a command line, split at blanks.

#include <string>

#include "tests/support/CommandRun.h"

inline CommandResult RunCli(const std::string& arguments) {
    return RunCommand(MORVELAN_CLI, arguments);
}
