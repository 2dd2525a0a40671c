#pragma once
// One board background of the "background" table.
#include "framework/common/ConfigText.h"

class GameBgData {
public:
    int m_id = 0;
    zorv::Common::ConfigText m_name;
    zorv::Common::ConfigText m_path;  // picture drawn behind the board
    zorv::Common::ConfigText m_icon;  // icon in the restyling dialog
};
