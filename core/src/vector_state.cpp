// Whether the processor has AVX, asked once.
#include "vector_state.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#endif

namespace nocta {

bool cpu_has_avx() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // GCC and Clang check the CPUID bit and that the system saves the registers' upper halves.
    return __builtin_cpu_supports("avx");
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    int info[4] = {};
    __cpuid(info, 1);
    const bool avx = (info[2] & (1 << 28)) != 0;
    const bool osxsave = (info[2] & (1 << 27)) != 0;
    // The system saves the SSE and AVX state (XCR0 bits 1 and 2).
    return avx && osxsave && (_xgetbv(0) & 0x6) == 0x6;
#else
    return false;
#endif
}

}  // namespace nocta
