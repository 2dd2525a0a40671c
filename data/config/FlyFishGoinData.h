#pragma once
// Flying-bonus values of the "GiftValue&CD" table, by highest cat reached.
namespace zorv::Common {

class FlyFishGoinData {
public:
    int m_level = 0;
    double m_goldNum = 0;  // gold of the bonus at that stage
    int m_cd = 0;          // seconds between two flights
};

} // namespace zorv::Common
