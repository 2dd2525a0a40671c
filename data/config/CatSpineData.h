#pragma once
// The skeleton-data asset "CatSpineData": the skeleton of each cat (index = cat
// id) and of the closed and the gift cage, by skeleton resource name.
#include <string>
#include <vector>

namespace zorv::Common {

class CatSpineData {
public:
    std::vector<std::string> m_catSkeleData;
    std::string m_cageBoxSkeleData;
    std::string m_cageGiftSkeleData;
};

} // namespace zorv::Common
