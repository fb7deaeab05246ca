#pragma once

// Ends the test program (SIGALRM) when a test takes longer than it may: a reader that waits on
// a FIFO no one writes would otherwise hold the whole test run until its time-out.

#include <unistd.h>

class Watchdog {
  public:
    explicit Watchdog(unsigned seconds = 60) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
