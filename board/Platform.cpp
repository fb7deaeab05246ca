/*
 * Routes allocation failures to the platform set at start-up.
 */
#include "board/Platform.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<Platform*> allocationPlatform{nullptr};
}

void SetAllocationFailurePlatform(Platform* platform) {
    allocationPlatform = platform;
}

void ReportAllocationFailure() {
    if (Platform* platform = allocationPlatform.load()) platform->ExitOnAllocationFailure();
    // Reached only without a platform, since its handler does not return.
    std::abort();
}

void SilentPlatform::ExitOnAllocationFailure() {
    std::fprintf(stderr, "%s\n", kAllocationFailureText);
    std::exit(0);
}
