// The gallery's screens: every screen of the view table and the dialog states
// worth seeing, opened as the game opens them (a tap on what is drawn where
// a button leads there, else the game's own opener with the parameters its
// callers pass).
#include <memory>

#include "data/config/ConfigTypes.h"
#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/common/RunState.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "game/flyfish/FlyCatView.h"
#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "shop/PurchaseService.h"
#include "shop/RewardPoolView.h"
#include "shop/RewardView.h"
#include "story/ProgressNotices.h"
#include "story/UnlockMoreView.h"
#include "story/WaringView.h"
#include "story/WatchPicView.h"
#include "story/cinemaView.h"
#include "app/script_player.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

using zorv::UI::UIManager;
using zorv::UI::uiParam;
namespace C = zorv::Common;

bool dialog(int id, std::shared_ptr<uiParam> p = nullptr) { return UIManager::LoadDialg(id, std::move(p)) != nullptr; }

// Taps a node, then lets what it opens settle; false when it is not there.
auto tapping(std::vector<std::string> paths) {
    return [paths](Session& s) {
        for (const std::string& p : paths) {
            if (!s.tapNode(p)) return false;
            s.frames(45);
        }
        return true;
    };
}

// Lets the flying bonus start across the screen before the screen opens.
auto withFish(std::function<bool(Session&)> open) {
    return [open](Session& s) {
        zorv::BroadcastCenter::BoradCast(C::GameData::BROADCAST_REFRESH_FISH, nullptr);
        s.frames(270); // half way across
        return open(s);
    };
}

// Taps a node of the top screen by name.
bool tapInTop(Session& s, const std::string& name) {
    engine::GameObject* o = s.top() ? s.top()->findDeep(name) : nullptr;
    return o && s.tapObject(*o);
}

auto opener(int id) {
    return [id](Session&) { return dialog(id); };
}

// Taps an input field and types into it, as a player does.
bool typeInto(Session& s, const std::string& name, const std::string& text) {
    engine::GameObject* o = s.top() ? s.top()->findDeep(name) : nullptr;
    if (!o || !o->getComponent<engine::InputField>() || !s.tapObject(*o)) return false;
    engine::Input::typeText(text);
    s.frames(5);
    return true;
}

std::vector<Screen> makeScreens() {
    using S = SaveKind;
    std::vector<Screen> v;
    auto add = [&](std::string name, S save, bool rooms, std::string caption, std::function<bool(Session&)> open,
                   std::function<void(Session&)> close = {}, std::string panel = {}) {
        Screen sc{std::move(name), save, rooms, std::move(caption), std::move(open), std::move(panel), 60, std::move(close)};
        v.push_back(std::move(sc));
    };
    auto closeMenu = [](Session& s) {
        s.closeDialogs();
        engine::GameObject* button = app::findNodeByPath("btn_openset");
        engine::GameObject* menu = button ? button->find("img_bg") : nullptr;
        if (menu && menu->activeInHierarchy() && menu->transform().localScale().x > 0.5f) {
            s.tapNode("btn_openset");
            s.frames(40);
        }
    };
    // A brand-new player: the title, then the opening story over the board.
    add("title", S::NewPlayer, false, "title screen (0)", [](Session&) { return true; });
    add("story", S::NewPlayer, false, "opening story (illustrated, 2017) over the new board", [](Session& s) {
        s.tap({360, 640});
        s.frames(120);
        return s.topIs(zorv::ui_view_CinemaView) || s.topIs(zorv::ui_view_InsetView);
    });
    add("story_later", S::NewPlayer, false, "the opening story a few lines on", [](Session& s) {
        for (int i = 0; i < 3; ++i) {
            s.tap({360, 640});
            s.frames(40);
        }
        return s.topIs(zorv::ui_view_CinemaView) || s.topIs(zorv::ui_view_InsetView);
    });

    for (S save : {S::MidGame, S::LateGame}) {
        add("board", save, false, "main screen (2)", [](Session&) { return true; });
        // The buttons the idle hint points at (the merge manager's candidates), as it sends them.
        for (const auto& [name, button] : {std::pair{"wheel", "btn_wheel1"}, std::pair{"free_gems", "btn_ads_diamond"},
                                           std::pair{"draw", "btn_chou"}, std::pair{"x2", "btn_ads"}}) {
            const std::string target = button;
            add(std::string("idle_hint_") + name, save, false, "main screen, the idle hint's hand on " + target,
                [target](Session& s) {
                    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
                    db->setValue("mode", static_cast<int>(zorv::Game_Mode_Compound));
                    db->setValue("objName", target);
                    zorv::BroadcastCenter::BoradCast(C::GameData::BROADCAST_HAND_GUIDE, db);
                    s.frames(30);
                    return true;
                },
                [](Session& s) {
                    zorv::BroadcastCenter::BoradCast(C::GameData::BROADCAST_HIDE_HAND, nullptr);
                    s.frames(2);
                });
        }
        add("settings_menu", save, false, "main screen, settings menu open", tapping({"btn_openset"}), closeMenu);
        add("settings", save, false, "settings (2002)", tapping({"btn_openset", "btn_set"}), closeMenu);
        add("profile", save, false, "profile (2001)", opener(zorv::ui_view_account));
        add("gift_code", save, false, "gift code (2019), empty", opener(zorv::ui_view_activeCode));
        add("achievements", save, false, "achievements (2009)", opener(zorv::ui_view_Achieve));
        add("handbook", save, false, "cat handbook (2003)", [](Session&) {
            auto p = std::make_shared<uiParam>();
            p->PutBoolValue("isFromDecoration", false);
            return dialog(zorv::ui_view_ArchiveView, p);
        });
        add("handbook_accessories", save, false, "cat handbook, accessories page", [](Session& s) {
            auto p = std::make_shared<uiParam>();
            p->PutBoolValue("isFromDecoration", false);
            if (!dialog(zorv::ui_view_ArchiveView, p)) return false;
            s.frames(45);
            return tapInTop(s, "decorationBtn");
        });
        add("handbook_photos", save, false, "cat handbook, photos page", [](Session& s) {
            auto p = std::make_shared<uiParam>();
            p->PutBoolValue("isFromDecoration", false);
            if (!dialog(zorv::ui_view_ArchiveView, p)) return false;
            s.frames(45);
            return tapInTop(s, "picBtn");
        });
        // The later pages hold the higher cats, whose names and cards differ most.
        for (int page = 2; page <= 4; ++page)
            add("handbook_page" + std::to_string(page), save, false,
                "cat handbook, page " + std::to_string(page) + " of cats", [page](Session& s) {
                    auto p = std::make_shared<uiParam>();
                    p->PutBoolValue("isFromDecoration", false);
                    if (!dialog(zorv::ui_view_ArchiveView, p)) return false;
                    s.frames(45);
                    for (int i = 1; i < page; ++i) {
                        if (!tapInTop(s, "nextBtn")) return false;
                        s.frames(20);
                    }
                    return true;
                });
        add("cat_shop", save, false, "cat shop (2004)", tapping({"btn_shop"}));
        add("shop", save, false, "shop (1007): boosters", opener(zorv::ui_view_dialog_shop));
        add("capsule", save, false, "capsule machine (1006)", opener(zorv::ui_view_dialog_rewardPool));
        add("wheel", save, false, "lucky wheel (2008)", opener(zorv::ui_view_ChouJiang));
        add("daily_sign", save, false, "daily sign-in (2006)", opener(zorv::ui_view_DailySign));
        add("daily_sign_claimed", save, false, "daily sign-in (2006), today's reward claimed", [](Session& s) {
            if (!dialog(zorv::ui_view_DailySign)) return false;
            s.frames(60);
            return tapInTop(s, "getRewardBtn");
        });
        add("cage_upgrade", save, false, "cage upgrade (1001)", opener(zorv::ui_view_dialog_CatCageUpgrade));
        add("level_up", save, false, "level up (2005)", opener(zorv::ui_view_AddLevel));
        add("new_cat", save, false, "new cat (3)", opener(zorv::ui_view_NewCateView));
        add("restyle", save, false, "shelf restyling (4)", opener(zorv::ui_view_ModifyView));
        add("offline", save, false, "off-line earnings (1003)", [](Session&) {
            auto p = std::make_shared<uiParam>();
            p->PutIntValue("seconds", 9000);
            p->PutObjectValue("addgold", 123456.0);
            p->PutObjectValue("addlove", 789.0);
            return dialog(zorv::ui_view_dialog_offlineGold, p);
        });
        add("fly_gold", save, false, "flying bonus, gold (1004)",
            [](Session&) { return FlyCatView::getView(C::ITEM_COIN) != nullptr; });
        add("fly_diamond", save, false, "flying bonus, diamonds (1004)",
            [](Session&) { return FlyCatView::getView(C::ITEM_DIAMOND) != nullptr; });
        add("fly_love", save, false, "flying bonus, love (1004)",
            [](Session&) { return FlyCatView::getView(C::ITEM_LOVE) != nullptr; });
        add("reward", save, false, "reward popup (2010)", [](Session&) {
            const auto& items = C::GameData::m_itemData;
            return items.size() > 0 && rewardView::show(items.entry(0).first) != nullptr;
        });
        add("message", save, false, "message box (2011)",
            [](Session&) { return WaringView::showMsgByKey("key_adsFailed") != nullptr; });
        add("message_store_waiting", save, false, "message box (2011), the store has not answered a payment",
            [](Session&) { return WaringView::showMsgByKey("key_pay_waiting") != nullptr; });
        add("message_purchase_arrived", save, false, "message box (2011), a pack paid with no shop open",
            [](Session&) {
                const auto& packs = C::GameData::m_rechargeItemDatas;
                if (packs.size() == 0 || !PurchaseService::buy(packs.entry(0).second)) return false;
                PurchaseService::onHostReply(packs.entry(0).first, 1);
                return engine::GameObject::findGlobal("WaringView(Clone)") != nullptr;
            });
        add("rate", save, false, "rating prompt (2012)", opener(zorv::ui_view_rate));
        add("unlock_more", save, false, "unlock notice (2013)",
            [](Session&) { return UnlockMoreView::showMsg(12) != nullptr; });
        add("unlock_room", save, false, "room unlocked (2014)", [](Session&) {
            return UnlockRoomView::showMsg(zorv::room_type::type_bedroom, [](zorv::room_type) {}) != nullptr;
        });
        add("watch_ad_tips", save, false, "booster offer (2016)", [](Session&) {
            return WatchAdTipsView::showMsg(C::GameData::getMsgByKey("key_double_coin"),
                                            C::GameData::getMsgByKey("key_double_coin_tips"), C::type_doubleCoin,
                                            zorv::AdsScript::VideoComplete()) != nullptr;
        });
        add("watch_ad_callback", save, false, "advert offer (2024)", [](Session&) {
            return WatchAdCallbackView::showView(C::GameData::getMsgByKey("key_adventure_add"),
                                                 zorv::AdsScript::VideoComplete()) != nullptr;
        });
        add("flying_bonus_over_dialog", save, false, "the flying bonus crossing while a dialog opens",
            withFish(opener(zorv::ui_view_setting)));

        // The decoration mode.
        add("rooms", save, true, "rooms (1005)", [](Session&) { return true; });
        auto closePanels = [](Session& s) {
            for (const char* p : {"changeRoomPanel", "catListPanel", "changeSkinPanel", "changeSkinTipsPanel"})
                if (engine::GameObject* o = s.top() ? s.top()->findDeep(p) : nullptr; o && o->activeInHierarchy())
                    if (engine::GameObject* b = o->find("btn_close")) {
                        s.tapObject(*b);
                        s.frames(40);
                    }
        };
        add("rooms_switcher", save, true, "rooms, room switcher, the flying bonus crossing",
            withFish(tapping({"btn_changeRoom"})), closePanels, "changeRoomPanel");
        add("rooms_cat_list", save, true, "rooms, cat list, the flying bonus crossing",
            withFish(tapping({"btn_catselect"})), closePanels, "catListPanel");
        add("rooms_skins", save, true, "rooms, skin mode", tapping({"btn_changeFurniture"}), closePanels);
        add("rooms_skin_locked", save, true, "rooms, skins of a piece, a locked one tapped", [](Session& s) {
            if (!s.tapNode("btn_changeFurniture")) return false;
            s.frames(30);
            engine::GameObject* skinButton = nullptr;
            if (engine::GameObject* top = s.top())
                top->visit(false, [&](const engine::GameObject& o) {
                    if (o.name() == "btn_changeSkin" && !skinButton) skinButton = const_cast<engine::GameObject*>(&o);
                    return !skinButton;
                });
            if (!skinButton || !s.tapObject(*skinButton)) return false;
            s.frames(40);
            engine::GameObject* panel = s.top()->findDeep("changeSkinPanel");
            engine::GameObject* item = panel ? panel->findDeep("item2") : nullptr;
            if (!item || !s.tapObject(*item)) return false;
            s.frames(20);
            return true;
        }, closePanels, "changeSkinPanel");
        add("travel", save, true, "travel (2015)", tapping({"btn_travel"}));
        add("cube_shop", save, true, "cube shop (2023)", opener(zorv::ui_view_cubeShop));
        add("adventure_box", save, true, "travel box (2021)", [](Session&) {
            return AdventureBox::showView(C::ITEM_COIN, 5000, [](bool) {}) != nullptr;
        });
        add("adventure_event", save, true, "travel event (2022)", [](Session&) {
            const auto& cats = BaseData::m_catDatas;
            return cats.size() > 0 && AdventureEvent::showEvent(0, 0, cats.entry(0).second.m_travelName, [] {}) != nullptr;
        });
        add("watch_pic", save, true, "travel picture (2018)",
            [](Session&) { return WatchPicView::showMsg(1) != nullptr; });
    }
    // Dialog states that need a particular player.
    add("gift_code_long", SaveKind::MidGame, false, "gift code with a long code typed", [](Session& s) {
        return dialog(zorv::ui_view_activeCode) && (s.frames(30), typeInto(s, "inf_code", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    });
    add("gift_code_toast", SaveKind::MidGame, false, "gift code claimed with no code typed: its toast", [](Session& s) {
        if (!dialog(zorv::ui_view_activeCode)) return false;
        s.frames(45);
        return tapInTop(s, "btn_confirm");
    });
    v.back().settle = 40; // risen, not yet faded
    // A player with 120 diamonds: the greyed big-draw button's call that still comes.
    add("capsule_refused", SaveKind::MidGame, false, "capsule machine: a big draw the diamonds cannot pay, its toast",
        [](Session& s) {
            if (!dialog(zorv::ui_view_dialog_rewardPool)) return false;
            s.frames(45);
            engine::GameObject* o = s.view(zorv::ui_view_dialog_rewardPool);
            auto* machine = o ? o->getComponent<RewardPoolView>() : nullptr;
            if (!machine) return false;
            machine->keyTenHighBtn();
            return true;
        });
    v.back().settle = 40;
    add("gift_box", SaveKind::MidGame, false, "gift box on the board (1002)", [](Session&) {
        auto p = std::make_shared<uiParam>();
        p->PutIntValue("rackId", 0);
        return dialog(zorv::ui_view_dialog_rewardBox, p);
    });
    add("prize_list", SaveKind::MidGame, false, "capsule prize list (2020)", [](Session&) {
        auto p = std::make_shared<uiParam>();
        p->PutIntValue("type", 0);
        return dialog(zorv::ui_view_poolDes, p);
    });
    add("prize_list_special", SaveKind::LateGame, false, "capsule prize list, special pool (2020)", [](Session&) {
        auto p = std::make_shared<uiParam>();
        p->PutIntValue("type", 1);
        return dialog(zorv::ui_view_poolDes, p);
    });
    add("inset_story", SaveKind::LateGame, true, "illustrated story (2017)", [](Session& s) {
        for (const auto& [group, lines] : C::GameData::m_cinemaData)
            if (lines.size() > 0 && lines.entry(0).second.m_type == C::CinemaType::type_inset) {
                cinemaView::showCinema(group);
                s.frames(60);
                return s.topIs(zorv::ui_view_InsetView);
            }
        return false;
    });
    return v;
}

} // namespace

const std::vector<std::string>& docsScreens() {
    static const std::vector<std::string> main = {
        "en/new/story",        "en/mid/board",   "en/mid/rooms",   "en/mid/cat_shop",
        "en/mid/achievements", "en/late/board",  "en/late/travel", "ch/mid/board",
        "ch/mid/settings",     "ch/mid/handbook", "ch/late/rooms", "ch/late/capsule"};
    return main;
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = makeScreens();
    return all;
}

} // namespace gallery
