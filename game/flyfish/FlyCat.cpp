/*
 * Turns a tap on the bonus button into either an on-the-spot gold payment or the bonus dialog.
 * onStart finds the widgets, keyClick draws the outcome, and playGetGoldAnim shows the amount and
 * pays it once the animation completes. m_playing blocks further taps from the moment the
 * animation starts.
 */
#include "game/flyfish/FlyCat.h"

#include <memory>
#include <string>

#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

void FlyCat::onStart() {
    m_flyCatBtn = engine::Handle(gameObject().getComponent<engine::Button>());
    engine::GameObject* eft = gameObject().find("effect_img");
    m_eftImg = engine::Handle(eft ? eft->getComponent<engine::Image>() : nullptr);
    engine::GameObject* num = eft ? eft->find("Text") : nullptr;
    m_num = engine::Handle(num ? num->getComponent<engine::Text>() : nullptr);
    // Capturing this relies on the button sitting on the same object as this component.
    if (engine::Button* b = m_flyCatBtn.get()) b->onClick().addListener([this] { keyClick(); });
    else engine::Log::error("FlyCat: the bonus has no button");
}

void FlyCat::keyClick() {
    if (m_playing) return;
    // The upper bound is exclusive: 0, 1 or 2, so gold comes up one time in three and the dialog
    // otherwise.
    const int r = engine::Random::range(0, 3);
    if (r == 0) {
        playGetGoldAnim();
        return;
    }
    // The dialog reads only "rewardType", so it draws its reward at random.
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("type", r);
    zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_flycat, param);
}

void FlyCat::playGetGoldAnim() {
    engine::Image* img = m_eftImg.get();
    if (!img) {
        engine::Log::error("FlyCat: no \"effect_img\" to show the gold");
        return;
    }
    // Set only after the image is found; a failed attempt leaves the button usable.
    m_playing = true;
    // The + 1 makes GOLD_NUM_MAX itself possible. The amount is drawn once and captured, so the
    // number shown is the number paid.
    const int amount = engine::Random::range(GOLD_NUM_MIN, GOLD_NUM_MAX + 1);
    if (engine::Text* t = m_num.get()) t->setText(std::to_string(amount));
    img->gameObject().setActive(true);
    engine::Handle<FlyCat> self(this);
    engine::Handle<engine::Image> image(img);
    engine::Sequence seq;
    // The steps run one after another: 0.5 s wait, 0.5 s rise, 0.5 s fade, so payment comes about
    // 1.5 s after the tap. Image and component are checked separately on completion, and the
    // payment needs neither.
    seq.appendInterval(0.5f)
        .append(engine::Tween::localMoveY(img->gameObject().transform(), 240, 0.5f))
        .append(engine::WidgetTween::fade(*img, 0, 0.5f))
        .setEase(engine::Ease::OutBack)
        .setLink(gameObject())
        .onComplete([self, image, amount] {
            if (engine::Image* i = image.get()) i->gameObject().setActive(false);
            PlayerData::setGold(PlayerData::Gold() + amount);
            PlayerData::saveToFile();
            if (FlyCat* cat = self.get()) engine::GameObject::destroy(&cat->gameObject());
        });
}
