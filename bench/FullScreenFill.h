#pragma once
// The floor under any software frame: one fill of every pixel of the
// 720x1280 screen in memory. A frame is read beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

inline void BM_FullScreenFill(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(720 * 1280);
    std::uint32_t colour = 0xff102030;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), colour++);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
