#pragma once

// Runs morvelan-cli and captures what it prints on stdout (or on stderr) and its exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CliOutput {
    std::string out;
    int exitCode = -1;
};

// Which of the program's streams the run keeps; the other is thrown away.
enum class CliStream { Out, Err };

inline CliOutput RunCli(const std::string& arguments, CliStream kept = CliStream::Out) {
    CliOutput result;
    const char* redirection = kept == CliStream::Out ? " 2>/dev/null" : " 2>&1 >/dev/null";
    const std::string command = std::string(MORVELAN_CLI) + " " + arguments + redirection;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
