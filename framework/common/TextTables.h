#pragma once
// The tables the framework itself reads: the message texts its widgets show
// and the screens its view loader opens. They live here so the framework does
// not reach up into the data layer; the start-up load fills them, and the data
// layer names them as BaseData::m_msg, BaseData::m_viewDatas and
// GameData::m_msgDynDatas.
#include <string>

#include "framework/common/ConfigTable.h"
#include "framework/common/ConfigText.h"
#include "framework/ui/ViewData.h"

namespace zorv {

class TextTables {
public:
    TextTables() = delete;

    // Texts of the current language, by key ("msg" table).
    inline static Common::ConfigTable<std::string, Common::ConfigText> messages;
    // Texts code looks up by key ("msgDyn" table).
    inline static Common::ConfigTable<std::string, Common::ConfigText> codeTexts;
    // Screens by view id ("view" table).
    inline static Common::ConfigTable<int, ViewData> views;
};

} // namespace zorv
