// Nothing is saved here: the choice goes out with the next save.
#include "decoration/DecorationSkinPanel.h"

#include <algorithm>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/DecorationData.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationRoom.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/widgets/CustomText.h"

using zorv::AudioManager;
using zorv::Common::GameData;

namespace {

// Colour channels run from 0 to 1, hence the division of the 0 to 255 values.
constexpr engine::Color kTipTextColour{112.f / 255, 51.f / 255, 32.f / 255, 1};
// Skins from the cube shop; every other skin comes from the capsule machine.
constexpr int kCubeShopSkinFirst = 78, kCubeShopSkinLast = 82;
// Space kept between the tip and the plate's side.
constexpr float kTipMargin = 16;


// The tip: its image and the text of its first child.
struct Tip {
    // Either pointer can stay null when the node lacks that part, so users of a Tip check them one
    // by one.
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

Tip tipOf(engine::GameObject* tip) {
    Tip t;
    t.image = zorv::UI::widget<engine::Image>(tip);
    if (tip && tip->childCount() > 0) t.text = tip->child(0)->getComponent<engine::Text>();
    return t;
}

// Replaces the whole colour, not just the alpha, so the caller has to pass the widget's proper
// base colour.
void setAlpha(engine::Graphic* g, engine::Color base, float a) {
    if (!g) return;
    base.a = a;
    g->setColor(base);
}

void makeTransparent(const Tip& t) {
    setAlpha(t.image, engine::Color{1, 1, 1, 1}, 0);
    setAlpha(t.text, kTipTextColour, 0);
}

// The normal colour goes on the image itself, the pressed one into the button's colour block. That
// block is copied, changed and written back, which keeps its other states as they were.
void setButtonTint(engine::GameObject* o, engine::Color normal, engine::Color pressed) {
    if (engine::Image* img = zorv::UI::widget<engine::Image>(o)) img->setColor(normal);
    if (engine::Button* b = zorv::UI::button(o)) {
        engine::ColorBlock c = b->colors();
        c.pressed = pressed;
        b->setColors(c);
    }
}

} // namespace

// Has to run before the other methods, which work on these handles. The tip lies inside the skin
// panel, so hiding the panel hides the tip with it.
void DecorationSkinPanel::attach(engine::GameObject* viewRoot) {
    m_changeSkinPanel = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "changeSkinPanel"));
    m_changeSkinTipsPanel = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "changeSkinTipsPanel"));
    m_skinFromTipPanel = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "changeSkinPanel/tips"));
}

// Panel and banner take turns: opening one hides the other, and close swaps them back. Leaving the
// skin mode altogether also takes showTips(false), since close brings the banner up.
void DecorationSkinPanel::open(int furId, engine::GameObject* piece) {
    zorv::UI::show(m_changeSkinPanel.get(), true);
    zorv::UI::show(m_changeSkinTipsPanel.get(), false);
    updateChangeSkinPanel(furId, piece);
}

void DecorationSkinPanel::close() {
    zorv::UI::show(m_changeSkinPanel.get(), false);
    zorv::UI::show(m_changeSkinTipsPanel.get(), true);
}

void DecorationSkinPanel::showTips(bool on) { zorv::UI::show(m_changeSkinTipsPanel.get(), on); }

// Fills the fixed items item1 to item4 from the piece's skin list, item k taking entry k - 1.
// Skins past the fourth are not shown. Owned skins get a handler that wears them, locked ones a
// handler that shows the tip.
void DecorationSkinPanel::updateChangeSkinPanel(int furId, engine::GameObject* piece) {
    engine::GameObject* panel = m_changeSkinPanel.get();
    if (!panel) return;
    makeTransparent(tipOf(m_skinFromTipPanel.get()));
    const zorv::Common::DecorationData* row = GameData::m_decorationDatas.find(furId);
    // An unknown piece does not end the call. The loop still runs with a count of 0 and hides the
    // items, so the skins of the piece shown before do not linger.
    if (!row) engine::Log::warning("DecorationMainView: no skins for unknown piece " + std::to_string(furId));
    engine::GameObject* layout = panel->find("layout");
    const engine::Handle<engine::Component> live(&m_screen);
    engine::Handle<engine::GameObject> pieceHandle(piece);
    for (int k = 1; k <= SKIN_NUM; ++k) {
        engine::GameObject* item = layout ? layout->find("item" + std::to_string(k)) : nullptr;
        if (!item) continue;
        item->setActive(true);
        const auto count = row ? static_cast<int>(row->m_skinIds.size()) : 0;
        // With two skins, items 3 and 4 are switched off here. This check also keeps a null row
        // from being dereferenced below, as its count is 0.
        if (k > count) {
            item->setActive(false);
            continue;
        }
        const int s = row->m_skinIds[static_cast<std::size_t>(k - 1)];
        const zorv::Common::DecorationSkilData* skin = GameData::m_decorationSkinDatas.find(s);
        if (!skin) {
            // A table naming a skin that does not exist: nothing to show or wear.
            engine::Log::warning("DecorationMainView: piece " + std::to_string(furId) + " lists unknown skin " +
                                 std::to_string(s));
            item->setActive(false);
            continue;
        }
        if (engine::Image* img = zorv::UI::widget<engine::Image>(item)) {
            img->setSprite(engine::Resources::loadSprite(zorv::Global::DECORATION_BIG_PATH + skin->m_icon));
            if (auto* rt = item->getComponent<engine::RectTransform>()) rt->setSizeDelta({120, 100});
            zorv::Global::scaleImage(img);
        }
        engine::GameObject* lock = item->find("img_lock");
        engine::Handle<engine::GameObject> itemHandle(item);
        // Ownership is read once, while the panel is being filled. A skin gained later keeps its
        // locked look and handler until the panel is filled again.
        if (PlayerData::checkDecorationSkin(s)) {
            setButtonTint(item, engine::Color{1, 1, 1, 1}, engine::Color{200.f / 255, 200.f / 255, 200.f / 255, 1});
            if (lock) lock->setActive(false);
            zorv::UI::onClick(item, [this, live, furId, s, pieceHandle] {
                if (!live) return;
                AudioManager::playAudio("click_normal");
                // The piece is looked up at tap time instead of being captured as a pointer,
                // because the stored list may have moved its elements since. m_shown is also read
                // now, not when the panel was filled.
                PlayerDecoration* pd = DecorationRoom::pieceIn(m_shown, furId);
                const auto* worn = GameData::m_decorationSkinDatas.find(s);
                if (!pd || !worn) return;
                // The player's data changes first and the picture follows, so the choice counts
                // even if the piece's node has gone by then.
                pd->m_skinId = s;
                engine::GameObject* config = pieceHandle ? pieceHandle->find("img_config") : nullptr;
                if (engine::Image* img = zorv::UI::widget<engine::Image>(config)) {
                    img->setSprite(engine::Resources::loadSprite(worn->m_imgName));
                    img->setNativeSize();
                }
            });
        } else {
            // Normal and pressed look the same for a locked skin, yet the item stays tappable so
            // that it can explain where the skin comes from.
            setButtonTint(item, engine::Color{0, 0, 0, 0.5f}, engine::Color{0, 0, 0, 0.5f});
            if (lock) lock->setActive(true);
            zorv::UI::onClick(item, [this, live, s, itemHandle] {
                if (live) showSkinFromTip(s, itemHandle.get());
            });
        }
    }
}

// Places the tip, picks its text, then either starts the fade or cancels one that is running. The
// tip is activated here but not deactivated at the end; it disappears through its alpha alone.
void DecorationSkinPanel::showSkinFromTip(int skinId, engine::GameObject* item) {
    AudioManager::playAudio("click_normal");
    engine::GameObject* tipObj = m_skinFromTipPanel.get();
    const Tip tip = tipOf(tipObj);
    if (!tipObj || !tip.image) return;
    tipObj->setActive(true);
    if (item) {
        // Only x is taken from the tapped item; the tip keeps its own height and depth.
        engine::Vec3 p = tipObj->transform().localPosition();
        p.x = item->transform().localPosition().x;
        // The tip follows the skin tapped, but stays on the panel's plate.
        const auto* tipRect = tipObj->getComponent<engine::RectTransform>();
        const auto* plate = tipObj->parent() ? tipObj->parent()->getComponent<engine::RectTransform>() : nullptr;
        if (tipRect && plate) {
            // Half the spare width less the margin is how far the tip may move from the middle. A
            // plate 600 wide and a tip 200 wide give (600 - 200) / 2 - 16 = 184, so an item at x
            // 250 puts the tip at 184. The lower bound of 0 centres a tip too wide for the plate
            // and keeps clamp's limits in order.
            const float room = std::max(0.0f, (plate->rect().width - tipRect->rect().width) / 2 - kTipMargin);
            p.x = std::clamp(p.x, -room, room);
        }
        tipObj->transform().setLocalPosition(p);
    }
    // Both ends belong to the range: 78 and 82 get "key_skin_tip1", 83 gets "key_skin_tip".
    const char* key = skinId >= kCubeShopSkinFirst && skinId <= kCubeShopSkinLast ? "key_skin_tip1" : "key_skin_tip";
    // A CustomText takes the key itself, while a plain Text needs the message looked up. A missing
    // text widget fails both branches and leaves only the image to show.
    if (auto* custom = dynamic_cast<zorv::UI::CustomText*>(tip.text)) custom->flushTextKey(key);
    else if (const zorv::Common::ConfigText* text = tip.text ? BaseData::m_msg.find(key) : nullptr)
        tip.text->setText(*text); // both keys live in the widgets' message table, not the dynamic one
    if (engine::Tween::isTweening(*tip.image)) {
        // A second tap while the tip shows hides it.
        engine::Tween::killTweensOf(*tip.image);
        // Image and text are faded by separate tweens, so each one has to be stopped.
        if (tip.text) engine::Tween::killTweensOf(*tip.text);
        makeTransparent(tip);
        return;
    }
    makeTransparent(tip);
    engine::Handle<engine::Image> img(tip.image);
    engine::Handle<engine::Text> txt(tip.text);
    // Starts the same fade on both widgets but returns the text's tween, which the next stage is
    // chained to. Handles are captured by value because the later stages run after this method has
    // returned, when the widgets may be gone.
    auto both = [img, txt](float alpha, float seconds) -> engine::Tween {
        if (img) engine::WidgetTween::fade(*img, alpha, seconds);
        return txt ? engine::WidgetTween::fade(*txt, alpha, seconds) : engine::Tween{};
    };
    engine::Tween in = both(1, 0.5f);
    if (!txt) return;
    in.onComplete([both] {
        // Fading from 1 to 1 serves as a two second pause, and keeps a tween running on the image
        // so that a tap during it still counts as a tap on a showing tip. The whole run takes 0.5
        // + 2 + 0.5 = 3 seconds.
        engine::Tween hold = both(1, 2);
        hold.onComplete([both] { both(0, 0.5f); });
    });
}
