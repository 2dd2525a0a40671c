#pragma once
// The dice seam. Integer ranges exclude their upper bound; float ranges
// include both ends. Tests install a source that plays back chosen values.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int range(int minInclusive, int maxExclusive) = 0;
    virtual float range(float minInclusive, float maxInclusive) = 0;
};

class Random {
public:
    // Returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value() { return range(0.0f, 1.0f); }
    static void setSource(std::unique_ptr<RandomSource> source); // null: the default engine
    static void seed(unsigned seed);
    // 64 bits from the system's entropy pool, for seeds and identifiers.
    static std::uint64_t freshSeed();
};

// Plays back queued values, then falls back to the low end of each range.
class ScriptedRandom : public RandomSource {
public:
    void pushInt(int v) { m_ints.push_back(v); }
    void pushFloat(float v) { m_floats.push_back(v); }
    int range(int minInclusive, int maxExclusive) override;
    float range(float minInclusive, float maxInclusive) override;

private:
    std::deque<int> m_ints;
    std::deque<float> m_floats;
};

} // namespace engine
