#pragma once

// Runs a program as a child process, without a shell, and collects what it writes on its
// standard output and its standard error, and how it ended.

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;  // -1 when the program could not be started or did not exit by itself
    std::string out;
    std::string err;
};

// The program (a path, or a name looked up in PATH) with these arguments, given as they are.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& arguments);

// The program with the arguments of a command line split at blanks (no quoting: none of them
// holds a blank); an empty line gives no argument.
CommandResult RunCommand(const std::string& program, const std::string& commandLine);
