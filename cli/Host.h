#pragma once

// What morvelan-cli asks of the system where systems differ, one source file each
// (HostPosix.cpp, HostWindows.cpp), chosen by CMake: its arguments in UTF-8, a console that
// shows UTF-8, and the memory figures of the bench.

#include <functional>
#include <string>
#include <vector>

// The program's arguments in UTF-8, the program's name first (on Windows from the wide command
// line, as argv holds them in the system's code page, which cannot name every file).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies the terminal for the program's UTF-8 output (on Windows the console's code page
// becomes UTF-8 until the program ends); output to a file or a pipe is the same bytes anywhere.
void PrepareConsole();

// The process's peak memory so far, in KiB (its peak resident set, or on Windows its peak
// working set).
long PeakMemoryKiB();

// Whether the system can measure work alone in a process of its own (fork): false on Windows,
// whose bench leaves that figure out.
extern const bool kMeasuresMemoryAlone;
// The peak memory, in KiB, of a process of its own that runs work alone; -1 when no process
// could be made or the system has none (kMeasuresMemoryAlone).
long PeakMemoryAloneKiB(const std::function<void()>& work);

// What the bench's help says of that figure.
extern const char* const kBenchMemoryHelp;
