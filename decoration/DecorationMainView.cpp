/*
 * Runs the decoration screen and joins its helper panels together. onStart finds the nodes, wires
 * the buttons, opens the living room and only then starts listening for broadcasts, which refresh
 * the room, the love figures, the travel warning and the tutorial. The room, buy panel, skins and
 * cat list do their own work; the screen opens and closes panels over one shared mask and passes
 * the helpers callbacks for what concerns the whole screen. m_curSelectType, the room shown, is
 * set in openRoom and decides what the other methods act on.
 */
#include "decoration/DecorationMainView.h"

#include <charconv>

#include "data/config/DecorationData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas_point.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/TextFit.h"
#include "game/flow/GameManager.h"
#include "game/flyfish/flyFish.h"
#include "game/hud/GameUIAttention.h"
#include "game/hud/effectManager.h"

using engine::Tween;
using zorv::AdsScript;
using zorv::AudioManager;
using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::MobileMethd;
using zorv::Common::DecorationData;
using zorv::room_type;
using zorv::Common::GameData;
using zorv::UI::UIManager;

namespace {

// The room buttons of the switcher, in room order.
constexpr const char* kRoomButtons[] = {"btn_living", "btn_bedroom", "btn_study", "btn_garret", "btn_backyard"};

} // namespace

// A redraw replaces a button's handler, so one tap runs its action once.
using zorv::UI::onClick;
using zorv::UI::setText;
using zorv::UI::show;

// ---- Small helpers ----

engine::GameObject* DecorationMainView::node(std::string_view path) const {
    // Null until onStart has found the root, and for a path that does not exist; callers pass the
    // result on to helpers or test it first.
    engine::GameObject* root = m_viewRoot.get();
    return root ? root->find(path) : nullptr;
}


// ---- Start and destroy ----

void DecorationMainView::onStart() {
    BaseUI::onStart();
    // The background root: first child of the first child of the screen's first child.
    engine::GameObject* screen = &gameObject();
    engine::GameObject* bg = nullptr;
    if (screen->childCount() > 0 && screen->child(0)->childCount() > 0 && screen->child(0)->child(0)->childCount() > 0)
        bg = screen->child(0)->child(0)->child(0);
    if (!bg) {
        engine::Log::error("DecorationMainView: the screen has no background root");
        return;
    }
    m_viewRoot = engine::Handle<engine::GameObject>(bg);
    m_bg = m_viewRoot;
    auto handle = [this](std::string_view path) { return engine::Handle<engine::GameObject>(node(path)); };
    auto button = [this](std::string_view path) {
        engine::GameObject* o = node(path);
        return engine::Handle<engine::Button>(o ? o->getComponent<engine::Button>() : nullptr);
    };
    m_roomParent = handle("roomParent");
    m_roomBg = handle("roomParent/roomBg");
    m_maskPanel = handle("maskPanel");
    m_topPanel = handle("topPanel");
    m_bottomPanel = handle("bottomPanel");
    m_changeRoomBtn = button("bottomPanel/btn_changeRoom");
    m_changeFurnitureBtn = button("bottomPanel/btn_changeFurniture");
    m_travelBtn = button("bottomPanel/btn_travel");
    m_handbookBtn = button("bottomPanel/btn_handbook");
    m_changeFuncBtn = button("bottomPanel/btn_changeFunc");
    m_drawLuckyBtn = button("bottomPanel/btn_drawLucky");
    m_changeRoomPanel = handle("changeRoomPanel");
    m_skins.attach(bg);
    // Has to run before initTeachDic, which reads the cat list's panel and cells from m_catList.
    m_catList.attach(bg);
    m_buyPanel = handle("buyPanel");
    // Without these four nodes the start stops here. The switcher, buy and cat list panels are not
    // required, since the code that opens or fills them returns early when they are null.
    if (!m_roomBg || !m_maskPanel || !m_topPanel || !m_bottomPanel) {
        engine::Log::error("DecorationMainView: the screen lacks its rooms or bars");
        return;
    }
    wireButtons();
    m_attention.startAll(m_topPanel.get(), m_bottomPanel.get());
    startCurtain();
    // Sets m_curSelectType and draws the first room; it needs m_roomBg, found above.
    openRoom(room_type::type_livingRoom);
    initTeachDic();

    // The listeners come after initTeachDic and before the loop below, whose broadcast would
    // otherwise not reach this screen's excuteTeach.
    m_listening.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_ADDLOVE, this, &DecorationMainView::handleLoveUpdate));
    m_listening.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_EXCUTETEACH, this, &DecorationMainView::excuteTeach));
    m_listening.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_ADVENTURE_BOX, this, &DecorationMainView::handleBox));
    m_listening.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_REFRESH_ROOM, this, &DecorationMainView::updateRoom));

    using zorv::Common::teach_Idx;
    // Starts at most one tutorial step, the first unfinished of the two: with the cat seated but
    // no furniture bought, the buying step is sent. The break keeps both from starting at once.
    for (teach_Idx step : {zorv::Common::step_putCat, zorv::Common::step_buyFurniture}) {
        if (PlayerData::isTeachCompleted(step)) continue;
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", static_cast<int>(step));
        BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
        break;
    }
    const auto& rooms = PlayerData::PlayerDecorationsDic();
    auto living = rooms.find(room_type::type_livingRoom);
    if (!PlayerData::isTeachCompleted(zorv::Common::step_travel) && living != rooms.end() &&
        living->second.size() >= 3)
        cinemaView::showCinema(14);

    // The broadcast only reports later changes, so the warning's first state is set by hand.
    handleBox();
    // The fish flies over the room and the bars but under the screen's own
    // panels (room switcher, cat list, skins, purchase) and their dimming.
    if (flyFish* fish = flyFish::addFlyFishBtn(screen, zorv::Common::ITEM_NONE))
        if (engine::GameObject* mask = node("maskPanel")) {
            // The parent comes first, because a sibling index counts within the current parent.
            // Taking the mask's index puts the fish just beneath the mask.
            fish->gameObject().setParent(mask->parent(), false);
            fish->gameObject().setSiblingIndex(mask->siblingIndex());
        }
    refreshExchangeBtn();
}

void DecorationMainView::onDestroyed() {
    BaseUI::onDestroyed();
}

// Opens the screen from black: the mask is shown opaque, fades out over one second, then is hidden
// and given back its own colour. openPanelAnim dims with this same mask and changes only its
// alpha, so without that last step later panels would dim in the curtain's black.
void DecorationMainView::startCurtain() {
    engine::GameObject* mask = m_maskPanel.get();
    engine::Image* image = zorv::UI::widget<engine::Image>(mask);
    if (!image) return;
    const engine::Color remembered = image->color();
    image->setColor(engine::Color{0, 0, 0, 1});
    mask->setActive(true);
    engine::Handle<engine::Image> img(image);
    engine::Handle<engine::GameObject> maskHandle(mask);
    // The handles let the fade finish harmlessly if the mask has been destroyed meanwhile.
    engine::WidgetTween::fade(*image, 0, 1).onComplete([img, maskHandle, remembered] {
        if (maskHandle) maskHandle->setActive(false);
        if (img) img->setColor(remembered);
    });
}

// Wires the bars and the panels' close buttons once, at start. Panels are read through self at the
// time of the tap, so the lambdas do not keep node pointers of their own.
void DecorationMainView::wireButtons() {
    engine::Handle<DecorationMainView> self(this);
    // Every action checks the screen is still there: a tween may outlive it.
    auto act = [self](void (DecorationMainView::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    auto clickNormal = zorv::UI::withClickSound;
    engine::GameObject* bottom = m_bottomPanel.get();
    engine::GameObject* top = m_topPanel.get();
    onClick(node("bottomPanel/btn_changeRoom"), clickNormal([self] {
                if (!self) return;
                self->openPanelAnim(self->m_changeRoomPanel.get(), self->node("bottomPanel/btn_changeRoom"), type_scale);
                self->updateChangeRoomPanel();
            }));
    onClick(node("bottomPanel/btn_changeFurniture"), clickNormal(act(&DecorationMainView::keyChangeFurniture)));
    // Opens the list only if the room has furniture to seat cats on; -1 lets initCatListPanel pick
    // the first owned piece.
    registButtonEvent(bottom, "btn_catselect", clickNormal([self] {
                          if (!self || !self->canOpenCatListPanel()) return;
                          self->initCatListPanel(-1);
                          self->openPanelAnim(self->m_catList.m_catListPanel.get(), nullptr, type_rTol);
                      }));
    onClick(node("bottomPanel/btn_travel"), clickNormal(act(&DecorationMainView::keyTravel)));
    onClick(node("bottomPanel/btn_handbook"), clickNormal([] {
                auto param = std::make_shared<zorv::UI::uiParam>();
                param->PutBoolValue("isFromDecoration", true);
                UIManager::LoadDialg(zorv::ui_view_ArchiveView, param);
            }));
    onClick(node("bottomPanel/btn_changeFunc"), clickNormal([] {
                if (GameManager* gm = GameManager::s_Instance()) gm->changeGame(zorv::Game_Mode_Compound, nullptr);
                UIManager::loadView(zorv::ui_view_GameUI, nullptr);
            }));
    onClick(node("bottomPanel/btn_drawLucky"), clickNormal([] { UIManager::LoadDialg(1006); }));
    onClick(node("topPanel/gembg"), clickNormal([] { UIManager::LoadDialg(1007); }));
    registButtonEvent(top, "btn_Diamondshop", clickNormal([] { UIManager::LoadDialg(1007); }));
    registButtonEvent(top, "btn_wheel", clickNormal([] { UIManager::LoadDialg(2008); }));
    registButtonEvent(top, "btn_ads_diamond", clickNormal(act(&DecorationMainView::keyLoveAds)));
    // Not wrapped in clickNormal, because keyExchangeShop plays the click itself; wrapping it
    // would play the sound twice.
    registButtonEvent(top, "btn_exchange", act(&DecorationMainView::keyExchangeShop));

    onClick(node("changeRoomPanel/btn_close"), clickNormal([self] {
                if (self) self->closePanelAnim(self->m_changeRoomPanel.get(), type_scale);
            }));
    onClick(node("changeSkinPanel/btn_close"), clickNormal([self] {
                if (self) self->m_skins.close();
            }));
    // Leaves the mode keyChangeFurniture entered, and redraws the room whose buttons that method
    // had switched.
    onClick(node("changeSkinTipsPanel/btn_close"), clickNormal([self] {
                if (!self) return;
                self->m_skins.showTips(false);
                self->updateRoom();
            }));
    // The seats chosen in the list were written straight to the player's record; this redraw
    // brings them into the room.
    onClick(node("catListPanel/btn_close"), clickNormal([self] {
                if (!self) return;
                self->closePanelAnim(self->m_catList.m_catListPanel.get(), type_rTol);
                self->updateRoom();
                self->executeTeach();
            }));
    onClick(node("buyPanel/btn_close"), clickNormal([self] {
                if (self) self->closePanelAnim(self->m_buyPanel.get(), type_scale);
            }));
}

// ---- Top bar ----

void DecorationMainView::updateTopPanel() {
    // Redraws level, experience, love and gems from PlayerData, so it has to run after the data
    // has changed.
    if (!m_viewRoot) return;
    const int level = PlayerData::Level();
    const double exp = PlayerData::Exp();
    const double next = PlayerData::nextLevelExp(level);
    // Levels count from 0 in the data and from 1 on screen: level 0 reads "1".
    setText(node("topPanel/expbg/txt_level"), std::to_string(level + 1));
    setText(node("topPanel/expbg/txt_pecent"), GameBaseConfig::experienceText(exp, next));
    engine::GameObject* bar = node("topPanel/expbg/exp_progress");
    // With 30 experience out of 120 needed the bar stands at 0.25.
    if (auto* slider = bar ? bar->getComponent<engine::Slider>() : nullptr)
        // At the last level the next level needs nothing: a full bar, not a division by zero.
        slider->setValue(next > 0 ? static_cast<float>(exp) / static_cast<float>(next) : 1.f);
    // Replaces the figures written above with "MAX". The fitting step below runs last so that it
    // measures the text finally shown.
    if (next == 0) {
        if (engine::Image* icon = zorv::UI::widget<engine::Image>(node("topPanel/expbg/expicon")))
            icon->setSprite(engine::Resources::loadSprite("ui/common/star_01"));
        setText(node("topPanel/expbg/txt_pecent"), "MAX");
    }
    // Late levels have twelve-digit figures: one line, scaled down to fit the bar.
    if (engine::GameObject* t = node("topPanel/expbg/txt_pecent"))
        if (auto* text = t->getComponent<engine::Text>()) zorv::UI::fitTextToWidth(*text);
    setText(node("topPanel/coinbg/txt_num"), GameBaseConfig::getNumberWithUnit(PlayerData::Love()));
    setText(node("topPanel/gembg/txt_num"), GameBaseConfig::getNumberWithUnit(PlayerData::Diamond()));
}

// Shows the exchange button only once its tutorial step is completed. This screen's onStart calls
// it after everything else is set up.
void DecorationMainView::refreshExchangeBtn() {
    show(m_topPanel ? m_topPanel->findDeep("btn_exchange") : nullptr,
         PlayerData::isTeachCompleted(zorv::Common::step_cubeShop));
}

void DecorationMainView::keyExchangeShop() {
    executeTeach();
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(2023);
}

// ---- Rooms ----

void DecorationMainView::openRoom(room_type type) {
    // Shows the one child of the room background whose index equals the room's number and hides
    // the others, so the children must stand in room_type order.
    engine::GameObject* rooms = m_roomBg.get();
    if (!rooms) return;
    for (std::size_t i = 0; i < rooms->childCount(); ++i) {
        if (static_cast<int>(i) == static_cast<int>(type)) {
            rooms->child(i)->setActive(true);
            // Set before updateRoom, so that the redraw works on the new room and not the one
            // being left. A type without a child leaves it unchanged.
            m_curSelectType = type;
            updateRoom();
        } else {
            rooms->child(i)->setActive(false);
        }
    }
    // Only the living room and the bedroom have a picture of their own on the
    // room background; the other rooms draw their own backdrop over it.
    const char* picture = type == room_type::type_livingRoom ? "ui/common/decorationView/room_kt/room_kt"
                          : type == room_type::type_bedroom  ? "ui/common/decorationView/room_ws/room_ws"
                                                             : nullptr;
    // For the other rooms the background keeps the picture it had.
    if (picture)
        if (engine::Image* image = zorv::UI::widget<engine::Image>(rooms)) image->setSprite(engine::Resources::loadSprite(picture));
}

// Refreshes the room switcher from the player's rooms: lock, colour, handler and the mark on the
// current room. It runs each time the switcher is opened.
void DecorationMainView::updateChangeRoomPanel() {
    engine::GameObject* panel = m_changeRoomPanel.get();
    if (!panel) return;
    const auto& rooms = PlayerData::PlayerDecorationsDic();
    engine::Handle<DecorationMainView> self(this);
    // r indexes both the enum and kRoomButtons, which has five names, so a new room needs its
    // button name added in the same position.
    for (int r = 0; r < static_cast<int>(room_type::type_max); ++r) {
        engine::GameObject* btn = panel->find(kRoomButtons[r]);
        if (!btn) continue;
        const room_type room = static_cast<room_type>(r);
        // A room counts as unlocked as soon as it has an entry, even one without pieces.
        const bool unlocked = rooms.contains(room);
        show(btn->find("img_lock"), !unlocked);
        // The bedroom, study and garret buttons are greyed while locked.
        if (unlocked && r >= 1 && r <= 3)
            if (engine::Image* image = zorv::UI::widget<engine::Image>(btn)) image->setColor(engine::Color{1, 1, 1, 1});
        if (auto* b = btn->getComponent<engine::Button>()) b->setInteractable(unlocked);
        onClick(btn, [self, room] {
            if (!self) return;
            AudioManager::playAudio("click_normal");
            // A locked room is not interactable; a stray call must not open it either.
            if (!PlayerData::PlayerDecorationsDic().contains(room)) return;
            self->openRoom(room);
            self->closePanelAnim(self->m_changeRoomPanel.get(), type_scale);
        });
        if (room != room_type::type_garret) show(btn->find("selected"), room == m_curSelectType);
    }
}

// True if the current room holds at least one owned piece that its config row marks as furniture.
// Owned pieces of other kinds, or without a row, do not count, matching the tabs initCatListPanel
// makes.
bool DecorationMainView::canOpenCatListPanel() const {
    const auto& rooms = PlayerData::PlayerDecorationsDic();
    auto it = rooms.find(m_curSelectType);
    if (it == rooms.end()) return false;
    for (const PlayerDecoration& pd : it->second)
        if (const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id); row && row->m_isFurniture)
            return true;
    return false;
}

// Enters skin-changing mode: each slot shows its skin button, the tips appear and the buttons for
// seating cats are hidden. Closing the tips ends it.
void DecorationMainView::keyChangeFurniture() {
    engine::GameObject* room = m_room.curRoom();
    engine::GameObject* slots = room ? room->find("slotPos") : nullptr;
    if (slots)
        for (std::size_t i = 0; i < slots->childCount(); ++i)
            show(slots->child(i)->find("btn_changeSkin"), true);
    m_skins.showTips(true);
    hideAllPutCatBtn();
}

// Travel needs three pieces in all, counted over every room: two in the living room and one in the
// bedroom are enough.
void DecorationMainView::keyTravel() {
    std::size_t owned = 0;
    for (const auto& [room, pieces] : PlayerData::PlayerDecorationsDic()) owned += pieces.size();
    if (owned < 3) {
        WaringView::showMsgByKey("key_travel_locked");
        return;
    }
    // Comes after the check, so a refused tap does not move the tutorial on.
    executeTeach();
    UIManager::LoadDialg(zorv::ui_view_travel);
}

// Ignores its arguments and asks PlayerData, which is why onStart can call it directly as well as
// through the broadcast.
void DecorationMainView::handleBox(const std::string&, zorv::DataBundle*) {
    show(node("bottomPanel/btn_travel/img_warning"), PlayerData::checkCanGetRewardBox());
}

// ---- Panels ----

void DecorationMainView::openPanelAnim(engine::GameObject* panel, engine::GameObject* from, Panel_Anim type) {
    // Shows a panel with the dimming mask. type_scale grows it from a quarter of its size at the
    // tapped button to the centre; type_rTol slides it in sideways. A missing panel or mask means
    // nothing opens.
    engine::GameObject* mask = m_maskPanel.get();
    if (!panel || !mask) return;
    engine::Transform& t = panel->transform();
    if (type == type_scale) {
        t.setLocalScale({0.25f, 0.25f, 1});
        engine::GameObject* screen = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
        auto* canvasRect = screen ? screen->getComponent<engine::RectTransform>() : nullptr;
        if (from && canvasRect) {
            // The button's place is turned into the screen's own coordinates and kept in
            // m_curAnimPos, so closePanelAnim can shrink the panel back to it. Without a button
            // the last position is used again.
            const engine::Vec2 p = engine::worldToRectCentre(*canvasRect, nullptr, from->transform().position());
            m_curAnimPos = {p.x, p.y, 0};
        }
        t.setLocalPosition(m_curAnimPos);
        panel->setActive(true);
        mask->setActive(true);
        Tween::localMove(t, {0, 0, 0}, 0.5f).setEase(engine::Ease::OutBack);
        Tween::scale(t, 1, 0.5f);
    } else if (type == type_rTol) {
        // On a screen 1080 wide the panel starts at x = -540 and slides to 0.
        t.setLocalPosition({-static_cast<float>(engine::Application::screenWidth()) / 2, 0, 0});
        panel->setActive(true);
        mask->setActive(true);
        Tween::localMoveX(t, 0, 0.5f).setEase(engine::Ease::OutBack);
    }
    // Only the alpha is reset before fading to 0.8, so the mask keeps its own colour and each
    // opening dims from clear.
    if (engine::Image* image = zorv::UI::widget<engine::Image>(mask)) {
        engine::Color c = image->color();
        c.a = 0;
        image->setColor(c);
        engine::WidgetTween::fade(*image, 0.8f, 0.5f);
    }
}

// Plays the closing half of openPanelAnim; type must be the one the panel was opened with. Panel
// and mask stay active until the movement ends, when hide switches off both.
void DecorationMainView::closePanelAnim(engine::GameObject* panel, Panel_Anim type) {
    if (!panel) return;
    engine::Transform& t = panel->transform();
    engine::Handle<engine::GameObject> p(panel);
    engine::Handle<engine::GameObject> mask = m_maskPanel;
    auto hide = [p, mask] {
        if (p) p->setActive(false);
        if (mask) mask->setActive(false);
    };
    if (type == type_rTol) {
        // Moves a whole screen width to the left of where the panel stands: from x = 0 to -1080 on
        // a screen 1080 wide. The mask does not fade here and goes when the slide ends.
        Tween::localMoveX(t, t.localPosition().x - static_cast<float>(engine::Application::screenWidth()), 0.5f)
            .setEase(engine::Ease::InBack)
            .onComplete(hide);
    } else if (type == type_scale) {
        t.setLocalScale({1, 1, 1});
        if (engine::Image* image = zorv::UI::widget<engine::Image>(mask.get())) engine::WidgetTween::fade(*image, 0, 0.5f);
        Tween::scale(t, {0.1f, 0.1f, 1}, 0.3f);
        // This move carries hide, so the mask disappears with the panel after 0.3 seconds, though
        // its own fade is set to 0.5. The next opening sets the alpha anew.
        Tween::localMove(t, m_curAnimPos, 0.3f).setEase(engine::Ease::InBack).onComplete(hide);
    }
}

// ---- Floating love ----

void DecorationMainView::handleLoveUpdate(const std::string&, zorv::DataBundle* bundle) {
    // Serves two kinds of broadcast: without a bundle it only refreshes the top bar, with one it
    // floats the love earned by a single seat above that seat.
    if (!bundle) {
        updateTopPanel();
        return;
    }
    const int room = bundle->getValue<int>("room_type", 0);
    const int sortIndex = bundle->getValue<int>("sortIndex", 0);
    const double addlove = bundle->getValue<double>("addlove", 0.0);
    const PlayerDecoration* pd = bundle->getValue<PlayerDecoration*>("PlayerDecoration", nullptr);
    // Seats in rooms not on display have nothing to draw on, so their earnings are skipped here.
    if (room != static_cast<int>(m_curSelectType) || !pd) return;
    const DecorationData* row = GameData::m_decorationDatas.find(pd->m_id);
    engine::GameObject* roomNode = m_room.curRoom();
    if (!row || !roomNode || !roomNode->find(row->m_objName)) return;
    // sortIndex counts from 0 and the nodes from 1: the first seat of a piece named "sofa" is
    // "slotPos/sofa/slot1".
    engine::GameObject* seat =
        roomNode->find("slotPos/" + row->m_objName + "/slot" + std::to_string(sortIndex + 1));
    engine::GameObject* figure = seat ? seat->find("lifeAnim") : nullptr;
    if (!figure) return;
    figure->setActive(true);
    // The same node is used for each payment, so its position and the heart's alpha, which the
    // last run left at 100 and 0, are set back first.
    figure->transform().setLocalPosition({0, -50, 0});
    engine::Image* life = zorv::UI::widget<engine::Image>(figure->find("img_life"));
    if (life) life->setColor(engine::Color{1, 1, 1, 1});
    if (engine::GameObject* textObj = figure->find("Text")) {
        if (auto* text = textObj->getComponent<engine::Text>()) {
            text->setColor(engine::Color{1, 0, 0, 1});
            text->setText("+" + GameBaseConfig::getNumberWithUnit(addlove));
            text->setFontSize(20);
        }
        if (auto* rt = textObj->getComponent<engine::RectTransform>())
            rt->setSizeDelta({rt->sizeDelta().x, 30});
    }
    engine::Sequence seq;
    seq.setTarget(figure->transform());
    seq.append(Tween::localMoveY(figure->transform(), 100, 0.5f));
    // Appended, not joined: the figure rises from -50 to 100 in half a second, then the heart
    // fades for another half.
    if (life) seq.append(engine::WidgetTween::fade(*life, 0, 0.5f));
    seq.setEase(engine::Ease::Linear);
    engine::Handle<engine::GameObject> f(figure);
    seq.onComplete([f] {
        if (f) f->setActive(false);
    });
}

// ---- Love advert ----

void DecorationMainView::keyLoveAds() {
    // Checked on the tap, before the video is requested; the count itself goes up only when the
    // reward is paid.
    if (PlayerData::m_loveAdsNum >= Global::MAX_LOVE_ADSNUM) {
        WaringView::showMsgByKey("key_fiveLimite");
        return;
    }
    // The screen closed while the video played, the reward still counts.
    zorv::requestVideoFor(
        engine::Handle<DecorationMainView>(this),
        [](DecorationMainView& view, bool ok, const std::string& paltom) { view.loveAdsCallback(ok, paltom); },
        &payLoveAdvert);
    // Counts the request, whether or not the video is watched to its end.
    MobileMethd::onEvent("ads_love", "param,1");
    updateTopPanel();
}

// Pays the advert's reward without touching the screen, so it works as the fallback when the
// screen has closed. Love and the day's count change together and are saved at once; a failed
// video changes neither and only shows a notice.
void payLoveAdvert(bool issuccess) {
    if (issuccess) {
        PlayerData::setLove(PlayerData::Love() + DecorationMainView::LOVE_ADS_REWARD);
        PlayerData::m_loveAdsNum += 1;
        PlayerData::saveToFile();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    // Cleared after success and failure alike, so no callback is left from a finished advert.
    AdsScript::mVideoCallback = nullptr;
}

// Pays through the same function as the fallback, then adds what needs a screen. The top bar is
// redrawn after paying, or it would show the old amount.
void DecorationMainView::loveAdsCallback(bool issuccess, const std::string&) {
    payLoveAdvert(issuccess);
    if (!issuccess) return;
    updateTopPanel();
    showAddLove();
}

void DecorationMainView::showAddLove() {
    engine::GameObject* eft = engine::Resources::instantiate("Prefab/Item/effectItem", &gameObject());
    // The love is already paid and saved by now, so a missing prefab costs only the effect.
    if (!eft) return;
    eft->transform().setLocalPosition({0, 0, 0});
    eft->transform().setLocalScale({1, 1, 1});
    if (auto* burst = eft->getComponent<effectManager>()) {
        burst->m_tar = engine::Handle<engine::GameObject>(node("topPanel/coinbg"));
        burst->m_type = effect_love;
    }
}

// ---- The panels' hooks ----

DecorationRoom::Actions DecorationMainView::roomActions() {
    // The lambdas hold a plain this, so whatever keeps these hooks must not outlive the screen.
    DecorationRoom::Actions actions;
    actions.updateTopPanel = [this] { updateTopPanel(); };
    // The panel is filled before it opens, so it never shows the piece offered last; from is the
    // tapped object it grows out of.
    actions.buy = [this](int furId, engine::GameObject* from) {
        updateBuyPanel(furId);
        executeTeach();
        openPanelAnim(m_buyPanel.get(), from, type_scale);
    };
    actions.changeSkin = [this](int furId, engine::GameObject* piece) { m_skins.open(furId, piece); };
    actions.seatCats = [this](int furId) {
        initCatListPanel(furId);
        openPanelAnim(m_catList.m_catListPanel.get(), nullptr, type_rTol);
    };
    return actions;
}

// What the buy panel asks of the screen around a purchase: it calls close before paying, redraw
// after a success, and openRoom only if the piece unlocked a room.
DecorationBuyPanel::Actions DecorationMainView::buyActions() {
    DecorationBuyPanel::Actions actions;
    actions.close = [this] { closePanelAnim(m_buyPanel.get(), type_scale); };
    actions.openRoom = [this](room_type room) { openRoom(room); };
    actions.redraw = [this] {
        updateRoom();
        executeTeach();
    };
    // While the guide is up the buy panel does not send its fish broadcast after a purchase.
    actions.guideShown = [this] { return static_cast<bool>(m_teach.mTeachPanel); };
    return actions;
}

// The unused parameters let the same method serve as a broadcast listener and as a plain call.
void DecorationMainView::updateRoom(const std::string&, zorv::DataBundle*) { m_room.updateRoom(); }

engine::Task DecorationMainView::delayTopLightAnim(float time, engine::Handle<engine::GameObject> bar) {
    return GameUIAttention::delayTopLightAnim(time, std::move(bar));
}

// Collects the nodes the tutorial attaches to. It must follow the node lookups in onStart, since
// it copies the pointers as they are at that moment.
void DecorationMainView::initTeachDic() {
    engine::GameObject* rooms = m_roomBg.get();
    DecorationTeach::Parents parents;
    // Child 0 of the room background is the living room, by the same order openRoom relies on.
    parents.living = rooms && rooms->childCount() > 0 ? rooms->child(0) : nullptr;
    parents.catCells = m_catList.m_selectPanel.get();
    parents.catList = m_catList.m_catListPanel.get();
    parents.buyPanel = m_buyPanel.get();
    parents.bottomPanel = m_bottomPanel.get();
    parents.topPanel = m_topPanel.get();
    m_teach.initTeachDic(parents);
}

void DecorationMainView::excuteTeach(const std::string&, zorv::DataBundle* bundle) {
    // A broadcast without a bundle or without "teachId" passes -1, in place of a step number.
    m_teach.excuteTeach(bundle ? bundle->getValue<int>("teachId", -1) : -1);
}
