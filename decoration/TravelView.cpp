// The travel dialog's places, chapters, start panel, cat list, confirmation
// and daily limit. The box row and its dialogs are in TravelViewBoxes.cpp.
#include "decoration/TravelView.h"

#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataBase.h"
#include "data/player/PlayerPrefs.h"
#include "decoration/TravelWidgets.h"
#include "dialogs/WaringView.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"

using namespace zorv::Common;
using namespace travelui;

namespace {

const char* const kTabDown = "ui/common/travelView/bg_travel_btn2";
const char* const kTabUp = "ui/common/travelView/bg_travel_btn1";
constexpr int kChapterTabs = 5;

// Null when the id has no row; each caller tests for that before reading the row.
const TravelPlaceData* placeRow(int id) { return GameData::m_travelPlaceDatas.find(id); }
// updateStartPanel passes the chosen cat's id straight in, -1 included, and takes a null row to
// mean that no cat is chosen.
const CatData* catRow(int id) { return BaseData::m_catDatas.find(id); }

// The whole percent chance of the third reward kind, in single precision as the place shows it.
int cubeChance(const TravelPlaceData& d) {
    float sum = 0;
    for (int w : d.m_rewardWeight) sum += static_cast<float>(w);
    // Guards both the read of the third weight and the division: a short list or a sum of zero
    // counts as no chance.
    if (d.m_rewardWeight.size() < 3 || sum <= 0) return 0;
    // The cast drops the fraction instead of rounding: weights 3, 2 and 1 sum to 6, a sixth is
    // 16.67 percent, and 16 is returned.
    return static_cast<int>(static_cast<float>(d.m_rewardWeight[2]) / sum * 100.0f);
}

// Takes null so that it can wrap a lookup directly; callers then need a single test for a missing
// object or a missing component.
engine::SkeletonGraphic* skeletonOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::SkeletonGraphic>() : nullptr;
}

} // namespace

// ---- Start and wiring ----

void TravelView::onStart() {
    BaseUI::onStart();
    m_curSelectRight = 0;
    // Must come before the two updates, which draw through the handles it fills.
    initPanenl();
    m_curPlaceId = 0;
    updateLeftPanel();
    updateRightPanel();
    // Connected after the first draw, so the handlers find the panel handles already filled.
    m_listening.push_back(
        zorv::BroadcastCenter::connect(GameData::BROADCAST_REFRESH_TRAVEL_TIME, this, &TravelView::handleUpdatePanel));
    m_listening.push_back(
        zorv::BroadcastCenter::connect(GameData::BROADCAST_EXCUTETEACH, this, &TravelView::excuteTeach));
    // The listener captures nothing and ignores its argument, so it reads no member of a dialog
    // that is going away.
    addExitListener([](BaseUI*) {
        // The decoration screen shows its guide once this dialog is gone.
        if (!PlayerData::isTeachCompleted(step_cubeShop) && zorv::Global::m_curTech == step_cubeShop) {
            zorv::DataBundle* b = zorv::DataBundle::getDefaultBundle();
            b->setValue("teachId", static_cast<int>(step_cubeShop));
            zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, b);
        }
    });
}

void TravelView::onDestroyed() {
    // Stopped before the base class tears down, so no box animation runs on for a closed dialog.
    // An entry may hold no live tween, hence the test.
    for (engine::Tween& t : seqBox)
        if (t.valid()) t.kill();
    BaseUI::onDestroyed();
}

void TravelView::initPanenl() {
    // The content root is found by position, as the first child three levels down. Placing another
    // object ahead of it at one of these levels in the layout would make every later lookup start
    // from the wrong place.
    engine::GameObject* screen = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* first = screen && screen->childCount() ? screen->child(0) : nullptr;
    m_root = engine::Handle<engine::GameObject>(first && first->childCount() ? first->child(0) : nullptr);
    engine::GameObject* r = m_root.get();
    if (!r) {
        engine::Log::error("TravelView: the dialog has no content root");
        return;
    }
    m_leftPanel = engine::Handle<engine::GameObject>(r->find("leftPanel"));
    m_rightScroll = engine::Handle<engine::GameObject>(r->find("rightPanel/Content"));
    m_startPanel = engine::Handle<engine::GameObject>(at(m_leftPanel.get(), "startPanel"));
    m_catListPanel = engine::Handle<engine::GameObject>(r->find("catListPanel"));
    m_tipsPanel = engine::Handle<engine::GameObject>(r->find("tipsPanel"));
    m_maskPanel = engine::Handle<engine::GameObject>(r->find("maskPanel"));
    m_rewardPanel = engine::Handle<engine::GameObject>(at(m_leftPanel.get(), "rewardPanel"));
    m_lockPanel = engine::Handle<engine::GameObject>(at(m_leftPanel.get(), "lockPanel"));

    registButtonEvent(r, "btn_close", [this] { keyExit(); });
    // The overlays start hidden whatever the layout says; updateLeftPanel then brings up the start
    // or the lock panel to suit the place.
    for (engine::GameObject* p : {m_startPanel.get(), m_catListPanel.get(), m_maskPanel.get(), m_rewardPanel.get(),
                                  m_lockPanel.get(), m_tipsPanel.get()})
        show(p, false);
    if (auto* img = at(r, "img_title") ? r->find("img_title")->getComponent<engine::Image>() : nullptr)
        img->setNativeSize();
    // A tab's position among its siblings is its chapter number, so the order in the layout
    // matters. The index is captured by value because the tap comes long after the loop has ended.
    if (engine::GameObject* tabs = m_rightScroll.get())
        for (std::size_t k = 0; k < tabs->childCount(); ++k)
            onClick(tabs->child(k), [this, k] { selectChapter(static_cast<int>(k)); });
    engine::GameObject* list = m_catListPanel.get();
    // Closing the list keeps an earlier choice. The room refresh goes out whether or not a cat was
    // chosen.
    onClick(at(list, "btn_close"), [this] {
        zorv::AudioManager::playAudio("click_normal");
        hideCatList();
        if (m_curSelectCatId >= 0) updateStartPanel();
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_ROOM);
    });
    // The page buttons pass a number that may be out of range; updateCatListPanel clamps it.
    onClick(at(list, "btn_left"), [this] {
        zorv::AudioManager::playAudio("click_normal");
        updateCatListPanel(m_catPage - 1);
    });
    onClick(at(list, "btn_right"), [this] {
        zorv::AudioManager::playAudio("click_normal");
        updateCatListPanel(m_catPage + 1);
    });
    engine::GameObject* left = m_leftPanel.get();
    onClick(at(left, "btn_last"), [this] { showPlace(m_curPlaceId - 1); });
    onClick(at(left, "btn_next"), [this] { showPlace(m_curPlaceId + 1); });
    engine::GameObject* start = m_startPanel.get();
    onClick(at(start, "btn_choose"), [this] { openCatList(); });
    onClick(at(start, "btn_start"), [this] { keyStart(); });
}

void TravelView::selectChapter(int k) {
    zorv::AudioManager::playAudio("click_normal");
    // Stored before the redraw, since updateRightPanel compares each tab with it.
    m_curSelectRight = k;
    updateLeftPanel();
    updateRightPanel();
}

void TravelView::showPlace(int id) {
    // Ids run from 0 to PLACE_ID_MAX inclusive and wrap at both ends: if the maximum were 4, going
    // on from 4 gives 0 and going back from 0 gives 4. The chosen cat is left alone, so it is
    // still chosen at the next place.
    m_curPlaceId = id < 0 ? PLACE_ID_MAX : id > PLACE_ID_MAX ? 0 : id;
    updateLeftPanel();
}

// ---- The left half ----

void TravelView::setRound() {
    // The same sum as the limit in keyStart, so the number shown matches the one enforced. With a
    // base of 3 and one added journey it is 4.
    const int allowed = zorv::Global::TRAVEL_TIMES_MAX + PlayerData::m_addTravelNum;
    setText(at(m_leftPanel.get(), "txt_round"),
            msg("key_adventure_round", {std::to_string(PlayerData::m_travelTimes), std::to_string(allowed)}));
}

void TravelView::updateLeftPanel() {
    engine::GameObject* left = m_leftPanel.get();
    const TravelPlaceData* d = placeRow(m_curPlaceId);
    if (!left || !d) {
        engine::Log::error("TravelView: no place " + std::to_string(m_curPlaceId) + " to show");
        return;
    }
    // Hidden first so that nothing of the previous place stays up; the branches below then show
    // either the start panel or the lock panel.
    show(m_rewardPanel.get(), false);
    show(m_startPanel.get(), false);
    show(m_lockPanel.get(), false);
    show(at(left, "btn_last"), true);
    show(at(left, "btn_next"), true);
    // A place with no player record is treated as locked: grey picture, progress 0 and the unlock
    // tip.
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(m_curPlaceId);
    const std::string need = std::to_string(d->m_needNum);
    if (s) {
        show(m_startPanel.get(), true);
        updateStartPanel();
        setSprite(at(left, "img_place"), d->m_imgName, false);
        setText(at(left, "txt_des2"), msg("key_adventure_progress", {std::to_string(s->m_round), need}));
    } else {
        show(m_lockPanel.get(), true);
        setSprite(at(left, "img_place"), d->m_imgName + "_gray", false);
        updateLockPanel();
        setText(at(left, "txt_des2"), msg("key_adventure_progress", {"0", need}));
    }
    // This full redraw passes true, while keyStart and handleUpdatePanel, which update the place
    // already on show, pass false.
    updateBoxPanel(true);
    setText(at(left, "txt_des1"), msg("key_adventure_start", {d->m_name}));
    setRound();
}

void TravelView::updateLockPanel() {
    // The tip names the place before this one, and place 0 has none.
    if (m_curPlaceId <= 0) return;
    const int q = m_curPlaceId - 1;
    const TravelPlaceData* prev = placeRow(q);
    if (!prev) return;
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(q);
    // Rounds still to go at the previous place: 10 needed and 4 made leaves 6. If that place has
    // no record either, the full 10 are shown.
    const int left = prev->m_needNum - (s ? s->m_round : 0);
    setText(at(m_lockPanel.get(), "txt_tip"), msg("key_adventure_unlock", {std::to_string(left), prev->m_name}));
}

void TravelView::updateRightPanel() {
    engine::GameObject* tabs = m_rightScroll.get();
    if (!tabs) return;
    for (std::size_t i = 0; i < tabs->childCount(); ++i) {
        const int k = static_cast<int>(i);
        engine::GameObject* tab = tabs->child(i);
        engine::Button* b = button(tab);
        // Cleared before the selected branch leaves the loop early, so a tab that has just been
        // chosen does not keep an old lock.
        show(at(tab, "img_lock"), false);
        const bool selected = k == m_curSelectRight;
        if (b) {
            engine::ColorBlock c = b->colors();
            c.pressed = engine::Color::white();
            b->setColors(c);
        }
        // The tab's own picture stands for its state: pressed look when chosen.
        setSprite(tab, selected ? kTabDown : kTabUp, false);
        // The pictures count from 1 while tabs count from 0: tab 0 uses bg_travel_1down when
        // chosen and bg_travel_1up otherwise.
        setSprite(at(tab, "img_text"), "ui/common/travelView/bg_travel_" + std::to_string(k + 1) +
                                            (selected ? "down" : "up"), false);
        if (selected) {
            // The chosen tab takes no taps, as choosing it again would just redraw the same thing.
            if (b) b->setInteractable(false);
            continue;
        }
        // onlyThree overrides the unlock state: while it is set, every tab but the chosen one is
        // shut and shows its lock.
        const bool open = PlayerData::isChapterUnlock(k);
        if (b) b->setInteractable(open && !onlyThree);
        show(at(tab, "img_lock"), !open || onlyThree);
    }
}

// Draws one of three states from the place's record: empty, waiting at a pause, or travelling. It
// returns quietly for a place without a record, so callers need not check for a locked place
// first.
void TravelView::updateStartPanel() {
    engine::GameObject* start = m_startPanel.get();
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(m_curPlaceId);
    const TravelPlaceData* d = placeRow(m_curPlaceId);
    if (!start || !s || !d) return;
    engine::GameObject* icon = at(start, "img_icon");
    engine::GameObject* spCat = at(start, "sp_cat");
    engine::SkeletonGraphic* bg = skeletonOf(at(start, "mask1/sp_bg"));
    // The order matters: the starting animation and loop are set first, initialize(true) then
    // applies them, and the freeze comes last. The scenery moves while a cat travels and stands
    // still otherwise.
    auto placeSkeleton = [bg, d](bool frozen) {
        if (!bg) return;
        bg->setStartingAnimation(d->m_spineName);
        bg->setStartingLoop(true);
        bg->initialize(true);
        bg->setFreeze(frozen);
    };
    if (s->isEmpty()) {
        const int chance = cubeChance(*d);
        const CatData* c = catRow(m_curSelectCatId);
        if (!c) {
            // With no cat chosen the icon is an empty circle that opens the cat list itself,
            // standing in for btn_choose, which is hidden in this state.
            setSprite(icon, "ui/common/travelView/bg_circle2", false);
            if (auto* rt = icon ? icon->getComponent<engine::RectTransform>() : nullptr) rt->setSizeDelta({120, 120});
            setInteractable(icon, true);
            onClick(icon, [this] { openCatList(); });
            setText(at(start, "txt_name"), msg("key_adventure_team", {GameData::getMsgByKey("key_cat")}));
            const std::string p = std::to_string(chance);
            // The three values are the total, the place's part and the cat's part. Without a cat
            // the total equals the place's part.
            setText(at(start, "txt_rate"), msg("key_adventure_rate", {p, p, "0"}));
        } else {
            setSprite(icon, c->m_icon, true);
            // Once a cat is chosen, btn_choose takes over from the icon as the way to change it.
            setInteractable(icon, false);
            setText(at(start, "txt_name"), msg("key_adventure_team", {c->m_travelName}));
            // The cat's part of the chance shown is its id.
            setText(at(start, "txt_rate"), msg("key_adventure_rate", {std::to_string(chance + c->m_id),
                                                                       std::to_string(chance), std::to_string(c->m_id)}));
        }
        show(at(start, "btn_choose"), c != nullptr);
        show(spCat, false);
        show(at(start, "btn_start"), c != nullptr);
        placeSkeleton(true);
    } else {
        show(at(start, "btn_choose"), false);
        show(at(start, "btn_start"), false);
        show(spCat, true);
        // From here on the cat comes from the place's record, not from m_curSelectCatId, which may
        // hold a choice meant for another place.
        const CatData* c = catRow(s->m_catId);
        if (c) {
            setSprite(icon, c->m_icon, true);
            setText(at(start, "txt_name"), msg("key_adventure_team", {c->m_travelName}));
        }
        engine::SkeletonGraphic* cat = skeletonOf(spCat);
        const bool waiting = s->isPause();
        if (cat) {
            // Set before the test for a walk below, which looks the animation up in this data.
            if (const std::string* name = GameData::m_catSpineData.find(s->m_catId)) cat->setSkeletonData(*name);
            // A cat skeleton without a walk keeps to its idle loop.
            const auto& data = cat->skeletonData();
            const bool canMove = data && data->findAnimation("move");
            cat->setStartingAnimation(waiting || !canMove ? "standby" : "move");
            cat->setStartingLoop(true);
            cat->initialize(true);
            // Works on the skeleton itself, so it has to follow initialize.
            zorv::Global::flushCatShiping(cat->skeleton(), s->m_catId);
        }
        if (waiting) {
            setText(at(start, "txt_rate"), msg("key_adventure_state2", {d->m_name}));
            placeSkeleton(true);
            // During a pause the cat is the button that opens the box.
            setInteractable(spCat, true);
            onClick(spCat, [this] { openBox(); });
        } else {
            setText(at(start, "txt_rate"), msg("key_adventure_state1", {d->m_name}));
            placeSkeleton(false);
            // Turning the cat off is what stops the taps; a handler set during an earlier pause is
            // not removed here.
            setInteractable(spCat, false);
        }
    }
    // Repeated here because keyStart and addTravelNum redraw this panel without the rest of the
    // left half.
    setRound();
}

// ---- Starting a journey and the daily limit ----

void TravelView::keyStart() {
    zorv::AudioManager::playAudio("click_normal");
    const int c = m_curSelectCatId;
    if (c < 0) return;
    const int times = PlayerData::m_travelTimes;
    if (times >= zorv::Global::TRAVEL_TIMES_MAX + zorv::Global::TRAVEL_AD_ADD_MAX) {
        auto* canvas = m_Canvas ? m_Canvas->gameObject().getComponent<engine::RectTransform>() : nullptr;
        ShowToast(canvas, GameData::getMsgByKey("key_adventure_max"), engine::Color::black(), "ui/common/shopView/bg4",
                  20, false);
        return;
    }
    if (times < zorv::Global::TRAVEL_TIMES_MAX + PlayerData::m_addTravelNum) {
        PlayerData::startTravel(m_curPlaceId, c);
        // The outcome is read back from the place's record: the journey counts as started if the
        // record holds this cat and is marked as travelling.
        const PlayerTravelPlace* s = PlayerData::getPlaceDataById(m_curPlaceId);
        if (!s || s->m_catId != c || !s->m_isTraveling) {
            // Refused (the cat already travels, the place is busy): the choice stays for another try.
            updateStartPanel();
            return;
        }
        // The choice is used up; left in place, it would turn up as the chosen cat at the next
        // empty place.
        m_curSelectCatId = -1;
        updateStartPanel();
        updateBoxPanel(false);
        return;
    }
    // The dialog closed while the video played, the journey earned still counts.
    zorv::AdsScript::VideoComplete done(zorv::videoResultFor(
        engine::Handle<TravelView>(this),
        [](TravelView& v, bool ok, const std::string& platform) { v.addTravelNum(ok, platform); },
        [](bool ok) {
            // The same ceiling and saving as in addTravelNum, without the redraw because there is
            // no dialog left. Keep the two in step.
            if (ok && PlayerData::m_addTravelNum < zorv::Global::TRAVEL_AD_ADD_MAX) {
                PlayerData::m_addTravelNum += 1;
                engine::Prefs::setInt(PlayerPrefs::kAddTravelNum, PlayerData::m_addTravelNum);
                engine::Prefs::save();
            }
        }));
    // A watched video adds to the allowance and does not send the cat off. The choice is kept, so
    // the player can tap start again.
    WatchAdCallbackView::showView(GameData::getMsgByKey("key_adventure_add"), std::move(done));
}

void TravelView::addTravelNum(bool isSuccess, const std::string& /*platform*/) {
    if (isSuccess) {
        // Checked again when the result arrives, so the saved number cannot pass the ceiling. At
        // the ceiling nothing is saved or redrawn.
        if (PlayerData::m_addTravelNum < zorv::Global::TRAVEL_AD_ADD_MAX) {
            PlayerData::m_addTravelNum += 1;
            engine::Prefs::setInt(PlayerPrefs::kAddTravelNum, PlayerData::m_addTravelNum);
            engine::Prefs::save();
            // Also refreshes the journey counter, through setRound.
            updateStartPanel();
        }
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    // Reached after success and failure alike, so the finished video's callback is dropped in both
    // cases.
    zorv::AdsScript::mVideoCallback = nullptr;
}

// ---- The cat list ----

void TravelView::openCatList() {
    zorv::AudioManager::playAudio("click_normal");
    show(m_catListPanel.get(), true);
    show(m_maskPanel.get(), true);
    // The list opens on the first page, whichever page was last viewed.
    updateCatListPanel(0);
}

void TravelView::hideCatList() {
    show(m_catListPanel.get(), false);
    show(m_maskPanel.get(), false);
}

// Makes the bare object for a cell's cat. The index is unused, since updateCatListPanel sets the
// skeleton data itself.
engine::GameObject* TravelView::createCatUiPre(int /*catIdx*/) {
    engine::GameObject* o = nullptr;
    // Looked up before instantiating, so a missing prefab leads to the plain object below.
    if (!engine::Resources::resolve("Prefab/uiCatItem/catIcon", {".xml"}).empty())
        o = engine::Resources::instantiate("Prefab/uiCatItem/catIcon");
    if (!o) o = engine::GameObject::create("catspine");
    // updateCatListPanel looks for this name to reuse the object; under another name each redraw
    // would add one more cat to the cell.
    o->setName("catspine");
    // Ray casts are off so that taps reach the cell behind the cat.
    if (!o->getComponent<engine::SkeletonGraphic>()) o->addComponent<engine::SkeletonGraphic>()->setRaycastTarget(false);
    // Placed by the feet: the art grows up from the point the cell puts it at.
    if (auto* rt = o->getComponent<engine::RectTransform>()) rt->setPivot({0.5f, 0});
    return o;
}

void TravelView::updateCatListPanel(int curPage) {
    engine::GameObject* list = m_catListPanel.get();
    engine::GameObject* cells = at(list, "selectPanel");
    if (!cells) return;
    // Used as the highest id on offer, inclusive: the loop below hides ids above it.
    const int n = PlayerDataBase::CurOpenedCatId();
    // Pages count from 0 and the division gives the last one. With 6 cells a page and a highest id
    // of 13, the last page is 2; asking for 3 gives 2 and asking for -1 gives 0.
    curPage = std::max(0, std::min(curPage, n / PAGE_CAT_NUM));
    m_catPage = curPage;
    for (int c = curPage * PAGE_CAT_NUM; c < curPage * PAGE_CAT_NUM + PAGE_CAT_NUM; ++c) {
        // An id's cell is its remainder, so with 6 to a page id 13 uses cell 1. If the layout has
        // fewer cells than a page holds, the ids beyond them are skipped.
        engine::GameObject* cell = c % PAGE_CAT_NUM < static_cast<int>(cells->childCount())
                                       ? cells->child(static_cast<std::size_t>(c % PAGE_CAT_NUM))
                                       : nullptr;
        if (!cell) continue;
        const CatData* cat = catRow(c);
        if (c > n || !cat) {
            // Cells are shared by all pages, so one left over on the last page must be hidden or
            // it would show a cat of the page before.
            show(cell, false);
            continue;
        }
        show(cell, true);
        engine::GameObject* name = at(cell, "txt_name");
        show(name, true);
        setText(name, cat->m_travelName);
        // An empty name means the cat is in no room. A cat in a room can still be tapped;
        // chooseCat then asks for confirmation.
        const std::string furName = PlayerData::checkCurCatIsInAllRoom(c);
        show(at(cell, "img_indoor"), !furName.empty());
        const bool away = PlayerData::checkCurCatIsInTravel(c);
        show(at(cell, "img_travel"), away);
        setInteractable(cell, !away);
        setSprite(at(cell, "img_namebg"), "ui/common/archiveView/bg01", false);
        show(at(cell, "img_namebg/suo"), false);
        engine::GameObject* icon = at(cell, "img_icon");
        if (icon) {
            // The icon's own picture is made transparent instead of hiding the object, which has
            // to stay active as the parent of the animated cat.
            if (auto* g = icon->getComponent<engine::Image>()) g->setColor(engine::Color{1, 1, 1, 0});
            engine::GameObject* spine = icon->find("catspine");
            if (!spine) {
                spine = createCatUiPre(c);
                spine->setParent(icon, false);
            }
            if (auto* sk = skeletonOf(spine)) {
                if (const std::string* data = GameData::m_catSpineData.find(c)) sk->setSkeletonData(*data);
                sk->setStartingLoop(true);
                sk->setStartingAnimation("standby");
                sk->initialize(true);
                sk->setNativeSize();
                auto* rt = icon->getComponent<engine::RectTransform>();
                const float h = rt ? rt->rect().height : 0;
                // Half the height down is the bottom edge of an icon with a centred pivot: -100
                // for a height of 200. The cat's pivot is at its feet, so it stands on that edge.
                spine->transform().setLocalPosition({0, -h / 2, 0});
                spine->transform().setLocalScale({0.65f, 0.65f, 1});
                zorv::Global::hideCatShiping(sk->skeleton(), c);
            }
        }
        // Set again on each redraw, because the same cell stands for a different cat on another
        // page.
        onClick(cell, [this, c] { chooseCat(c); });
    }
    show(at(list, "btn_left"), curPage > 0);
    // The same division as the clamp above, so the button disappears exactly on the last page.
    show(at(list, "btn_right"), curPage < n / PAGE_CAT_NUM);
}

void TravelView::chooseCat(int c) {
    zorv::AudioManager::playAudio("click_normal");
    const CatData* cat = catRow(c);
    const TravelPlaceData* d = placeRow(m_curPlaceId);
    // A cat on a journey is not offered: its cell is disabled, and a stray tap is refused here too.
    if (!cat || PlayerData::checkCurCatIsInTravel(c)) return;
    const std::string furName = PlayerData::checkCurCatIsInAllRoom(c);
    // The choice is not stored yet: it waits for the player's answer, while the list stays open
    // behind the question.
    if (!furName.empty()) {
        openTipsPanel(cat->m_name, d ? d->m_name.str() : std::string(), furName);
        engine::GameObject* tips = m_tipsPanel.get();
        // Wired anew for each question, because the handler carries the id of the cat being asked
        // about.
        onClick(at(tips, "btn_yes"), [this, c] {
            // Has to be in place before closeTipsPanel, whose closing animation picks it up when
            // it ends.
            mTipsPanelExitCallback = [this, c] {
                m_curSelectCatId = c;
                updateStartPanel();
            };
            closeTipsPanel(true);
        });
        onClick(at(tips, "btn_no"), [this] {
            mTipsPanelExitCallback = [this] {
                // Declining also drops a cat chosen earlier, so the start panel goes back to the
                // empty circle.
                m_curSelectCatId = -1;
                updateStartPanel();
            };
            closeTipsPanel(false);
        });
        return;
    }
    // A cat in no room needs no question: it is chosen at once and the list closes.
    m_curSelectCatId = c;
    updateStartPanel();
    hideCatList();
}

void TravelView::openTipsPanel(const std::string& catName, const std::string& placeName, const std::string& furName) {
    engine::GameObject* tips = m_tipsPanel.get();
    if (!tips) return;
    std::string place = GameData::getMsgByKey("key_dispatch_place");
    replaceAll(place, "#TripPlace#", placeName);
    // The text holds a backslash followed by the letter n; this turns the pair into a real line
    // break.
    replaceAll(place, "\\n", "\n");
    std::string where = GameData::getMsgByKey("key_cat_where");
    replaceAll(where, "#Furniture#", furName);
    setText(at(tips, "txt_des"), GameData::getMsgByKey("key_dispatch_tips") + format(TIPS_FOAMAT, {catName}) + place +
                                     where);
    // Shrunk to nothing before it is shown, so it does not flash at full size ahead of the opening
    // animation.
    tips->transform().setLocalScale({0, 0, 0});
    show(tips, true);
    show(m_maskPanel.get(), true);
    engine::Tween::scale(tips->transform(), 1.0f, 0.5f).setEase(engine::Ease::OutBack);
}

void TravelView::closeTipsPanel(bool isyes) {
    engine::GameObject* tips = m_tipsPanel.get();
    if (!tips) return;
    // A second tap while it closes must not run the choice twice.
    engine::Tween::killTweensOf(tips->transform());
    // The panel may be caught half open or half closed, so closing starts again from full size.
    tips->transform().setLocalScale({1, 1, 1});
    // The dialog may be destroyed within the 0.3 seconds this takes, so the end of the animation
    // goes through a handle and stops if the dialog is gone.
    engine::Handle<TravelView> self(this);
    engine::Tween::scale(tips->transform(), 0.0f, 0.3f)
        .setEase(engine::Ease::InBack)
        .onComplete([self, isyes] {
            TravelView* v = self.get();
            if (!v) return;
            show(v->m_tipsPanel.get(), false);
            // Taken out and cleared before it runs, so a callback that stores a new one does not
            // have it wiped afterwards.
            tipsPanelExit done = std::move(v->mTipsPanelExitCallback);
            v->mTipsPanelExitCallback = nullptr;
            if (done) done();
            // After a yes the list and its mask go too. After a no both stay, so that another cat
            // can be picked.
            if (isyes) v->hideCatList();
        });
}

// ---- Bus, tutorial and exit ----

void TravelView::handleUpdatePanel(const std::string& /*key*/, zorv::DataBundle* bundle) {
    // A locked place shows neither a journey nor its progress, so there is nothing to refresh.
    if (!PlayerData::getPlaceDataById(m_curPlaceId)) return;
    // The start panel restarts its skeletons when redrawn, so it is rebuilt just for events
    // flagged as a pause; the boxes are updated each time.
    if (bundle && bundle->getValue<bool>("pause", false)) updateStartPanel();
    updateBoxPanel(false);
}

void TravelView::excuteTeach(const std::string& /*key*/, zorv::DataBundle* bundle) {
    const int id = bundle ? bundle->getValue<int>("teachId", -1) : -1;
    // The range is checked before the number is cast to a step. A missing bundle or key gives -1
    // and ends here as well.
    if (id < 0 || id >= step_max || PlayerData::isTeachCompleted(static_cast<teach_Idx>(id))) return;
    // Recorded before the panel is built, because the exit listener set in onStart compares this
    // value when the dialog closes.
    zorv::Global::m_curTech = static_cast<teach_Idx>(id);
    engine::GameObject* canvasObj = gameObject().find("Canvas");
    if (!canvasObj) return;
    // The panel is built once and reused by later steps until keyExit destroys it.
    if (!mTeachPanel) {
        engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", canvasObj);
        if (!panel) return;
        panel->transform().setLocalPosition({0, 0, 0});
        panel->transform().setLocalScale({1, 1, 1});
        mTeachPanel = engine::Handle<engine::GameObject>(panel);
    }
    // The guide points at the close button whichever step was asked for.
    m_teachTargetObj = engine::Handle<engine::GameObject>(at(m_root.get(), "btn_close"));
    if (auto* guide = mTeachPanel->getComponent<zorv::UI::GuidView>())
        guide->setTargetObject(m_teachTargetObj.get(), canvasObj->getComponent<engine::RectTransform>(), false);
}

void TravelView::keyExit() {
    // The guide panel goes first, and its handle is emptied so that nothing reaches for it during
    // the exit.
    if (engine::GameObject* panel = mTeachPanel.get()) engine::GameObject::destroy(panel);
    mTeachPanel = {};
    zorv::AudioManager::playAudio("click_normal");
    // Kept last: no member should be touched once the dialog has been handed over for destruction.
    zorv::UI::UIManager::DestoryView(this);
}
