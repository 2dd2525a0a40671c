#pragma once
// One board background of the "background" table.
#include <string>

class GameBgData {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_path;  // picture drawn behind the board
    std::string m_icon;  // icon in the restyling dialog
};
