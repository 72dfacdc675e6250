#pragma once

#include <cstdio>
#include <string_view>

namespace ebron::fuzz {

/// Stops the run as a crash, naming the broken invariant, so that libFuzzer keeps the input.
inline void check(bool holds, std::string_view invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(invariant.size()),
                 invariant.data());
    __builtin_trap();
}

}  // namespace ebron::fuzz
