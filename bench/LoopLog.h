#pragma once
// Fails a benchmark whose timed loop logs anything: a log line costs more than
// most of what is measured, and usually means the work failed and measures
// the failure instead.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.h"

class LoopLog {
public:
    // Call right after the timed loop.
    void check(benchmark::State& state) const {
        if (m_capture.records().empty()) return;
        std::string what = "the timed loop logged " + std::to_string(m_capture.records().size()) +
                           " line(s), first: " + m_capture.records().front().text;
        state.SkipWithError(what.c_str());
    }

private:
    engine::LogCapture m_capture;
};
