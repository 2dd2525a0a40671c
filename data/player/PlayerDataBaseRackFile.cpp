// The default board file of a new game ("rack.dt") as the slot list reads and writes it.
#include <string>

#include "data/player/DefaultRackFile.h"
#include "data/player/PlayerDataBase.h"
#include "engine/application.h"
#include "engine/log.h"

namespace {

std::string rackFilePath() { return engine::Application::streamingAssetsPath() + "/" + DefaultRackFile::kFileName; }

} // namespace

bool PlayerDataBase::loadDefaultRackData() {
    DefaultRackFile::Content content;
    std::string why;
    if (!DefaultRackFile::readFile(rackFilePath(), content, &why)) {
        engine::Log::error("load file error");
        engine::Log::warning(rackFilePath() + ": " + why);
        return false;
    }
    // The content object ends with this function, so every slot gets a shared copy of its own.
    for (const PlayerCatRack& slot : content.slots) m_playerCatRacks.push_back(std::make_shared<PlayerCatRack>(slot));
    // The layout table is one for all slots and is replaced as a whole, also for slots that were
    // already in the list.
    PlayerCatRack::m_configs = content.hasLayout ? content.layout : PlayerCatRack::defaultConfigs();
    return true;
}

bool PlayerDataBase::saveDefaultRackData() {
    // An empty layout is filled in memory as well, not just in the file, and stays filled even if
    // the write fails.
    if (PlayerCatRack::m_configs.empty()) PlayerCatRack::m_configs = PlayerCatRack::defaultConfigs();
    std::vector<PlayerCatRack> slots;
    slots.reserve(m_playerCatRacks.size());
    // Slots are copied by value here, so the list must hold no null pointer.
    for (const auto& slot : m_playerCatRacks) slots.push_back(*slot);
    if (!DefaultRackFile::writeFile(rackFilePath(), slots, PlayerCatRack::m_configs)) {
        engine::Log::error("could not write " + rackFilePath());
        return false;
    }
    return true;
}
