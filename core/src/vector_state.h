// The state of the vector registers on entry to the core.
//
// A caller that used 256-bit AVX instructions and did not clear the registers' upper halves
// (vzeroupper) leaves them "dirty"; every SSE instruction the core and the maths library then
// execute pays a transition penalty on many x86 processors (measured: a Compute's worth of core
// work 391 µs instead of 64 µs inside the program, whose Qt libraries leave the state dirty).
// Each computing export therefore clears the upper halves on entry, on processors that have AVX;
// on others the instruction does not exist and nothing is done.
#pragma once

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#endif

namespace nocta {

// Whether the processor and the operating system support AVX (the upper register halves exist).
// Asked once, when the library is loaded.
bool cpu_has_avx();

// Clears the upper halves of the AVX registers when has_avx; does nothing otherwise.
inline void clear_upper_vector_state(bool has_avx) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (has_avx) __asm__ volatile("vzeroupper" ::: "memory");
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    if (has_avx) _mm256_zeroupper();
#else
    (void)has_avx;
#endif
}

}  // namespace nocta
