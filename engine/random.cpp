#include "engine/random.h"

#if defined(__linux__)
#include <sys/random.h>

#include <cerrno>
#endif

namespace engine {
namespace {

class DefaultSource : public RandomSource {
public:
    int range(int lo, int hi) override { return std::uniform_int_distribution<int>(lo, hi - 1)(m_gen); }
    float range(float lo, float hi) override { return std::uniform_real_distribution<float>(lo, hi)(m_gen); }
    std::mt19937 m_gen{static_cast<std::mt19937::result_type>(Random::freshSeed())};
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

// Straight from the kernel: std::random_device first asks the processor for
// its own generator, by instructions that each cost a trip to the hypervisor
// on a virtual machine (about 22 us at every start, measured on one).
std::uint64_t Random::freshSeed() {
    std::uint64_t v = 0;
#if defined(__linux__)
    ssize_t got = -1;
    do got = getrandom(&v, sizeof v, 0);
    while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof v)) return v;
#endif
    std::random_device rd;
    v = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return v;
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
