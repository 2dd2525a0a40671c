#pragma once
// What the shop dialogs share: the framework's node helpers, cells from
// templates, and the purse checks of a price.
#include <charconv>
#include <string>
#include <string_view>

#include "data/config/Global.h"
#include "data/config/Prop.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/NodeHelpers.h"

namespace shopcells {

// The framework's node helpers, by the names these screens call them.
using namespace zorv::UI;

inline void moveX(engine::GameObject* o, float x) {
    if (!o) return;
    engine::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, 0});
}

inline engine::GameObject* makeCell(std::string_view templatePath, engine::GameObject* parent) {
    engine::GameObject* cell = engine::Resources::instantiate(templatePath, parent);
    if (!cell) {
        engine::Log::error("shop: the cell template \"" + std::string(templatePath) + "\" did not load");
        return nullptr;
    }
    cell->transform().setLocalScale({1, 1, 1});
    return cell;
}

// Pay type 0 is gold, 1 diamonds; any other costs nothing.
inline bool canAfford(int payType, int price) {
    if (payType == 0) return PlayerData::Gold() >= price;
    if (payType == 1) return PlayerData::Diamond() >= price;
    return true;
}

inline void pay(int payType, int price) {
    if (payType == 0) PlayerData::setGold(PlayerData::Gold() - price);
    else if (payType == 1) PlayerData::setDiamond(PlayerData::Diamond() - price);
}

// A timed booster's clock on a cell: while it runs, the time left and a
// disabled "in use" button; otherwise the time one use lasts and a use button
// that works while one is held.
inline void showBoosterClock(engine::GameObject* tip, engine::GameObject* time, engine::GameObject* use,
                             const Prop& p) {
    show(tip, true);
    show(time, true);
    show(use, true);
    engine::GameObject* label = use ? use->find("Text") : nullptr;
    if (PlayerData::existPropBuf(p.m_type)) {
        setKey(tip, "key_remain");
        setText(time, zorv::Global::GetTime1(PlayerData::getPropBufExistTime(p.m_type)));
        setInteractable(use, false);
        setKey(label, "key_using");
    } else {
        setKey(tip, "key_stay");
        setText(time, zorv::Global::GetTime1(p.m_exitTime));
        setInteractable(use, PlayerData::getPropNum(p.m_id) > 0);
        setKey(label, "key_use");
    }
}

// A float in its shortest text form: 20 -> "20", 12.5 -> "12.5".
inline std::string shortNumber(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

} // namespace shopcells
