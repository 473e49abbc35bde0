#include "StdcallProbe.h"

StdcallProbe::Outcome StdcallProbe::call(const void* function, const std::vector<std::uint32_t>& arguments) {
    Outcome outcome;
    // The words are pushed last to first, so the callee sees the first on top;
    // the stack pointer is put back from EDI whatever the callee did.
    std::uint32_t count = static_cast<std::uint32_t>(arguments.size());
    const std::uint32_t* words = arguments.data();
    std::uint32_t result = 0;
    __asm__ volatile("movl %%esp, %%edi\n\t"
                     "testl %%ecx, %%ecx\n\t"
                     "jz 2f\n\t"
                     "1:\n\t"
                     "pushl -4(%%ebx,%%ecx,4)\n\t"
                     "decl %%ecx\n\t"
                     "jnz 1b\n\t"
                     "2:\n\t"
                     "call *%%esi\n\t"
                     "movl %%esp, %%ecx\n\t"
                     "subl %%edi, %%ecx\n\t"
                     "movl %%edi, %%esp\n\t"
                     : "=a"(result), "+c"(count)
                     : "S"(function), "b"(words)
                     : "edi", "edx", "memory", "cc");
    outcome.result = result;
    outcome.drift = static_cast<std::int32_t>(count);
    return outcome;
}
