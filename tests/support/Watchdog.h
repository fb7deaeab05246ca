#pragma once

// Ends the test program (SIGALRM) when a test takes longer than it may: a reader that waits on
// a FIFO no one writes would otherwise hold the whole test run until its time-out. Windows has
// no FIFO in its folders (tests/support/NonRegularFiles.h), and no alarm: there it does nothing.

#ifdef _WIN32
class Watchdog {
  public:
    explicit Watchdog(unsigned = 60) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
#else
#include <unistd.h>

class Watchdog {
  public:
    explicit Watchdog(unsigned seconds = 60) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
#endif
