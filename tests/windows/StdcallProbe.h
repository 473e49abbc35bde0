// Calls a function the way a 32-bit Windows host does, through a __stdcall
// pointer, and measures the stack around the call: a callee that does not pop
// its arguments (or pops too many) leaves the stack pointer moved.
#pragma once

#include <cstdint>
#include <vector>

class StdcallProbe {
public:
    struct Outcome {
        std::uint32_t result = 0;
        // Bytes the stack pointer moved over the call: 0 when balanced.
        std::int32_t drift = 0;
    };
    // The arguments as 32-bit words, first argument first.
    static Outcome call(const void* function, const std::vector<std::uint32_t>& arguments);
};
