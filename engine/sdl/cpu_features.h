#pragma once
// Which vector instructions the blits may use. glibc has read the processor
// before main() runs; asking it again (__builtin_cpu_supports) links a start-up
// pass of CPUID instructions, each a trip to the hypervisor on a virtual
// machine (about 45 us at every start, measured on one).
#if defined(__x86_64__) || defined(__i386__)
// glibc's header spells its answers' type _Bool, which clang refuses in C++.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#define CATRACKS_CPU_HAS(glibcName, gccName) CPU_FEATURE_ACTIVE(glibcName)
#else
#define CATRACKS_CPU_HAS(glibcName, gccName) __builtin_cpu_supports(gccName)
#endif

namespace engine::cpu {

inline bool hasAvx2() {
    static const bool has = CATRACKS_CPU_HAS(AVX2, "avx2");
    return has;
}

inline bool hasSse41() {
    static const bool has = CATRACKS_CPU_HAS(SSE4_1, "sse4.1");
    return has;
}

} // namespace engine::cpu
#endif
