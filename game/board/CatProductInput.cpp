// The board's pointer input: press, drag and drop of cats, opening cages.
#include <string>

#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "data/player/PlayerCatRack.h"
#include "data/player/PlayerDataBase.h"
#include "engine/camera.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_player.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/uiParam.h"
#include "game/board/BoardActions.h"
#include "game/board/CatInRackLogic.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/board/RackEditData.h"

using engine::Input;
using engine::TouchPhase;

namespace {

constexpr int kGiftBoxView = 1002;

// Without a player the level is 0, which leaves slots with a higher unlock level locked.
int playerLevel() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    return player ? player->GetPlayerLevel() : 0;
}

engine::Vec3 worldAt(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

RackItemLogic* itemOf(engine::GameObject* content) {
    return content ? content->getComponent<RackItemLogic>() : nullptr;
}

} // namespace

// A ray of zero length tests the single point under the pointer. Stages of locked slots are
// switched off by flushRack, so the active check keeps them from being picked.
engine::GameObject* CatProductLogic::stageAtScreen(engine::Vec2 screen) const {
    const engine::Vec3 w = worldAt(screen);
    for (const engine::RaycastHit2D& hit : engine::Physics2D::raycastAll({w.x, w.y}, {0, 0})) {
        if (!hit.collider) continue;
        engine::GameObject& o = hit.collider->gameObject();
        if (o.compareTag("stage") && o.activeInHierarchy()) return &o;
    }
    return nullptr;
}

// On mobile the question is asked for the first finger's id, and with no finger down the answer is
// no.
bool CatProductLogic::IsTouchedUI() const {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    if (Input::isMobile()) {
        if (Input::touchCount() == 0) return false;
        return es->isPointerOverGameObject(Input::getTouch(0).fingerId);
    }
    return es->isPointerOverGameObject();
}

void CatProductLogic::onUpdate(float /*dt*/) {
    const bool mobile = Input::isMobile();
    // UI over the board swallows the pointer. A drag survives while the pointer is held there,
    // with its copy standing still, and a release over UI ends it without a drop.
    if (IsTouchedUI()) {
        const bool released = mobile ? Input::touchCount() == 1 && Input::getTouch(0).phase == TouchPhase::Ended
                                     : Input::getMouseButtonUp(0);
        if (released && !m_isInModify && isDragging()) endDrag();
        return;
    }
    if (mobile) {
        if (Input::touchCount() != 1) {
            // A second finger stops the gesture: the drag ends without a drop.
            if (Input::touchCount() > 1 && isDragging()) endDrag();
            return;
        }
        const engine::Touch t = Input::getTouch(0);
        switch (t.phase) {
        case TouchPhase::Began: touchBegan(t.position); break;
        case TouchPhase::Moved: touchMoved(t.position); break;
        case TouchPhase::Ended: touchEnded(t.position); break;
        case TouchPhase::Canceled:
            if (isDragging()) endDrag();
            break;
        default: break;
        }
        return;
    }
    const engine::Vec2 m = Input::mousePosition();
    // The order matters: in the frame of the press the button also counts as held, and the first
    // branch keeps that frame from being handled as a move.
    if (Input::getMouseButtonDown(0)) touchBegan(m);
    else if (Input::getMouseButton(0)) touchMoved(m);
    else if (Input::getMouseButtonUp(0)) touchEnded(m);
}

void CatProductLogic::touchBegan(engine::Vec2 screen) {
    engine::GameObject* stage = stageAtScreen(screen);
    if (!stage) return;
    // Remembered so that, in modify mode, touchMoved does not select the pressed stage a second
    // time.
    m_lastTouchObj = engine::Handle<engine::GameObject>(stage);
    ItemSelected(stage);
}

void CatProductLogic::touchMoved(engine::Vec2 screen) {
    if (m_isInModify) {
        engine::GameObject* stage = stageAtScreen(screen);
        // Sweeping across the board selects a stage on entering it. Gaps between stages keep the
        // last one, so returning to it from a gap does not select it again.
        if (stage && stage != m_lastTouchObj.get()) {
            ItemSelected(stage);
            m_lastTouchObj = engine::Handle<engine::GameObject>(stage);
        }
        return;
    }
    if (!isDragging()) return;
    if (engine::GameObject* copy = m_touMovedObj.get()) {
        engine::Vec3 w = worldAt(screen);
        // The depth is fixed at -9, whatever depth the screen conversion yields.
        copy->transform().setPosition({w.x, w.y, -9});
    }
}

void CatProductLogic::touchEnded(engine::Vec2 screen) {
    if (m_isInModify || !isDragging()) return;
    endDrag(stageAtScreen(screen), true);
}

// Ends a drag with or without a drop. The lights, the dimming and the copy are undone first, since
// a drop can empty the source slot and a redraw then destroys its content. The selection is reset
// last because excuteSelectedEnd still reads the dragged object and its cat id.
void CatProductLogic::endDrag(engine::GameObject* dropOn, bool drop) {
    disCanMergeCat();
    if (RackItemLogic* item = itemOf(m_curSelectedCatObj.get())) item->stopDrag();
    if (engine::GameObject* copy = m_touMovedObj.get()) engine::GameObject::destroy(copy);
    m_touMovedObj.reset();
    if (drop && dropOn) excuteSelectedEnd(dropOn);
    m_curSelectedCatObj.reset();
    m_curSelectedCatId = -1;
}

// A pause cancels the drag, as its release may not be reported to the game.
void CatProductLogic::onAppPause(bool isPaused) {
    if (!isPaused) flushRack(playerLevel());
    else if (isDragging()) endDrag();
}

// An occupied stage is resolved through its content. An empty one has no content, so the slot id
// that flushRack stored in RackEditData is used.
PlayerCatRack* CatProductLogic::slotOfStage(engine::GameObject* stage) {
    if (!stage) return nullptr;
    if (RackItemLogic* item = itemOf(stage->find("content")))
        return PlayerDataBase::getCatRackDataById(item->m_playerRackIdx);
    auto* red = stage->getComponent<RackEditData>();
    return red ? PlayerDataBase::getCatRackDataById(red->m_pckIdx) : nullptr;
}

// Outside modify mode the slot's state decides: a gift opens its dialog, an empty slot does
// nothing, an opened cat starts a drag and a closed cage is opened. The gift test comes first, so
// a gift is handled whatever cat id its slot holds.
void CatProductLogic::ItemSelected(engine::GameObject* obj) {
    if (!obj) return;
    if (m_isInModify) {
        zorv::AudioManager::playAudio("click_normal");
        setectItemInModify(obj);
        return;
    }
    // A press while an earlier drag is still known (a lost release) ends that drag first.
    if (isDragging()) endDrag();
    engine::GameObject* content = obj->find("content");
    RackItemLogic* item = itemOf(content);
    if (!item) return;
    PlayerCatRack* pcr = PlayerDataBase::getCatRackDataById(item->m_playerRackIdx);
    if (!pcr) return;
    if (pcr->m_isGift) {
        auto param = std::make_shared<zorv::UI::uiParam>();
        param->PutIntValue("rackId", pcr->ID());
        zorv::UI::UIManager::LoadDialg(kGiftBoxView, param);
        return;
    }
    if (pcr->m_catId < 0) return;
    if (pcr->m_Opened) {
        m_curSelectedCatObj = engine::Handle<engine::GameObject>(content);
        const CatData* cat = BaseData::m_catDatas.find(pcr->m_catId);
        const std::string path = cat && !cat->m_spinePrefab.empty() ? cat->m_spinePrefab : "Prefab/cat/cat";
        if (engine::GameObject* copy = engine::Resources::instantiate(path)) {
            copy->setName("dragCat");
            copy->transform().setPosition(content->transform().position());
            // The copy has no parent, so the world scale becomes its local scale. Under a stage
            // scaled to 0.8 the content's own local scale is 1, and using that would make the copy
            // too large.
            copy->transform().setLocalScale(content->transform().lossyScale());
            engine::SkeletonPlayer* from = engine::SkeletonPlayer::of(*content);
            engine::SkeletonPlayer* to = engine::SkeletonPlayer::of(*copy);
            if (from && to) {
                to->copyStateFrom(*from);
                // The copy is drawn at full alpha, while startDrag dims the cat left in the slot.
                to->skeleton().setAlpha(1);
            }
            m_touMovedObj = engine::Handle<engine::GameObject>(copy);
        }
        item->startDrag();
        // Must be set before showCanMergeCat, which compares slots against it.
        m_curSelectedCatId = pcr->m_catId;
        showCanMergeCat();
        static const char* const kMeows[] = {"cat_01", "cat_02", "cat_03"};
        zorv::AudioManager::playAudio(kMeows[engine::Random::range(0, 3)]);
        return;
    }
    // When the cage does not open, nothing else happens. Otherwise just this stage is redrawn, not
    // the whole board, and listeners get the slot id.
    if (!boardactions::openCage(pcr)) return;
    zorv::AudioManager::playAudio("click_open");
    flushRackStage(obj, *pcr);
    if (m_onCageOpened) m_onCageOpened->invoke(pcr->ID());
    if (engine::GameObject* select = obj->find("select")) showOpenBoxEft(select->transform().position());
}

// One effect object serves all cages: it is moved to the opened one and has to be active before
// its particles play.
void CatProductLogic::showOpenBoxEft(engine::Vec3 pos) {
    engine::GameObject* eft = m_particelObj.get();
    if (!eft) return;
    eft->setActive(true);
    eft->transform().setPosition(pos);
    for (engine::ParticleSystem* ps : gameObject().getComponentsInChildren<engine::ParticleSystem>(true)) ps->play();
}

// Lights the stages where the dragged cat could merge: unlocked, opened, no gift and the same cat
// id. Slots are stored row by row, so with 4 columns row 2, column 1 is index 9.
void CatProductLogic::showCanMergeCat() {
    const int rows = GameBaseConfig::m_maxRowNum, cols = GameBaseConfig::m_maxColumnNum;
    const int level = playerLevel();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(cols * i + j);
            if (!slot || level < slot->m_unLocakLevel || !slot->m_Opened || slot->m_isGift ||
                slot->m_catId != m_curSelectedCatId)
                continue;
            engine::GameObject* stage = stageAt(i, j);
            // The dragged cat's own slot passes the tests above, so it is told apart by its
            // content object.
            if (!stage || stage->find("content") == m_curSelectedCatObj.get()) continue;
            if (engine::GameObject* light = stage->find("light")) light->setActive(true);
        }
}

// Switches off the lights of the whole grid without testing slots, so it needs no record of which
// ones were lit.
void CatProductLogic::disCanMergeCat() {
    const int rows = GameBaseConfig::m_maxRowNum, cols = GameBaseConfig::m_maxColumnNum;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (engine::GameObject* stage = stageAt(i, j))
                if (engine::GameObject* light = stage->find("light")) light->setActive(false);
}

// Hands the drop to the manager. An equal opened cat goes to CheckCompound, even at the highest
// level, where no merge follows; anything else, including an empty slot, goes to changeData, which
// checks the unlock levels.
void CatProductLogic::excuteSelectedEnd(engine::GameObject* endTouchObj) {
    if (!endTouchObj) return;
    RackItemLogic* dragged = itemOf(m_curSelectedCatObj.get());
    PlayerCatRack* cur = dragged ? PlayerDataBase::getCatRackDataById(dragged->m_playerRackIdx) : nullptr;
    ICatCompoundManager* manager = ICatCompoundManager::Instance();
    if (!cur || !manager) return;
    engine::GameObject* content = endTouchObj->find("content");
    if (content && content == m_curSelectedCatObj.get()) return; // dropped where it came from
    PlayerCatRack* tar = slotOfStage(endTouchObj);
    if (!tar) return;
    if (content && tar->m_catId == m_curSelectedCatId && tar->m_Opened && !tar->m_isGift) {
        zorv::AudioManager::playAudio("cat_hechen");
        manager->CheckCompound(cur, tar);
    } else {
        manager->changeData(cur, tar);
    }
}
