/*
 * Turns a text key's enum value into its spelled name through a fixed table that is indexed by
 * position. The table must stay in step with the enum: a key inserted, removed or moved in only
 * one of them shifts every later name without a compile error.
 */
#include "framework/widgets/TextKey.h"

#include <array>

namespace zorv::UI {

namespace {

// In value order from -1.
constexpr std::array<std::string_view, 100> kNames{
    "TextKey_Idx_none", "test", "key_guanbi", "key_xiangpu", "key_gerenxinxi", "key_nicheng", "key_purrloft",
    "key_shezhi", "key_queding", "key_yinyue", "key_yinxiao", "key_shop", "key_weijiesuo", "key_meiyoupajia",
    "key_cage_full", "key_cage_lottery_normal", "key_cage_lottery_rare", "key_lottery_des", "key_lottery_levelup",
    "key_double", "key_get_free_gold", "key_get_free_love", "key_get_free_prop", "key_btn_rate", "key_rate_des",
    "key_freeDiamond", "key_upgrade", "key_catcageupgrade_tips", "key_speedup_create", "key_create_speed",
    "key_lucky_draw", "key_close", "key_suprise_box", "key_get", "key_watchAd_tips", "key_upgrade_foryou",
    "key_meiriqiandao", "key_lingqu", "key_welcome_back", "key_you_collect", "key_you_have_left",
    "key_get_free_diamond", "key_ok", "key_add_product_txt", "key_comfirm", "key_change_furniture",
    "key_change_room", "key_travel", "key_handbook", "key_change_func", "key_draw_lucky", "key_livingRoom",
    "key_bedroom", "key_study", "key_garret", "key_backyard", "key_comingsoon", "key_choose_intake_cats",
    "key_choose_furniture", "key_choose_style", "key_free", "key_fenxiang", "key_huode", "key_yilingqu", "key_stay",
    "key_remain", "key_amount", "key_use", "key_using", "key_buy", "key_current", "key_zaizhuanyici",
    "key_dadaoshangxian", "key_cishuyongwan", "key_shoujizhong", "key_freeLove", "key_maxHour", "key_newRoom",
    "key_do_now", "key_startTravel", "key_will_get", "key_get_this_travel", "key_see_pic", "key_in_travel",
    "key_travel_finish", "key_yes", "key_no", "key_enter_code", "key_join", "key_normal_pool", "key_special_pool",
    "key_skin_tip", "key_has_open", "key_box_tips", "key_exchange_room", "key_refersh", "key_skin_tip1",
    "key_free_get", "key_add_travelnum", "key_empty",
};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// frees nothing.
std::string_view TextKey::name(TextKey_Idx idx) {
    // Values start at -1, so one is added to get the slot: -1 gives slot 0, "TextKey_Idx_none"; 0
    // gives slot 1, "test"; 98 gives slot 99, "key_empty".
    const int at = static_cast<int>(idx) + 1;
    // An enum can hold a number cast from elsewhere, so both ends are checked: -2 gives -1 and 99
    // gives 100, and both return an empty view instead of reading outside the table.
    if (at < 0 || at >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(at)];
}

} // namespace zorv::UI
