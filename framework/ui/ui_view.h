#pragma once
// The ids of every screen of the game. The screen manager opens screens by
// these ids; the view loader turns an id into a screen resource.
namespace zorv {

enum ui_view {
    ui_view_none = -1, // nothing pending
    ui_view_main = 0,  // the title screen
    ui_view_GameUI = 2,
    ui_view_NewCateView = 3,
    ui_view_ModifyView = 4,
    ui_view_dialog_CatCageUpgrade = 1001,
    ui_view_dialog_rewardBox = 1002,
    ui_view_dialog_offlineGold = 1003,
    ui_view_dialog_flycat = 1004,
    ui_view_decorationMain = 1005,
    ui_view_dialog_rewardPool = 1006,
    ui_view_dialog_shop = 1007,
    ui_view_account = 2001,
    ui_view_setting = 2002,
    ui_view_ArchiveView = 2003,
    ui_view_CatShopView = 2004,
    ui_view_AddLevel = 2005,
    ui_view_DailySign = 2006,
    ui_view_CinemaView = 2007,
    ui_view_ChouJiang = 2008,
    ui_view_Achieve = 2009,
    ui_view_rewardView = 2010,
    ui_view_waringVoiew = 2011,
    ui_view_rate = 2012,
    ui_view_unlockMore = 2013,
    ui_view_unlockRoom = 2014,
    ui_view_travel = 2015,
    ui_view_watchAd_tips = 2016,
    ui_view_InsetView = 2017,
    ui_view_watch_pic = 2018,
    ui_view_activeCode = 2019,
    ui_view_poolDes = 2020,
    ui_view_adventureBox = 2021,
    ui_view_adventureEvent = 2022,
    ui_view_cubeShop = 2023,
    ui_view_watchAd_callback = 2024,
    ui_view_max = 2025, // bound
};

} // namespace zorv
