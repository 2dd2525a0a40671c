// The gallery's screens: every screen of the view table and the dialog states
// worth seeing, opened as the game opens them (a tap on what is drawn where
// a button leads there, else the game's own opener with the parameters its
// callers pass).
#include <memory>

#include "data/config/BaseData.h"
#include "data/config/ConfigTypes.h"
#include "data/config/GameData.h"
#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/TravelView.h"
#include "dialogs/UnlockMoreView.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/common/RunState.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "game/dialogs/ProgressNotices.h"
#include "game/flyfish/FlyCatView.h"
#include "shop/CatShopView.h"
#include "shop/DailySignView.h"
#include "shop/PurchaseService.h"
#include "shop/RewardPoolView.h"
#include "shop/RewardView.h"
#include "shop/turntableView.h"
#include "story/WatchPicView.h"
#include <filesystem>
#include <fstream>

#include "app/script_player.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"
#include "game/board/CatCompoundManager.h"
#include "game/flow/DamagedFilesScreen.h"
#include "tests/support/Gestures.h"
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

// The idle hint's four targets (the wheel, free gems, the draw, x2), each
// made the only one ready: the game's own idle timer then picks it.
void onlyReady(int target) {
    const engine::DateTime now = engine::Clock::now();
    if (target != 0) PlayerData::m_curRotateNum = zorv::Global::m_turntableNum; // the day's spins used
    if (target != 1) PlayerData::m_diamondAdsNum = zorv::Global::MAX_DIAMOND_ADSNUM;
    if (target != 2) PlayerData::m_lastRewardTime = now; // a draw a moment ago
    if (target != 3) PlayerData::setGoldProductTimes(2, 900); // double gold running
}

// Lets the game run untouched until its idle hint shows (at most 40 s).
bool idleUntilHint(Session& s) {
    for (int i = 0; i < 40 * 60 && !CatCompoundManager::handExist; i += 30) s.frames(30);
    return CatCompoundManager::handExist;
}

// Closes what stands over the screen with that id; false when it is not open.
bool uncover(Session& s, int viewId) {
    for (int guard = 0; guard < 8 && s.view(viewId) && !s.topIs(viewId); ++guard) {
        UIManager::DestoryView(UIManager::instance->views().back());
        s.frames(40);
    }
    return s.topIs(viewId);
}

// On the travel screen: goes on from place to place (the arrow a player
// taps) to the one whose journey reached a box, and taps that box.
bool tapReadyBox(Session& s) {
    engine::GameObject* top = s.top();
    auto* travel = top ? top->getComponentInChildren<TravelView>(true) : nullptr;
    for (int hop = 0; travel && hop < 4 && travel->m_curBoxIdx < 0; ++hop) {
        engine::GameObject* next = top->findDeep("btn_next");
        if (!next || !s.tapObject(*next)) return false;
        s.frames(30);
    }
    if (!travel || travel->m_curBoxIdx < 0) return false;
    engine::GameObject* box = top->findDeep("box_item" + std::to_string(travel->m_curBoxIdx));
    engine::GameObject* icon = box ? box->findDeep("img_icon") : nullptr;
    return icon && s.tapObject(*icon);
}

// A copy of the shipped assets (links to them) whose cat table was cut short,
// as a broken download leaves it; its folder.
std::filesystem::path damagedAssets(const std::filesystem::path& shipped, const std::filesystem::path& at) {
    namespace fs = std::filesystem;
    fs::remove_all(at);
    auto mirror = [](const fs::path& from, const fs::path& to, auto& self) -> void {
        fs::create_directories(to);
        for (const fs::directory_entry& e : fs::directory_iterator(from)) {
            const fs::path name = e.path().filename();
            if (e.is_directory() && (name == "xmlData" || from.filename() == "xmlData")) {
                self(e.path(), to / name, self);
            } else if (name == "cat.xml") {
                std::ifstream in(e.path(), std::ios::binary);
                const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                std::ofstream(to / name, std::ios::binary) << all.substr(0, all.size() / 2);
            } else {
                fs::create_symlink(fs::absolute(e.path()), to / name);
            }
        }
    };
    mirror(shipped, at, mirror);
    return at;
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
        Screen sc;
        sc.name = std::move(name);
        sc.save = save;
        sc.rooms = rooms;
        sc.caption = std::move(caption);
        sc.open = std::move(open);
        sc.panel = std::move(panel);
        sc.close = std::move(close);
        v.push_back(std::move(sc));
    };
    // A screen with a game of its own, booted from the save with `player`'s
    // changes, `away` seconds after it was written.
    auto alone = [&](std::string name, S save, bool rooms, std::string caption, std::function<bool(Session&)> open,
                     std::function<void()> player = {}, double away = 0) {
        add(std::move(name), save, rooms, std::move(caption), std::move(open));
        v.back().own = true;
        v.back().player = std::move(player);
        v.back().awaySeconds = away;
    };
    // The last screen added is seen from the hand-made save (GallerySaves.cpp):
    // the explorer's save does not hold its state, for the reason given,
    // which the contact sheet shows under it.
    auto handMade = [&](const std::string& why) {
        v.back().handMade = true;
        v.back().caption += " [hand-made save: " + why + "]";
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

    add("unlock_more", S::NewPlayer, false, "unlock notice (2013): the cat shop tapped before the fifth cat",
        [](Session& s) {
            // The story told to its end, the board of a player who has not got cat 5 yet.
            for (int i = 0; i < 80 && (s.topIs(zorv::ui_view_CinemaView) || s.topIs(zorv::ui_view_InsetView)); ++i) {
                s.tap({360, 640});
                s.frames(30);
            }
            return PlayerDataBase::CurOpenedCatId() < 4 && UnlockMoreView::showMsg(5) != nullptr;
        });
    alone("damaged_files", S::NewPlayer, false, "damaged-files screen: the cat table cut short", [](Session& s) {
        // A new start of the game over assets whose cat table a broken download cut.
        const std::string shipped = engine::Resources::root();
        const auto root = damagedAssets(shipped, std::filesystem::path(engine::Application::persistentDataPath()) /
                                                     ".." / "damaged_assets");
        engine::Resources::setRoot(root.string());
        zorv::Global::m_initRes = false;
        const bool loaded = engine::Engine::loadSceneNow("title");
        s.frames(30);
        engine::Resources::setRoot(shipped);
        const bool shown = DamagedFilesScreen::shown();
        DamagedFilesScreen::reset();
        return loaded && shown;
    });

    for (S save : {S::MidGame, S::LateGame}) {
        add("board", save, false, "main screen (2)", [](Session&) { return true; });
        const char* targets[] = {"lucky wheel", "free gems", "capsule draw", "double gold"};
        const char* names[] = {"idle_hint_wheel", "idle_hint_free_gems", "idle_hint_draw", "idle_hint_x2"};
        // The explorer's player had used up what some hints point at (the
        // day's spins, free gems, the draw's diamonds or its daily count)
        // when its app closed.
        const bool usedUp[2][4] = {{true, true, true, false}, {true, false, true, false}};
        for (int t = 0; t < 4; ++t) {
            alone(names[t], save, false, std::string("main screen left untouched: the idle hint on the ") + targets[t],
                  idleUntilHint, [t] { onlyReady(t); });
            if (usedUp[save == S::LateGame][t])
                handMade(std::string("the explorer's player had used up the ") + targets[t] + " when its app closed");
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
        if (save == S::LateGame) handMade("no journey collects a picture, so no play shows them unlocked");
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
        add("shop", save, false, "shop (1007): the diamond page the desktop shows first",
            [](Session& s) { return tapInTop(s, "gembg"); });
        add("shop_boosters", save, false, "shop (1007): boosters", [](Session& s) {
            if (!dialog(zorv::ui_view_dialog_shop)) return false;
            s.frames(45);
            return tapInTop(s, "btn_prop");
        });
        add("capsule", save, false, "capsule machine (1006)", opener(zorv::ui_view_dialog_rewardPool));
        add("wheel", save, false, "lucky wheel (2008)", opener(zorv::ui_view_ChouJiang));
        add("daily_sign", save, false, "daily sign-in (2006)", opener(zorv::ui_view_DailySign));
        add("daily_sign_claimed", save, false, "daily sign-in (2006), today's reward claimed", [](Session& s) {
            if (!dialog(zorv::ui_view_DailySign)) return false;
            s.frames(60);
            return tapInTop(s, "getRewardBtn");
        });
        handMade("the explorer's player claims the day's reward as soon as it is offered");
        add("cage_upgrade", save, false, "cage upgrade (1001)", opener(zorv::ui_view_dialog_CatCageUpgrade));
        add("level_up", save, false, "level up (2005)", opener(zorv::ui_view_AddLevel));
        add("new_cat", save, false, "new cat (3)", opener(zorv::ui_view_NewCateView));
        add("restyle", save, false, "shelf restyling (4)", opener(zorv::ui_view_ModifyView));
        alone("offline", save, false, "off-line earnings (1003): back after two and a half hours",
              [](Session& s) { return uncover(s, zorv::ui_view_dialog_offlineGold); }, {}, 9000);
        v.back().bootDialogs = true;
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
        // The room the next key piece opens: the bedroom a few hours in, the backyard late.
        const auto nextRoom = save == S::MidGame ? zorv::room_type::type_bedroom : zorv::room_type::type_backyard;
        add("unlock_room", save, false, "room unlocked (2014)", [nextRoom](Session&) {
            return UnlockRoomView::showMsg(nextRoom, [](zorv::room_type) {}) != nullptr;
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
        // Back an hour later: the journey under way reached its first box.
        auto toBox = [](Session& s) {
            if (!s.tapNode("btn_travel")) return false;
            s.frames(90);
            return tapReadyBox(s);
        };
        if (save == S::MidGame) {
            alone("travel_reward", save, true, "travel box (2021): back to a journey at its box", toBox, {}, 3600);
            v.back().settle = 150; // the box opens, then shows what it held
        } else {
            alone("travel_event", save, true, "travel event (2022): the first box of a new place", toBox, {}, 3600);
            handMade("the explorer's player had made the first journey from every place it had opened");
            alone("travel_reward", save, true, "travel box (2021): the cubes after the first box's event",
                  [toBox](Session& s) {
                      if (!toBox(s)) return false;
                      s.frames(60);
                      // The event's lines go on with a tap each, then the box opens.
                      for (int i = 0; i < 12 && s.topIs(zorv::ui_view_adventureEvent); ++i) {
                          s.tap({360, 900});
                          s.frames(45);
                      }
                      return s.topIs(zorv::ui_view_adventureBox);
                  },
                  {}, 3600);
            v.back().settle = 150;
        }
    }
    // Pictures: the late player's handbook, an unlocked one tapped.
    add("watch_pic", S::LateGame, false, "travel picture (2018): an unlocked picture tapped", [](Session& s) {
        auto p = std::make_shared<uiParam>();
        p->PutBoolValue("isFromDecoration", false);
        if (!dialog(zorv::ui_view_ArchiveView, p)) return false;
        s.frames(45);
        if (!tapInTop(s, "picBtn")) return false;
        s.frames(30);
        engine::GameObject* picture = nullptr;
        s.top()->visit(false, [&](const engine::GameObject& o) {
            if (o.name() == "img_icon" && o.activeInHierarchy() && !picture) picture = const_cast<engine::GameObject*>(&o);
            return !picture;
        });
        return picture && s.tapObject(*picture) && (s.frames(45), s.topIs(zorv::ui_view_watch_pic));
    });
    handMade("no journey collects a picture, so no play opens one");
    // The save cannot be written: the folder gone and a file in its place, found
    // when the game comes back from the background and saves.
    alone("save_failed", S::MidGame, false, "save-failure notice (2011): a file where the data folder was",
          [](Session& s) {
              namespace fs = std::filesystem;
              const fs::path folder = engine::Application::persistentDataPath();
              std::error_code ec;
              fs::rename(folder, fs::path(folder.string() + ".kept"), ec);
              std::ofstream(folder) << "not a folder";
              engine::Engine::appPause(true);
              s.frames(2);
              engine::Engine::appPause(false);
              s.frames(10);
              return engine::GameObject::findGlobal("WaringView(Clone)") != nullptr;
          });
    v.back().close = [](Session&) {
        namespace fs = std::filesystem;
        const fs::path folder = engine::Application::persistentDataPath();
        std::error_code ec;
        fs::remove(folder, ec);
        fs::rename(fs::path(folder.string() + ".kept"), folder, ec);
    };
    // The last screen added is seen while its toast stands, risen and not yet faded.
    auto toast = [&] {
        v.back().settle = 40;
        v.back().untilOpened = false;
    };
    // The refusals' toasts: each button is greyed or hidden while it would be
    // refused, so these come from the handler's own call, as a tap on the
    // button in the frame it changes does.
    auto refused = [&](std::string name, std::string caption, int viewId, std::function<void(Session&)> call) {
        add(std::move(name), S::MidGame, false, std::move(caption), [viewId, call](Session& s) {
            if (!dialog(viewId)) return false;
            s.frames(45);
            call(s);
            return true;
        });
        toast();
    };
    refused("cat_shop_free_refused", "cat shop: the free box asked for on its cool-down, its toast",
            zorv::ui_view_CatShopView, [](Session& s) {
                PlayerData::setFreeCageTime(engine::Clock::now());
                if (auto* shop = s.top()->getComponent<catShopView>()) shop->getFreeCat();
            });
    refused("wheel_refused", "lucky wheel: a spin with none left today, its toast", zorv::ui_view_ChouJiang,
            [](Session& s) {
                PlayerData::m_curRotateNum = zorv::Global::m_turntableNum;
                if (auto* wheel = s.top()->getComponent<turntableView>()) wheel->keyRotate();
            });
    refused("daily_sign_refused", "daily sign-in: today's reward asked for again, its toast", zorv::ui_view_DailySign,
            [](Session& s) {
                tapInTop(s, "getRewardBtn");
                s.frames(30);
                if (auto* sign = s.top()->getComponent<DailySignView>()) sign->getReward();
            });
    // Dialog states that need a particular player.
    add("gift_code_long", SaveKind::MidGame, false, "gift code with a long code typed", [](Session& s) {
        return dialog(zorv::ui_view_activeCode) && (s.frames(30), typeInto(s, "inf_code", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    });
    add("gift_code_toast", SaveKind::MidGame, false, "gift code claimed with no code typed: its toast", [](Session& s) {
        if (!dialog(zorv::ui_view_activeCode)) return false;
        s.frames(45);
        return tapInTop(s, "btn_confirm");
    });
    toast();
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
    toast();
    add("gift_box", SaveKind::MidGame, false, "gift box on the board tapped (1002)", [](Session& s) {
        s.tap(testsupport::Gestures::slotPoint(0));
        s.frames(30);
        return s.topIs(zorv::ui_view_dialog_rewardBox);
    });
    handMade("the explorer's player opens a gift box as it lands, so its save holds none in the first slot");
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
