/*
 * Fills the static player state with fixed values and with times counted back from a given now,
 * and inserts the table rows those values point to. The two functions call neither each other nor
 * a load; a test that loads through the save store needs the rows in place before it does so. They
 * are tied by their id ranges: rooms, pieces, accessories, packs and places use the same loop
 * bounds in both, so a range widened in one has to be widened in the other.
 */
#pragma once
// A player far into the game, with every container of the save file filled:
// a full board, all rooms furnished, many accessories and achievements, every
// travel place on a journey with cards and boxes. Shared by the save tests and
// the save benchmark; needs no configuration tables, but a load through the
// save store checks its ids against the tables that are loaded:
// addLateGameRows() adds what it refers to.
#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"

namespace playertest {

inline void fillLateGameState(engine::DateTime now) {
    using namespace zorv::Common;
    using P = PlayerData;
    // Comes before everything else, because addCatRack and the push_back of skins below add to
    // what is there instead of replacing it.
    P::resetState();
    P::setExp(12345.5);
    P::setLevel(31);
    P::setGold(9.87654321e15);
    P::setDiamond(4321);
    P::m_curBgMusic = "bgm01";
    P::m_curMedalIconId = 3;
    P::setHeadIconId(5);
    P::setCurOpenedCatId(28);
    P::m_accountId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    P::setLove(1.5e9);
    P::setCurCatCageSpeedUpTimes(7);
    P::m_catProductTimes = 2;
    P::m_remainTime = 321.25f;
    P::m_quitTime = now.addSeconds(-3600);
    // Holds two-, three- and four-byte sequences, so a length counted in characters instead of
    // bytes would not fit.
    P::m_nickName = "Kätzchen 猫 \xF0\x9F\x90\xB1"; // multi-byte UTF-8
    for (int i = 0; i < 30; ++i) P::shopBuyNum[i] = 40 - i;
    P::m_lastGetFreeCageTime = now.addSeconds(-7200);
    P::m_lastGetHighLevCageTime = engine::DateTime::fromCivil(2025, 12, 24, 18, 0, 1);
    P::m_dailySignNum = 4;
    P::m_curDailySignDay = 6;
    P::m_isGetDailySignRew = true;
    P::m_lastGetDailySignTime = now.date();
    P::m_unlockMedal = 0x7F;
    P::m_teachStepVal = 0x3FFF;
    P::m_curRotateNum = 3;
    P::m_lastRotateTime = now.addSeconds(-200);
    for (int id = 0; id < 200; ++id) {
        achievement a;
        a.id = id;
        a.m_curVal = id * 1.5;
        // Over six consecutive ids the first two flags take all four combinations; the third stays
        // false.
        a.m_isGet = {id % 2 == 0, id % 3 == 0, false};
        P::m_achieveMent[id] = a;
    }
    // The sign tells worn from taken off and the magnitude is the level: id 8 gives -9, level 9
    // taken off, and id 9 gives 10, worn. The 1 + keeps the value away from 0, which could not
    // carry a sign.
    for (int id = 0; id < 105; ++id) P::m_ornamentData[id] = (id % 4 == 0 ? -1 : 1) * (1 + id % 10);
    P::m_propUsedInfo[Prop_type_doubleGold] = 120.5f;
    P::m_propUsedInfo[Prop_type_autoComp] = 30;
    P::m_propUsedInfo[Prop_type_catCageSpeedup] = 600;
    for (int id = 0; id < 8; ++id) P::m_playerHasBuy[id] = id % 2 == 1;
    P::m_compoundGameExitTime = now.addSeconds(-10);
    P::m_decorationGameExitTime = now.addSeconds(-5000);
    P::setCurCatCageCatId(20);
    P::m_rewardNums = 9;
    P::m_lastRewardTime = now.addSeconds(-100);
    P::m_lastDiscountTime = engine::DateTime::fromCivil(2026, 2, 28, 23, 59, 59);
    for (int i = 0; i < 42; ++i) {
        PlayerCatRack* slot = P::addCatRack(i % 8);
        // Each fifth slot is empty; the others hold cats 10 to 29, all within the rows of
        // addLateGameRows(). Slot 11 holds cat 21 and is both opened and a gift.
        slot->m_catId = i % 5 == 0 ? -1 : 10 + i % 20;
        slot->m_isGift = i % 11 == 0;
        slot->m_Opened = i % 3 != 0;
        // Integer division first: six slots in a row share a level, from 0 for slots 0 to 5 up to
        // 24 for slots 36 to 41.
        slot->m_unLocakLevel = i / 6 * 4;
        slot->m_timing = 0.25f * static_cast<float>(i);
    }
    for (int room = 0; room < 5; ++room) {
        std::vector<PlayerDecoration> pieces;
        for (int k = 0; k < 6; ++k) {
            PlayerDecoration d;
            // Room 4, piece 5 becomes id 45. addLateGameRows() builds its ids by the same formula.
            d.m_id = room * 10 + k;
            d.m_skinId = k % 2 ? -1 : 100 + k;
            // The middle seat is empty, with a timing of 0, so a reader has to keep the positions
            // and not just the cats.
            d.m_catIds = {k, -1, k + 7};
            d.m_timing = {1.5f, 0, 2.75f};
            pieces.push_back(d);
        }
        P::m_playerDecorationsDic[static_cast<zorv::room_type>(room)] = pieces;
    }
    for (int skin = 0; skin < 40; ++skin) P::m_playerSkins.push_back(100 + skin);
    P::m_diamondAdsNum = 4;
    P::m_loveAdsNum = 2;
    P::m_playerChapterList = {ChapterType::type_first, ChapterType::type_second, ChapterType::type_third};
    P::m_playerTravelCollectList = {1, 4, 9, 16};
    for (int key = 0; key < 10; ++key) {
        PlayerTravelPlace place(key);
        place.m_catId = key + 3;
        place.m_time = 1800.5 + key;
        place.m_round = key % 3;
        place.m_travelTiming = 0.5f;
        place.m_cinemaTiming = 42.25f;
        place.m_isTraveling = key % 2 == 0;
        // The entry times step back one minute each, and the ids do not overlap between places:
        // place 3 gets 30 to 34.
        for (int c = 0; c < 5; ++c) place.m_desList.emplace_back(c + key * 10, now.addSeconds(-60.0 * c));
        place.m_rewardTypes = {ITEM_CHUNK, ITEM_LOVE, ITEM_NONE};
        place.m_rewardNums = {5, 300, -1};
        P::m_playerPlaceDic[key] = place;
    }
    P::m_autoCompundTime = 815.5f;
    P::m_firstLoginRewardNum = 6;
    P::m_firstLoginTime = engine::DateTime::fromCivil(2025, 11, 1, 8, 15, 30);
    P::setChuck(77);
    P::m_travelTimes = 4;
    P::m_cubeshopRefreshNum = 2;
    P::m_lastCubeShopTime = now.addSeconds(-86400);
    P::m_cubeShopItemList = {{1, true}, {2, false}, {7, false}, {9, true}};
    P::m_propNum = {{100, 3}, {103, 1}, {106, 12}};
    PlayerDataBase::m_curUsedBgIdx = 3;
    P::m_pendingPayments = {{7, 0}, {9, 1, "0f1e2d3c-4b5a-4978-8877-665544332211"}}; // one of an older save: no order
    // One above the highest payment id in the list, 9, so the next payment does not reuse one.
    P::m_nextPaymentId = 10;
}

// Rows for every id the late game refers to, beside those already loaded.
inline void addLateGameRows() {
    using namespace zorv::Common;
    // Covers the highest cat id used above, 29, which comes from 10 + i % 20 and from the purchase
    // counts.
    for (int id = 0; id < 30; ++id) {
        CatData cat;
        cat.m_id = id;
        cat.m_productCd = 5;
        BaseData::m_catDatas.insert(id, cat);
    }
    // Five groups of seven days, enough for the sign-in values 4 and 6 set above.
    for (int g = 0; g < 5; ++g) {
        ConfigTable<int, DailySign> days;
        for (int d = 0; d < 7; ++d) days.insert(d, DailySign{});
        GameData::m_dailySignData.insert(g, std::move(days));
    }
    for (int room = 0; room < 5; ++room)
        for (int k = 0; k < 6; ++k) {
            DecorationData piece;
            piece.m_id = room * 10 + k;
            GameData::m_decorationDatas.insert(piece.m_id, piece);
        }
    for (int id = 0; id < 105; ++id) {
        ornamentData o;
        o.m_id = id;
        GameData::m_ornamentData.insert(id, o);
    }
    for (int id = 0; id < 8; ++id) {
        RechargeData pack;
        pack.m_id = id;
        GameData::m_rechargeItemDatas.insert(id, pack);
    }
    for (int id = 0; id < 10; ++id) {
        TravelPlaceData place;
        place.m_id = id;
        GameData::m_travelPlaceDatas.insert(id, place);
    }
}

} // namespace playertest
