#pragma once
// The narrow face of the player's state that the merge board uses: the list of
// board slots with its operations, and fourteen virtual operations that
// PlayerData overrides, reached through PlayerDataBase::Instance(). The slot
// list and the instance are process-wide; the instance is made by
// PlayerData::loadFromFile and lives until the process ends.
#include <memory>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "data/player/PlayerCatRack.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}

class CatData;

class PlayerDataBase {
public:
    PlayerDataBase() = default;
    virtual ~PlayerDataBase() = default;
    PlayerDataBase(const PlayerDataBase&) = delete;
    PlayerDataBase& operator=(const PlayerDataBase&) = delete;

    // The board's slots in list order. Shared so that a view may keep its slot
    // beyond a rebuild of the list; the list itself is the owner.
    inline static std::vector<std::shared_ptr<PlayerCatRack>> m_playerCatRacks;
    inline static std::unique_ptr<PlayerDataBase> m_instance;
    inline static int m_curUsedBgIdx = 0;   // chosen board background (GameBgData id)
    inline static int m_curOpenedCatId = 0; // highest cat id made so far
    inline static int m_curCatCageCatId = 0; // cat id inside new cages

    // Null until the save file has been loaded.
    static PlayerDataBase* Instance() { return m_instance.get(); }
    static int CurOpenedCatId() { return m_curOpenedCatId; }
    static void setCurOpenedCatId(int id) { m_curOpenedCatId = id; }
    static int CurCatCageCatId() { return m_curCatCageCatId; }
    static void setCurCatCageCatId(int id) { m_curCatCageCatId = id; }

    // The merge board's operations on the player; the base does nothing.
    virtual int GetPlayerLevel() { return 0; }
    virtual void addGold(double gold) { (void)gold; }
    virtual int GetCatCageSpeedUpTimes() { return 0; }
    virtual bool ExistPropBuf(zorv::Common::Prop_type propType) { (void)propType; return false; }
    virtual float GetPropBufExistTime(zorv::Common::Prop_type propType) { (void)propType; return 0; }
    virtual float getAllOrnamentsBuff() { return 0; }
    virtual float getOrnamentsBuffByCatId(int catId) { (void)catId; return 0; }
    virtual float getOrnamentsBuffByCatData(const CatData& cd) { (void)cd; return 0; }
    virtual float getCatGoldProductTimesWithProp() { return 0; }
    virtual float getCatLoveProductTimesWithProp() { return 0; }
    virtual void SetGoldProductTimes(int times, float existtime) { (void)times; (void)existtime; }
    virtual int GetGoldProductTimes() { return 0; }
    virtual float GetGoldProductTimesExistTime() { return 0; }
    virtual void SubtractGoldProductTimesExistTime(float dt) { (void)dt; }

    // Board slots. A slot is usable when the player's level reached its unlock
    // level, and empty when it is usable and holds no gift and no cat.
    static int getCatRackCount();
    // Null outside 0..count-1. Valid while the slot is in the list.
    static PlayerCatRack* getCatRackDataByIndex(int idx);
    static PlayerCatRack* getCatRackDataById(int rackId);
    static PlayerCatRack* addCatRack(int rackId);
    static void clearPlayerCatRack();
    static int getEmptyCatRackNum();
    static bool hasEmptyCatRack();
    // A uniformly drawn list index of an empty slot; -1 when there is none.
    static int getRandomEmptyRackIndex();

    // Count and slots, as the save file and "rack.dt" hold them.
    static void saveRackData(engine::BinaryWriter& bw);
    // Appends the slots read to the list (existing slots stay); false when the
    // bytes ran out or the count is impossible (nothing appended then).
    static bool loadRackData(engine::BinaryReader& br);

    // Appends the slots of "rack.dt" in the read-only data folder and takes its
    // layout table (or the built-in one). False, logged "load file error", with
    // nothing changed when the file is missing, empty or damaged.
    static bool loadDefaultRackData();
    // Writes the slot list and the layout table to the application data folder
    // + "/StreamingAssets/rack.dt" (the authoring tool of the board layout).
    static bool saveDefaultRackData();
};
