// Every sprite and skeleton the tables name is listed for the art generator.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "config_support.h"

using namespace zorv::Common;
using zorv::Global;

namespace {

// Collects one name per line into a set, skipping blank lines and those that begin with #. Lines
// are not trimmed, so a trailing space becomes part of the name. If the file cannot be opened the
// set stays empty, and the test then reports each used name as missing.
std::set<std::string> listedArt() {
    std::set<std::string> names;
    std::ifstream in(configtest::shippedAssets() + "/art-names.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

} // namespace

class ArtNames : public ::testing::TestWithParam<res_Location> {
protected:
    void SetUp() override {
        engine::Engine::reset();
        ASSERT_TRUE(configtest::loadShipped(GetParam(), m_private.str()));
    }
    void TearDown() override { engine::Engine::reset(); }

    // Built before SetUp runs, so it records the global paths before loadShipped changes them.
    // Members are destroyed in reverse order: the scratch folder goes first, then these settings
    // are put back.
    configtest::LoaderState m_state;
    configtest::ScratchDir m_private{"art"};
};

TEST_P(ArtNames, EveryTableArtIsListed) {
    std::set<std::string> used;
    for (const auto& [id, c] : GameData::m_catDatas) {
        used.insert(c.m_icon);
        std::string shadow = c.m_icon;
        // Swaps the 5 characters of "/cat/": "ui/cat/cat_0" gives "ui/catShadow/cat_0". For an
        // icon path without "/cat/", find returns npos and replace throws std::out_of_range, which
        // fails the test.
        shadow.replace(shadow.find("/cat/"), 5, "/catShadow/");
        used.insert(shadow);
    }
    for (const auto& [id, s] : GameData::m_catSpineData) used.insert(s);
    used.insert(GameData::m_cageBoxSpineData);
    used.insert(GameData::m_cageGiftSpineData);
    for (const auto& [id, r] : GameData::m_rackDatas) used.insert(r.m_icon);
    for (const auto& [id, b] : GameData::m_gameBgDatas) used.insert({b.m_path, b.m_icon});
    for (const auto& [id, p] : GameData::m_props) used.insert(p.m_icon);
    for (const auto& [id, m] : GameData::m_medalDatas) used.insert(m.m_icon);
    for (const auto& [g, week] : GameData::m_dailySignData)
        for (const auto& [d, day] : week) used.insert(day.m_icon);
    for (const auto& [id, it] : GameData::m_itemData) used.insert(it.m_icon);
    for (const auto& [id, a] : GameData::m_achieveData) used.insert(a.icon.begin(), a.icon.end());
    for (const auto& [id, o] : GameData::m_ornamentData) used.insert(o.m_icon);
    for (const auto& [id, d] : GameData::m_decorationDatas) used.insert({d.m_buyIcon, d.m_icon});
    for (const auto& [id, s] : GameData::m_decorationSkinDatas) used.insert({s.m_imgName, Global::DECORATION_BIG_PATH + s.m_icon});
    for (const auto& [id, r] : GameData::m_rechargeItemDatas) used.insert(r.m_icon);
    for (const auto& [id, p] : GameData::m_travelPlaceDatas) used.insert({p.m_imgName, p.m_imgName + "_gray", p.m_spineName});
    for (const auto& [id, p] : GameData::m_travelCollectDatas) used.insert(p.m_imgName);
    for (const auto& [g, lines] : GameData::m_cinemaData)
        if (lines.at(0).m_type == CinemaType::type_inset) used.insert(lines.at(0).m_roleIcon);

    // The check runs one way: a listed name that no table uses passes. An empty name from a table
    // fails, since listedArt skips blank lines. EXPECT_TRUE goes on after a failure, so one run
    // reports every missing name.
    const std::set<std::string> listed = listedArt();
    for (const std::string& name : used) EXPECT_TRUE(listed.contains(name)) << name << " is missing from art-names.txt";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ArtNames, ::testing::Values(res_Location_ch, res_Location_en));
