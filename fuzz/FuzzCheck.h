#pragma once

// The fuzz targets' check: a broken one names its file and line before the finding is reported.

#include <cstdio>
#include <cstdlib>

inline void Require(bool condition, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}
