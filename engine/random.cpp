#include "engine/random.h"

namespace engine {
namespace {

class DefaultSource : public RandomSource {
public:
    int range(int lo, int hi) override { return std::uniform_int_distribution<int>(lo, hi - 1)(m_gen); }
    float range(float lo, float hi) override { return std::uniform_real_distribution<float>(lo, hi)(m_gen); }
    std::mt19937 m_gen{std::random_device{}()};
};

std::unique_ptr<RandomSource>& current() {
    static std::unique_ptr<RandomSource> s = std::make_unique<DefaultSource>();
    return s;
}

} // namespace

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return current()->range(lo, hi);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    return current()->range(lo, hi);
}

void Random::setSource(std::unique_ptr<RandomSource> source) {
    current() = source ? std::move(source) : std::make_unique<DefaultSource>();
}

void Random::seed(unsigned seed) {
    auto s = std::make_unique<DefaultSource>();
    s->m_gen.seed(seed);
    current() = std::move(s);
}

int ScriptedRandom::range(int lo, int hi) {
    if (m_ints.empty()) return lo;
    int v = m_ints.front();
    m_ints.pop_front();
    return v < lo ? lo : (v >= hi ? hi - 1 : v);
}

float ScriptedRandom::range(float lo, float hi) {
    if (m_floats.empty()) return lo;
    float v = m_floats.front();
    m_floats.pop_front();
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace engine
