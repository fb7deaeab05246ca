/*
 * POSIX host: arguments pass through unchanged, the console needs no setup, and peak memory comes
 * from getrusage. For a separate measurement, a forked child runs the work and returns its figure
 * through a pipe.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "cli/Host.h"

const bool kMeasuresMemoryAlone = true;
const char* const kBenchMemoryHelp = "with timings and peak memory";

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsole() {}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long PeakMemoryAloneKiB(const std::function<void()>& work) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    // Flushed before fork so buffered stdout text is not inherited and written a second time by
    // the child.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // The child reports its own figure through the pipe.
        close(ends[0]);
        work();
        const long peak = PeakMemoryKiB();
        const bool written = write(ends[1], &peak, sizeof peak) == sizeof peak;
        // _exit skips the exit handlers and the stdio flushing the child inherited.
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    long peak = -1;
    if (child > 0) {
        // A failed fork or a short read leaves -1.
        if (read(ends[0], &peak, sizeof peak) != sizeof peak) peak = -1;
        waitpid(child, nullptr, 0);
    }
    close(ends[0]);
    return peak;
}
