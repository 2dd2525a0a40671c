/*
 * Builds the shelf grid from the player's slot records and keeps it in step with them. flushRack
 * can be called at any time: it creates missing pillars and stages, finds existing ones by name,
 * and places, shows or hides them for the given level. Stages lead back to their slots through the
 * ids stored on them and on their content, which the pointer input relies on. RackTransform has to
 * run before pillarAt and stageAt can find anything.
 */
#include "game/board/CatProductLogic.h"

#include <algorithm>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameLoaderBase.h"
#include "data/player/PlayerCatRack.h"
#include "data/player/PlayerDataBase.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/resources.h"
#include "framework/bus/BroadcastCenter.h"
#include "game/board/CatInRackLogic.h"
#include "game/board/RackEditData.h"
#include "game/board/RackSprite.h"

using zorv::Common::RackConfig;

namespace {

int playerLevel() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    return player ? player->GetPlayerLevel() : 0;
}

// Row 2, column 3 gives "stage:2-3". Creation and lookup share this format, so a change in one
// place alone would make flushRack build duplicates.
std::string cellName(const char* kind, int row, int column) {
    return std::string(kind) + ":" + std::to_string(row) + "-" + std::to_string(column);
}

const RackData* rackStyle(const PlayerCatRack* slot) {
    return slot ? BaseData::m_rackDatas.find(slot->m_rackId) : nullptr;
}

bool withOuter(const PlayerCatRack* slot) {
    const RackData* style = rackStyle(slot);
    return style && style->m_type == Rack_Type_withOuter;
}

float spriteHeight(engine::GameObject* o) {
    auto* sprite = o ? o->getComponent<RackSprite>() : nullptr;
    return sprite ? sprite->boundsHeight() : 0;
}

} // namespace

void CatProductLogic::onCreate() {
    if (engine::GameObject* eft = gameObject().find("openboxEft")) {
        m_particelObj = engine::Handle<engine::GameObject>(eft);
        eft->setActive(false);
    }
    RackTransform();
    flushRack(playerLevel());
    m_busListeners.push_back(
        zorv::BroadcastCenter::connect(BaseData::BROADCAST_Flush_CatRack, this, &CatProductLogic::rackFlushListaner));
    m_busListeners.push_back(
        zorv::BroadcastCenter::connect(BaseData::BROADCAST_Notify_Rackmodify, this, &CatProductLogic::listenRackModify));
}

// The dragged copy is created without a parent, so it does not go away with the panel and is
// destroyed by hand.
void CatProductLogic::onDestroyed() {
    if (engine::GameObject* copy = m_touMovedObj.get()) engine::GameObject::destroy(copy);
}

// Looks the root up on first use and keeps a handle. The const lookups below do not search for it
// themselves and return null until this has found it.
engine::Transform* CatProductLogic::RackTransform() {
    if (!m_rackRoot) m_rackRoot = engine::Handle<engine::GameObject>(gameObject().find("cat_rack/racks"));
    engine::GameObject* root = m_rackRoot.get();
    return root ? &root->transform() : nullptr;
}

engine::GameObject* CatProductLogic::pillarAt(int row, int column) const {
    engine::GameObject* root = m_rackRoot.get();
    return root ? root->find(cellName("pillar", row, column)) : nullptr;
}

engine::GameObject* CatProductLogic::stageAt(int row, int column) const {
    engine::GameObject* root = m_rackRoot.get();
    return root ? root->find(cellName("stage", row, column)) : nullptr;
}

// A usable row has columns and a positive scale. With rows starting at levels 1, 5 and 10 and a
// gap at 7, the row starting at 5 is taken.
RackConfig CatProductLogic::layoutConfig(int level) {
    RackConfig cfg = PlayerCatRack::getConfigByLevel(level);
    if (cfg.m_columNum > 0 && cfg.m_scale > 0) return cfg;
    // No row covers the level (a gap or past the last row): the closest row below.
    const RackConfig* best = nullptr;
    for (const RackConfig& c : PlayerCatRack::m_configs) {
        if (c.m_columNum <= 0 || c.m_scale <= 0) continue;
        if (c.m_levelDonw <= level && (!best || c.m_levelDonw > best->m_levelDonw)) best = &c;
    }
    // The level lies below the start of every usable row, so the first usable one serves. With
    // none at all the board falls back to three columns at scale 1.
    if (!best)
        for (const RackConfig& c : PlayerCatRack::m_configs)
            if (c.m_columNum > 0 && c.m_scale > 0) { best = &c; break; }
    return best ? *best : RackConfig(0, 0, 3, 1.0f);
}

// For a width of 10, an offset of 2, scale 1 and 5 columns, the span is 8 and the pitch 2.
// firstColumnX then gives -4, so the columns stand at -4, -2, 0, 2 and 4, centred on the root.
float CatProductLogic::columnPitch(const RackConfig& cfg, float bottomW) {
    const float span = bottomW - GameBaseConfig::m_rackOffsetXByScale * cfg.m_scale;
    // One column stands in the middle; further columns keep a full board width apart.
    return cfg.m_columNum > 1 ? span / static_cast<float>(cfg.m_columNum - 1) : span;
}

float CatProductLogic::firstColumnX(const RackConfig& cfg, float bottomW) {
    if (cfg.m_columNum <= 1) return 0;
    return -0.5f * (bottomW - GameBaseConfig::m_rackOffsetXByScale * cfg.m_scale);
}

// Rows run from the bottom up, which the code depends on: the pillar heights and the depth of a
// row come from the rows before it. Cells without a slot record or with an unknown style are
// skipped.
void CatProductLogic::flushRack(int level) {
    ++m_flushCount;
    m_lastFlushLevel = level;
    engine::Transform* rackT = RackTransform();
    if (!rackT) {
        engine::Log::error("CatProductLogic: the panel has no 'cat_rack/racks'");
        return;
    }
    engine::GameObject& root = rackT->gameObject();
    // An empty root means the first build, so the searches by name can be left out.
    const bool create = root.childCount() == 0;
    if (BaseData::m_rackDatas.empty()) GameLoaderBase::ParserRackData(BaseData::m_rackDatas);
    if (BaseData::m_rackDatas.empty()) {
        engine::Log::warning("CatProductLogic: no shelf styles; the board is not drawn");
        return;
    }

    const RackConfig cfg = layoutConfig(level);
    const float s = cfg.m_scale;
    const float W = GameBaseConfig::getRackBottomW();
    const float dx = columnPitch(cfg, W);
    const float x0 = firstColumnX(cfg, W);
    const int rows = GameBaseConfig::m_maxRowNum;
    const int cols = GameBaseConfig::m_maxColumnNum;

    int unknownStyles = 0;
    float z = 0;
    for (int i = 0; i < rows; ++i) {
        float d = -0.1f;
        for (int j = 0; j < cols; ++j) {
            PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(cols * i + j);
            PlayerCatRack* below = i > 0 ? PlayerDataBase::getCatRackDataByIndex(cols * (i - 1) + j) : nullptr;
            if (!slot) continue; // the board file holds every cell; a short list leaves the rest empty
            const RackData* style = rackStyle(slot);
            if (!style) {
                ++unknownStyles;
                continue;
            }

            engine::GameObject* pillar = create ? nullptr : root.find(cellName("pillar", i, j));
            if (!pillar) {
                pillar = engine::Resources::instantiate(i == 0 ? "Prefab/rack/pillar_1" : "Prefab/rack/pillar_2", &root);
                if (!pillar) continue;
                pillar->setName(cellName("pillar", i, j));
            }
            pillar->transform().setLocalScale({s, s, 1});
            const float x = x0 + dx * static_cast<float>(j);
            if (i == 0) {
                pillar->transform().setLocalPosition({x, 0, z});
                // A negative height means not measured yet. It is taken from the first pillar of
                // its kind and kept for later redraws.
                if (bottomPillar_h < 0) bottomPillar_h = spriteHeight(pillar);
            } else {
                if (normalPillar_h < 0) normalPillar_h = spriteHeight(pillar);
                // Row 1 stands on the bottom pillar, and further rows add one normal pillar. With
                // heights 2 and 1.5, row 3 at scale 0.5 lies at (2 + 0.2 + 1.5 * 2) * 0.5 = 2.6.
                const float y = (bottomPillar_h + 0.2f + normalPillar_h * static_cast<float>(i - 1)) * s;
                pillar->transform().setLocalPosition({x, y, z});
                // The pillar's picture is hidden when the shelf beneath has an outer part; the
                // object stays, as the stage is placed from it.
                if (auto* art = pillar->getComponent<RackSprite>()) art->setEnabled(!withOuter(below));
            }

            engine::GameObject* stage = create ? nullptr : root.find(cellName("stage", i, j));
            if (!stage) {
                stage = engine::Resources::instantiate(style->m_prefab, &root);
                if (!stage) continue;
                stage->setName(cellName("stage", i, j));
            }
            stage->transform().setLocalScale({s, s, 1});
            engine::GameObject* anchor = pillar->find("stage_pos");
            // Read in world space after the pillar has been scaled and moved, so the stage follows
            // its final place.
            const engine::Vec3 base = anchor ? anchor->transform().position() : pillar->transform().position();
            const float h = withOuter(below) ? -0.15f : -0.05f;
            stage->transform().setPosition({base.x, base.y, base.z + h});

            // Locked cells are built but hidden, so reaching their level takes just another
            // redraw.
            if (level < slot->m_unLocakLevel) {
                pillar->setActive(false);
                stage->setActive(false);
            } else {
                pillar->setActive(true);
                stage->setActive(true);
                flushRackStage(stage, *slot);
                // One visible shelf with an outer part doubles the depth step for the whole row.
                if (style->m_type == Rack_Type_withOuter) d = -0.2f;
            }

            auto* red = stage->getComponent<RackEditData>();
            if (!red) red = stage->addComponent<RackEditData>();
            red->m_unlockLevel = slot->m_unLocakLevel;
            red->m_pckIdx = slot->ID();
            red->m_r = i;
            red->m_stageId = slot->m_rackId;
            red->m_c = j;
        }
        // Depth adds up from row to row: after steps of -0.1 and -0.2, row 2 lies at -0.3.
        z += d;
    }
    if (unknownStyles > 0)
        engine::Log::error("CatProductLogic: " + std::to_string(unknownStyles) + " slots have an unknown shelf style");
}

// Makes the stage's content match its record. Content that exists is reused and restyled by
// flushShow, for example when a cage opens; new content starts from the prefab for a gift, a cat
// or a closed box.
void CatProductLogic::flushRackStage(engine::GameObject* stage, PlayerCatRack& pcr) {
    if (!stage) return;
    engine::GameObject* content = stage->find("content");
    if (pcr.isEmpty()) {
        if (content) engine::GameObject::destroy(content);
        return;
    }
    if (!content) {
        std::string path = "Prefab/cat/box";
        if (pcr.m_isGift) {
            path = "Prefab/cat/gift_box";
        } else if (pcr.m_Opened) {
            const CatData* cat = BaseData::m_catDatas.find(pcr.m_catId);
            path = cat && !cat->m_spinePrefab.empty() ? cat->m_spinePrefab : "Prefab/cat/cat";
        }
        content = engine::Resources::instantiate(path, stage);
        if (!content) return;
        content->setName("content");
        engine::GameObject* pos = stage->find("cat_pos");
        content->transform().setPosition(pos ? pos->transform().position() : stage->transform().position());
        // The size comes from the parent stage, which already carries the layout scale.
        content->transform().setLocalScale({1, 1, 1});
    }
    if (auto* item = content->getComponent<RackItemLogic>()) {
        item->flushShow(pcr);
        // The link from the object back to its slot; presses and drops find the record through it.
        item->m_playerRackIdx = pcr.ID();
    }
}

void CatProductLogic::rackFlushListaner(const std::string& /*key*/, zorv::DataBundle* /*bundle*/) {
    flushRack(playerLevel());
}
