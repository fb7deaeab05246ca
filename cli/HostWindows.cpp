#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#include <shellapi.h>

#include <cstdlib>

#include "cli/Host.h"
#include "records/Utf16.h"

namespace {
constexpr long kBytesInKiB = 1024;
// The console's output code page when the program started, given back at its end.
UINT startingOutputPage = 0;

void RestoreConsole() {
    ::SetConsoleOutputCP(startingOutputPage);
}
}  // namespace

const bool kMeasuresMemoryAlone = false;
const char* const kBenchMemoryHelp =
    "with timings and peak memory (the whole run's peak working set; Windows has no fork, so "
    "the heaviest search's alone in a process of its own is left out)";

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void PrepareConsole() {
    startingOutputPage = ::GetConsoleOutputCP();
    // No console (output to a file or a pipe): nothing to ready.
    if (startingOutputPage == 0 || startingOutputPage == CP_UTF8) return;
    if (::SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsole);
}

long PeakMemoryKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / kBytesInKiB);
}

long PeakMemoryAloneKiB(const std::function<void()>&) {
    return -1;
}
