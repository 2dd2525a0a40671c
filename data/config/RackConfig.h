#pragma once
// The board layout for a range of player levels (a value, not a table row).
namespace zorv::Common {

class RackConfig {
public:
    RackConfig() = default;
    RackConfig(int levelDonw, int levelUp, int columNum, float scale)
        : m_levelDonw(levelDonw), m_levelUp(levelUp), m_scale(scale), m_columNum(columNum) {}

    int m_levelDonw = 0;  // lowest level, inclusive
    int m_levelUp = 0;    // highest level, inclusive
    float m_scale = 0;
    int m_columNum = 0;

    bool operator==(const RackConfig&) const = default;
};

} // namespace zorv::Common
