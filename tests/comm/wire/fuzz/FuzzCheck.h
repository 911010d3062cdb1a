#pragma once

#include <cstdlib>

// A property the fuzzed input broke: the fuzzer stops on the abort and keeps the input.
inline void Check(bool condition) {
    if (!condition)
        std::abort();
}
