/*
 * Starts the program with posix_spawnp, so no shell parses anything, after pointing the child's
 * standard output and error at two temporary files. The caller then blocks until the child ends
 * and reads both files whole into the result. If a capture file cannot be made, or the spawn or
 * the wait fails, the result keeps its defaults: exit code -1 and empty texts.
 */
#include "tests/support/CommandRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sstream>

// The child gets this process's environment unchanged.
extern char** environ;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A file deleted when closed, which the child writes one of its streams into.
File Capture() {
    return File(std::tmpfile(), &std::fclose);
}

std::string ReadAll(std::FILE* file) {
    std::string text;
    // The child wrote through descriptors that share this stream's file offset, which it left at
    // the end, so reading starts from the beginning again.
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

}  // namespace

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& arguments) {
    CommandResult result;
    const File out = Capture(), err = Capture();
    if (!out || !err) return result;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp needs the argument list to end with a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptors 1 and 2 become copies of the temporary files' descriptors; its
    // standard input is inherited.
    posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);
    pid_t child;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    int status;
    // A wait interrupted by a signal is retried; any other error gives up with exit code -1 and no
    // output.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return result;
    // A child ended by a signal also reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out.get());
    result.err = ReadAll(err.get());
    return result;
}

CommandResult RunCommand(const std::string& program, const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::istringstream words(commandLine);
    // Reading with >> skips every run of blanks, so "-a   b" gives the two words -a and b and
    // never an empty one.
    for (std::string word; words >> word;) arguments.push_back(word);
    return RunCommand(program, arguments);
}
