#pragma once
// Which vector instructions the blits may use. glibc has read the processor
// before main() runs; asking it again (__builtin_cpu_supports) links a start-up
// pass of CPUID instructions, each a trip to the hypervisor on a virtual
// machine (about 45 us at every start, measured on one).
#if defined(__x86_64__) || defined(__i386__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define CATRACKS_CPU_FROM_LIBC 1
#endif

namespace engine::cpu {

inline bool hasAvx2() {
#if defined(CATRACKS_CPU_FROM_LIBC)
    static const bool has = CPU_FEATURE_ACTIVE(AVX2);
#else
    static const bool has = __builtin_cpu_supports("avx2");
#endif
    return has;
}

inline bool hasSse41() {
#if defined(CATRACKS_CPU_FROM_LIBC)
    static const bool has = CPU_FEATURE_ACTIVE(SSE4_1);
#else
    static const bool has = __builtin_cpu_supports("sse4.1");
#endif
    return has;
}

} // namespace engine::cpu
#endif
