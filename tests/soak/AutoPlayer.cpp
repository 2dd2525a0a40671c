#include "AutoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/ui/UIManager.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/CatProductLogic.h"
#include "game/flow/DateRequest.h"

namespace {

constexpr int kColumns = 6; // slots per board row, as the board lays them out
const engine::Vec2 kTitleTap{360, 640};

} // namespace

CatProductLogic* AutoPlayer::board() {
    ICatCompoundManager* m = ICatCompoundManager::Instance();
    return m ? m->catProductLogic() : nullptr;
}

CatCompoundManager* AutoPlayer::manager() {
    return dynamic_cast<CatCompoundManager*>(ICatCompoundManager::Instance());
}

engine::Vec2 AutoPlayer::screenOfSlot(int idx) {
    CatProductLogic* b = board();
    engine::GameObject* stage = b ? b->stageAt(idx / kColumns, idx % kColumns) : nullptr;
    engine::GameObject* pos = stage ? stage->find("cat_pos") : nullptr;
    if (!pos || !engine::Camera::main()) return {-1, -1};
    engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(pos->transform().position());
    return {s.x, s.y};
}

void AutoPlayer::fail(const std::string& what) {
    if (m_failure.empty())
        m_failure = what + " (after " + std::to_string(m_gameSeconds) + " s of play, " +
                    std::to_string(m_restarts) + " restarts)";
}

void AutoPlayer::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Engine::tick(m_step);
        m_clock.advance(m_step);
        m_gameSeconds += m_step;
        check();
    }
}

void AutoPlayer::tap(engine::Vec2 p) {
    engine::Input::pressMouse(0, p);
    frames(1);
    engine::Input::releaseMouse(0, p);
    frames(1);
}

void AutoPlayer::drag(int from, int to) {
    engine::Input::pressMouse(0, screenOfSlot(from));
    frames(1);
    engine::Input::moveMouse(screenOfSlot(to));
    frames(1);
    engine::Input::releaseMouse(0, screenOfSlot(to));
    frames(1);
}

// The rules of the player's state that hold after every frame.
void AutoPlayer::check() {
    if (PlayerData::m_gold < 0) fail("gold is negative: " + std::to_string(PlayerData::m_gold));
    m_lowestGold = std::min(m_lowestGold, PlayerData::m_gold);
    const auto& slots = PlayerData::m_playerCatRacks;
    if (m_slotCount == 0) m_slotCount = slots.size();
    if (slots.size() != m_slotCount)
        fail("the slot list changed length: " + std::to_string(m_slotCount) + " -> " + std::to_string(slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PlayerCatRack* s = slots[i].get();
        const std::string at = "slot " + std::to_string(i) + ": ";
        if (!s) {
            fail(at + "missing");
            continue;
        }
        if (s->ID() != static_cast<int>(i)) fail(at + "has id " + std::to_string(s->ID()));
        if (s->m_catId != -1 && !BaseData::m_catDatas.contains(s->m_catId))
            fail(at + "holds unknown cat " + std::to_string(s->m_catId));
        if (s->m_isGift && s->m_catId != -1) fail(at + "is a gift and holds cat " + std::to_string(s->m_catId));
        if (s->m_catId >= 0) m_highestCat = std::max(m_highestCat, s->m_catId);
        if (s->m_catId > PlayerDataBase::CurOpenedCatId())
            fail(at + "holds cat " + std::to_string(s->m_catId) + " above the highest made, " +
                 std::to_string(PlayerDataBase::CurOpenedCatId()));
    }
    if (PlayerDataBase::CurOpenedCatId() < 0) fail("highest cat made is negative");
}

bool AutoPlayer::checkSavedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("no save file at " + path);
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // read() fills the live state (and rebuilds the slot list): only called
    // when that state is about to be replaced by the load of the save.
    const SaveFile::ReadResult r = SaveFile::read(bytes);
    if (!r.ok || r.blocks != SaveFile::kBlocks) {
        fail("the save " + path + " does not parse: " + r.problem + " at record " + std::to_string(r.record));
        return false;
    }
    return true;
}

bool AutoPlayer::boot() {
    engine::Input::setMobile(false);
    zorv::Global::m_initRes = false;
    if (!engine::Engine::loadSceneNow("title")) {
        fail("the title scene did not load");
        return false;
    }
    frames(3);
    tap(kTitleTap);
    frames(2);
    if (!board() || !manager()) {
        fail("no board after the title tap");
        return false;
    }
    return true;
}

bool AutoPlayer::openCage() {
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_catId < 0 || slot->m_Opened || slot->m_isGift) continue;
        if (PlayerData::Level() < slot->m_unLocakLevel) continue;
        tap(screenOfSlot(slot->ID()));
        if (slot->m_Opened) {
            ++m_cagesOpened;
        } else {
            fail("a tap on the cage in slot " + std::to_string(slot->ID()) + " did not open it");
        }
        return true;
    }
    return false;
}

bool AutoPlayer::mergePair() {
    const auto& slots = PlayerData::m_playerCatRacks;
    for (const auto& a : slots) {
        if (a->m_catId < 0 || !a->m_Opened || a->m_isGift) continue;
        for (const auto& b : slots) {
            if (b->ID() == a->ID() || !b->m_Opened || b->m_isGift || b->m_catId != a->m_catId) continue;
            const int before = a->m_catId;
            const int from = a->ID(), to = b->ID();
            drag(from, to);
            PlayerCatRack* src = PlayerData::getCatRackDataById(from);
            PlayerCatRack* dst = PlayerData::getCatRackDataById(to);
            if (src->m_catId == -1 && dst->m_catId == before + 1) {
                ++m_merges;
                m_lastMergeAt = m_gameSeconds;
                // The first merge completes its tutorial step; no guide runs here.
                PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound;
                return true;
            }
            // The highest cat does not merge further: both stay; look no further.
            if (before >= zorv::Global::m_catTypeNum - 1 || before >= BaseData::m_catDatas.count() - 1) continue;
            engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
            fail("dragging cat " + std::to_string(before) + " from slot " + std::to_string(from) + " onto slot " +
                 std::to_string(to) + " did not merge" + (top ? " (screen on top: " + top->name() + ")" : ""));
            return true;
        }
    }
    return false;
}

bool AutoPlayer::buyCat() {
    CatCompoundManager* m = manager();
    if (!m || !PlayerData::hasEmptyCatRack()) return false;
    const int dearest = std::max(0, PlayerData::CurOpenedCatId() - zorv::Global::ButCatIdMax());
    for (int id = dearest; id >= 0; --id) {
        const double price = PlayerData::getBuyPrice(id);
        if (price <= 0 || price > PlayerData::Gold()) continue;
        const double gold = PlayerData::Gold();
        if (!m->AddCatToRack(id, false)) return false;
        PlayerData::setGold(gold - price);
        PlayerData::addBuyNum(id);
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
        ++m_catsBought;
        frames(1);
        return true;
    }
    return false;
}

// A screen over the board (a level-up notice, a new cat) takes the pointer:
// close it the way its close button does. The main screens stay.
bool AutoPlayer::closeScreens() {
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
        if (!top || top->name() == "GameUI(Clone)" || top->name() == "MainView(Clone)") return true;
        zorv::UI::UIManager::DestoryCurActived();
        ++m_screensClosed;
        frames(2); // the exit animation
    }
    engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
    fail("the screen " + (top ? top->name() : std::string("?")) + " does not close");
    return false;
}

bool AutoPlayer::move() { return closeScreens() && (openCage() || mergePair() || buyCat()); }

void AutoPlayer::play(double seconds) {
    const double end = m_gameSeconds + seconds;
    while (m_gameSeconds < end && m_failure.empty()) {
        if (!board()) {
            fail("the board is gone");
            return;
        }
        if (!move()) frames(4);
    }
}

void AutoPlayer::pauseApp(double away) {
    engine::Engine::appPause(true);
    frames(1);
    m_clock.advance(away);
    engine::Engine::appPause(false);
    frames(2);
}

bool AutoPlayer::restart(double away) {
    // The save of the last pause in this session, kept to be checked with the new one.
    const std::string earlier = SaveStore::savePath() + ".soak";
    std::error_code ec;
    std::filesystem::copy_file(SaveStore::savePath(), earlier, std::filesystem::copy_options::overwrite_existing, ec);
    const bool hadEarlier = !ec;
    engine::Engine::appPause(true);
    frames(1);
    struct Content {
        int cat;
        bool opened, gift;
        bool operator==(const Content&) const = default;
    };
    std::vector<Content> before;
    for (const auto& slot : PlayerData::m_playerCatRacks) before.push_back({slot->m_catId, slot->m_Opened, slot->m_isGift});
    const int highest = PlayerDataBase::CurOpenedCatId();
    const int level = PlayerData::Level();
    const double gold = PlayerData::Gold();
    const bool saved = PlayerData::isTeachCompleted(zorv::Common::step_catCompound);
    if (saved && hadEarlier && !checkSavedFile(earlier)) return false;
    if (saved && !checkSavedFile(SaveStore::savePath())) return false;
    m_clock.advance(away);
    engine::Engine::reset();
    DateRequest::reset();
    PlayerData::clearPlayerCatRack();
    ++m_restarts;
    if (!boot()) return false;
    if (!saved) return true;
    if (SaveStore::lastLoad().source != SaveStore::LoadSource::SaveFile)
        fail("the restart did not load the save file: " + SaveStore::lastLoad().message);
    const auto& slots = PlayerData::m_playerCatRacks;
    if (slots.size() != before.size()) fail("the restart changed the number of slots");
    for (std::size_t i = 0; i < std::min(slots.size(), before.size()); ++i) {
        const Content now{slots[i]->m_catId, slots[i]->m_Opened, slots[i]->m_isGift};
        // The time away may only have dropped cages or gifts into empty slots.
        const bool wasEmpty = before[i].cat < 0 && !before[i].gift;
        if (wasEmpty ? (now.cat >= 0 && now.opened) : !(now == before[i]))
            fail("the restart changed slot " + std::to_string(i) + ": cat " + std::to_string(before[i].cat) +
                 " -> " + std::to_string(now.cat));
    }
    if (PlayerDataBase::CurOpenedCatId() != highest) fail("the restart lost the highest cat");
    if (PlayerData::Level() != level) fail("the restart changed the level");
    if (PlayerData::Gold() + 1e-6 < gold) fail("the restart lost gold");
    return m_failure.empty();
}
