#pragma once
// One screen of the "view" table: the view loader opens m_path for the id.
#include <string>

class ViewData {
public:
    int m_id = 0;
    std::string m_guid;
    std::string m_name;
    std::string m_path;
    std::string m_describ;
};
