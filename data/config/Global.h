#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "data/config/GameBaseConfig.h"
#include "engine/datetime.h"
#include "engine/math.h"
#include "engine/task.h"
#include "framework/common/RunState.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Skeleton;
}

namespace zorv {

// Run-time flags, tuning constants and helpers that screens of every kind
// share: time texts, item icons and names, the colour markers of travel texts.
// The mode being played and the watched-advert flag are the framework's run
// state (framework/common/RunState.h), named here as well.
// Static only, lives for the process; constants never change, the flags are
// written by the screens that own them.
class Global : public ::GameBaseConfig {
public:
    Global() = delete;

    inline static int CATCAGE_SPEEDUP_MINUTE = 10;
    inline static int FREEBTN_REFRESH_MINUTE = 10;
    inline static const std::string DECORATION_SMALL_PATH = "ui/common/decorationView/icon/small/";
    inline static const std::string DECORATION_BIG_PATH = "ui/common/decorationView/icon/big/";
    inline static int TRAVEL_TIMES_MAX = 5;
    inline static int TRAVEL_AD_ADD_MAX = 3;
    inline static int SHARE_DIAMOND_NUM = 10;
    inline static bool isWatchAdReset = false;
    inline static bool buyCat = false;
    inline static bool clickCage = false;
    // A rewarded video was watched in this process (shortens the flying bonus once).
    inline static bool& isWatchAd = RunState::watchedAd;
    inline static int REDUCE_FLYFISH_CD = 30;
    inline static int MIN_FLYFISH_CD = 30;
    inline static int ANIM_BTN_MAX = 1;
    inline static int TRAVEL_SPECIAL_DES_RATE = 20;
    inline static float catShopSliderVal = -1;
    inline static bool needClear = false;
    inline static int CUBESHOP_REFRESH_MAX = 5;
    inline static int REWARD_NUMS_MAX = 10;
    inline static int CUBESHOP_REFRESH_HOURS = 48;
    inline static int REWARD_INTERVAL_SECONDS = 300;
    inline static int PRODUCT_LOVE_INTERVAL = 5;
    inline static Common::teach_Idx m_curTech = Common::step_none; // the tutorial step running now
    inline static std::string m_gameVesion;
    inline static int m_gameVesionIdx = 0;
    inline static float m_targetCarmerSize = 4.8f;
    inline static float m_targetScreenH = 960;
    inline static float m_targetScreenW = 540;
    inline static float m_doubleProductDelta = 30;
    inline static float m_doubleProductTime = 0;
    inline static std::string mWritePath;          // private writable folder + "/": the save file's folder
    inline static std::string StreamingAssetsPath; // read-only data folder + "/"
    inline static bool m_initRes = false;
    inline static int MAX_OFFLINE_HOURS = 4;
    inline static int m_initRackNum = 5;
    inline static int m_initRackHorizontalNum = 3;
    inline static int MAX_DIAMOND_ADSNUM = 5;
    inline static int MAX_LOVE_ADSNUM = 5;
    inline static int CAT_SHIPING_NUM = 3;
    inline static Game_Mode& m_currentGame = RunState::currentGame; // the mode being played
    // The date from the time service; the year 2000 means none was received.
    inline static engine::DateTime m_serverTime = engine::DateTime::fromCivil(2000, 1, 1);
    inline static int m_catTypeNum = 35;
    inline static int m_headIconNum = 8;
    inline static int m_GetFreeCageHour = 4;
    inline static int m_ArchPageShowCatNum = 9;
    inline static int m_buyCatIdxMax = 4;
    inline static int m_ornamentNumMax = 10;
    inline static int m_turntableNum = 5;
    inline static int m_turntableMinute = 3;
    inline static bool m_isUseDiscount = false;

    // "hh:mm:ss" with at least two digits each: 3725 -> "01:02:05".
    static std::string GetTime(float seconds);
    // The largest non-zero unit with its word: 3725 -> "1" + text of "key_hour".
    static std::string GetTime1(float seconds);
    // Seconds since 1970-01-01 00:00:00 on the date's own clock.
    static std::int64_t GetTimeStamp(const engine::DateTime& date);
    // Whether t2 is before the end of t1's day (an earlier t2 counts too).
    static bool isSameDay(const engine::DateTime& t1, const engine::DateTime& t2);
    static std::string CutDecimalWithS(double d, int n);
    static double CutDecimalWithD(double d, int n);

    static std::string getItemIconPath(Common::ItemType type, int id);
    static std::string getItemName(Common::ItemType type, int id);

    // The cat levels below the highest one reached that the cat shop does not
    // sell: 3 while the highest cat is 4, else 4.
    static int ButCatIdMax();
    static int butCatIdMaxFor(int highestCatId);

    // Resizes a picture widget to its sprite's proportions, keeping the old
    // height for a tall sprite and the old width otherwise; a widget without
    // a sprite, or with a sprite of no size, keeps its size.
    static engine::Image* scaleImage(engine::Image* image);
    // A world point seen through the camera, as a position relative to the
    // centre of the canvas rectangle.
    static engine::Vec2 WorldToUGUIPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                            engine::Vec3 world);
    // Shows on a cat skeleton the accessories the player owns and wears (the
    // attachments named by accessory rows 0..2, slot by slot), hides the rest.
    static void flushCatShiping(engine::Skeleton& skeleton, int catId);
    static void hideCatShiping(engine::Skeleton& skeleton, int catId);
    // A task to start on a component: at the end of the frame it captures the
    // rectangle of the screen and writes it to the private folder as
    // "Screenshot.png", replacing an older one.
    static engine::Task screenShotWithArea(float startX, float startY, int width, int height);
    // A capture of a screen rectangle as PNG bytes (empty: none), for
    // renderers that can crop; without one the whole screen comes from the
    // screen capture service when the rectangle covers it.
    inline static std::function<std::vector<std::uint8_t>(int x, int y, int w, int h)> captureScreenPng;

    // The colour markers of travel texts: "#color=rrggbb#" -> "<color=#rrggbb>",
    // "#/color#" -> "</color>". Nothing when a marker has fewer than 7
    // characters after it (a load error of the table that holds it).
    static std::optional<std::string> TravelDesStrReplace(std::string_view text);

    // Player state the helpers above read, installed by the player's state
    // when it is created (the configuration layer does not own it).
    struct PlayerHooks {
        std::function<int()> curOpenedCatId;
        std::function<bool(int)> isHasOrnamentData;
        std::function<bool(int)> isOpenOrnamentLevel;
    };
    inline static PlayerHooks playerHooks;
};

} // namespace zorv
