/*
 * Logs table errors and keeps the last one for both loader classes, and reads the shelf styles
 * into a table keyed by id.
 */
#include "data/config/GameLoaderBase.h"

#include "data/config/ConfigReader.h"
#include "engine/log.h"

using zorv::Common::ConfigRow;

void GameLoaderBase::reportError(const zorv::Common::ConfigError& error) {
    // A copy of the text, since the error object ends with the catch block in guarded.
    s_lastError = error.what();
    s_lastErrorUnreadable = error.kind() == zorv::Common::ConfigError::Kind::Unreadable;
    engine::Log::error("config error: " + s_lastError);
}

bool GameLoaderBase::ParserRackData(BaseData::Table<RackData>& table) {
    return readTable(table, "xmlData/rack", "Rack", "Item", [](auto& rows, const ConfigRow& row) {
        RackData r;
        r.m_id = row.integer("id");
        row.text("prefab", r.m_prefab);
        // Rack_Type_max only marks the end, so the highest type accepted is one below it.
        r.m_type = row.enumeration<Rack_Type>("type", Rack_Type_none, Rack_Type_max - 1);
        r.m_hasStair = row.flag("stair");
        row.text("name", r.m_name);
        row.text("icon", r.m_icon);
        zorv::Common::insertRow(rows, r.m_id, std::move(r), row, "id");
    });
}
