#pragma once

// Runs morvelan-cli and captures what it prints on stdout and its exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CliOutput {
    std::string out;
    int exitCode = -1;
};

inline CliOutput RunCli(const std::string& arguments) {
    CliOutput result;
    const std::string command = std::string(MORVELAN_CLI) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
