/*
 * Turns large amounts into short texts with a unit letter, and gives board layout values from the
 * screen size and the player's level. getNumberWithUnit finds the unit by repeated division and
 * leaves the digits to two local helpers. getRackBottomW measures the screen at each call, while
 * the scale and column lookups depend on the level alone.
 */
#include "data/config/GameBaseConfig.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/application.h"

namespace {

constexpr std::array<const char*, 10> kUnits = {"", "k", "m", "g", "t", "p", "e", "z", "y", "b"};

// The shortest text that reads back as the same float: "1.23", "1000", "2.5".
std::string shortest(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string wholeNumber(double value) {
    double t = std::trunc(value);
    if (t == 0) return "0"; // also for -0.5, which would print "-0"
    char buf[400];
    // The largest double has 309 digits, so 400 characters hold any finite value and its sign.
    auto res = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

} // namespace

std::string GameBaseConfig::getNumberWithUnit(double num) {
    if (std::isnan(num)) return "0";
    if (std::isinf(num)) return num > 0 ? "inf" : "-inf";
    if (num < 1000) return wholeNumber(num);

    std::size_t steps = 0;
    // Strictly above 1000, so an exact 1000 keeps its unit: 1000 stays "1000" and 1000000 becomes
    // "1000k".
    while (num > 1000) {
        num /= 1000;
        ++steps;
    }
    // Past the last unit the value keeps growing in front of "b".
    while (steps >= kUnits.size()) {
        // 1.23e30 leaves the division as 1.23 after ten steps; one step back gives 1230 with "b".
        num *= 1000;
        --steps;
    }
    if (num >= 1e6) return wholeNumber(num) + kUnits.back(); // beyond single precision

    // Rounding half up to the decimals the size allows, in single precision.
    const float a = static_cast<float>(num);
    int decimals = a > 100 ? 0 : (a > 10 ? 1 : 2);
    const float scale = decimals == 0 ? 1.0f : (decimals == 1 ? 10.0f : 100.0f);
    // 454.5 gets no decimals, so half is 0.5 and the result 455; 1.234 gets two, so 1.239 is cut
    // to 1.23.
    const float half = 5.0f / (scale * 10.0f);
    const float value = std::trunc((a + half) * scale) / scale;
    return shortest(value) + kUnits[steps];
}

std::string GameBaseConfig::experienceText(double exp, double next) {
    return getNumberWithUnit(exp) + "/" + getNumberWithUnit(next);
}

void GameBaseConfig::GetGameViewSize(int& width, int& height) {
    width = engine::Application::screenWidth();
    height = engine::Application::screenHeight();
}

float GameBaseConfig::getRackBottomW() {
    int w = 0, h = 0;
    GetGameViewSize(w, h);
    if (w <= 0) return m_rackBottomBoardW;
    return static_cast<float>(h) / static_cast<float>(w) > 2.0f ? m_rackBottomBoardW_ipx : m_rackBottomBoardW;
}

float GameBaseConfig::getRackScaleByPlayerLevel(int level) {
    if (level < 7) return 1.0f;
    if (level < 15) return 0.8f;
    if (level < 25) return 0.6f;
    return 0.5f;
}

int GameBaseConfig::getRackColumnNumByPlayerLevel(int level) {
    if (level < 7) return 3;
    if (level < 15) return 4;
    if (level < 25) return 5;
    return 6;
}
