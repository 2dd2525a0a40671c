#pragma once
// One line of a story scene of the "cinema" table (keyed by group, then line).
// Line 0 also carries the scene's kind and the tutorial step it ends with.
#include <string>

#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class CinemaData {
public:
    int m_groupId = 0;
    int m_id = 0;
    ConfigText m_roleIcon;  // speaker animation or sprite; "0", "1", "2" are the cats
    ConfigText m_text;
    int m_endTechIdx = 0;    // teach_Idx announced when the scene ends, -1 none
    ConfigText m_animPos;   // anchor node; its fourth character is a digit
    CinemaType m_type = CinemaType::type_normal;

    bool isCatSpeaking() const { return m_roleIcon == "0" || m_roleIcon == "1" || m_roleIcon == "2"; }
};

} // namespace zorv::Common
