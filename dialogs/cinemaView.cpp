/*
 * Plays a story group line by line. showCinema chooses the view from the group's first line and
 * hands over the id and callbacks in a uiParam; initView unpacks them, onStart collects the
 * widgets, and refreshData shows the line at m_curIdx. Taps go through onTap and nextTalk until
 * the lines run out. The normal end and the failures found on the way share handleExit, which
 * m_ended limits to one run. The group id is static, so scenes share it, and s_playing tells which
 * one set it last.
 */
#include "dialogs/cinemaView.h"

#include "data/config/GameData.h"
#include "dialogs/StoryLines.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

using zorv::Common::CinemaData;
using zorv::Common::CinemaType;
using zorv::UI::UIManager;

namespace {

// The same duration is passed for each line, whatever its length.
constexpr float TYPE_SECONDS = 0.5f;
constexpr const char* TALK_ROLE = "ui/common/CinemaView/talk_c";
constexpr const char* TALK_NARRATOR = "ui/common/CinemaView/talk_p";

} // namespace

void cinemaView::showCinema(int idx, std::function<void(int)> endcallback, std::function<void()> skipcallback) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("idx", idx);
    // Empty callbacks are not stored, so a missing key stands for no callback.
    if (endcallback) param->PutObjectValue("endcallback", std::move(endcallback));
    if (skipcallback) param->PutObjectValue("skipcallback", std::move(skipcallback));

    const CinemaData* first = StoryLines::line(idx, 0);
    if (!first) {
        // A broken group still opens the dialogue scene, which reports it and
        // ends at once, so the caller's chain goes on.
        engine::Log::error("cinemaView: story group " + std::to_string(idx) + " has no line 0");
        UIManager::LoadDialg(zorv::ui_view_CinemaView, param);
        return;
    }
    switch (first->m_type) {
    // Both kinds use the same view; refreshData tells them apart line by line through the mask
    // colour.
    case CinemaType::type_normal:
    case CinemaType::type_black:
        UIManager::LoadDialg(zorv::ui_view_CinemaView, param);
        break;
    case CinemaType::type_inset:
        UIManager::LoadDialg(zorv::ui_view_InsetView, param);
        break;
    default:
        engine::Log::warning("cinemaView: story group " + std::to_string(idx) + " is of kind " +
                             std::to_string(static_cast<int>(first->m_type)) + ", which no scene plays");
        break;
    }
}

void cinemaView::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    StoryLines::SceneParams p = StoryLines::readParams(param);
    initData(p.idx, std::move(p.endcallback));
}

void cinemaView::onDestroyed() {
    // If another scene has started since, the shared index belongs to that one and must be left
    // alone.
    if (s_playing == this) {
        s_playing = nullptr;
        // A scene that ended has already had its index reset in handleExit.
        if (!m_ended) m_CinemaIdx = -1;
    }
    BaseUI::onDestroyed();
}

void cinemaView::initData(int cinemaId, std::function<void(int)> endcallback) {
    // Must be set before onStart, which counts and fetches the lines through this index.
    m_CinemaIdx = cinemaId;
    s_playing = this;
    if (endcallback) m_endCallbakc.addListener(std::move(endcallback));
}

void cinemaView::onStart() {
    BaseUI::onStart();
    const StoryLines::SceneNodes nodes = StoryLines::sceneNodes(gameObject(), "cinemaView");
    // Failures in onStart leave through handleExit too, so the end callback still gets its turn.
    if (!nodes.root) {
        handleExit();
        return;
    }
    engine::GameObject& root = *nodes.root;
    engine::GameObject* bgBtn = nodes.bg;
    m_root = engine::Handle<engine::GameObject>(&root);
    m_bg = engine::Handle<engine::Image>(StoryLines::widget<engine::Image>(root, "bg"));
    m_text = engine::Handle<engine::Text>(StoryLines::widget<engine::Text>(root, "txt_content"));
    m_speakImg = engine::Handle<engine::Image>(StoryLines::widget<engine::Image>(root, "img_icon"));
    m_roleImg = engine::Handle<engine::SkeletonGraphic>(StoryLines::widget<engine::SkeletonGraphic>(root, "roleImage"));
    m_topMaskPanel = engine::Handle<engine::GameObject>(root.find("topmaskPanel"));
    m_lightEft = engine::Handle<engine::GameObject>(root.find("lightEft"));
    // refreshData uses these five without further checks. The light effect is optional and
    // therefore not tested here.
    if (!m_bg || !m_text || !m_speakImg || !m_roleImg || !m_topMaskPanel) {
        engine::Log::error("cinemaView: the scene's template lacks one of its widgets under \"root\"");
        handleExit();
        return;
    }
    // The rest positions are read once, before any line shifts the widgets.
    m_bgStartPos = StoryLines::anchored(m_bg->gameObject());
    m_contentStartPos = StoryLines::anchored(m_text->gameObject());
    m_iconStartPos = StoryLines::anchored(m_speakImg->gameObject());
    if (m_lightEft) m_lightEft->setActive(false);

    m_cinemaNum = StoryLines::playableCount(m_CinemaIdx, "cinemaView");
    if (m_cinemaNum == 0) {
        handleExit();
        return;
    }
    if (auto* button = bgBtn->getComponent<engine::Button>()) {
        // The listener holds a handle instead of this, so a click after the scene is gone does
        // nothing.
        engine::Handle<cinemaView> self(this);
        button->onClick().addListener([self] {
            if (cinemaView* s = self.get()) s->onTap();
        });
    }
    refreshData();
}

const CinemaData* cinemaView::line(int id) const { return StoryLines::line(m_CinemaIdx, id); }

void cinemaView::refreshData() {
    const CinemaData* data = line(m_curIdx);
    if (!data) {
        handleExit();
        return;
    }
    engine::GameObject& role = m_roleImg->gameObject();
    if (m_curIdx == 0) role.setActive(true);

    // An empty role icon selects the narrator's layout, any other value the speaking role's.
    if (!data->m_roleIcon.empty()) {
        // Tested before any widget changes; an unknown name ends the whole scene and doesn't just
        // skip the line.
        if (!StoryLines::hasAnimation(*m_roleImg, data->m_roleIcon)) {
            engine::Log::error("cinemaView: story group " + std::to_string(m_CinemaIdx) + " line " +
                               std::to_string(m_curIdx) + " names the unknown role animation \"" +
                               data->m_roleIcon + "\"; the scene ends here");
            handleExit();
            return;
        }
        // The previous line may have been the narrator's, so its shift, flip and sprite are all
        // undone here.
        StoryLines::setAnchored(m_bg->gameObject(), m_bgStartPos);
        StoryLines::setAnchored(m_text->gameObject(), m_contentStartPos);
        StoryLines::setAnchored(m_speakImg->gameObject(), m_iconStartPos);
        m_bg->gameObject().transform().setLocalScale({1, 1, 1});
        m_speakImg->setSprite(engine::Resources::loadSprite(TALK_ROLE));
        role.setActive(true);
        m_roleImg->state().setAnimation(0, data->m_roleIcon, true);
        m_roleImg->setNativeSize();
    } else {
        // Offsets count from the stored rest position, so two narrator lines in a row stay at -200
        // and don't slide to -400.
        StoryLines::setAnchored(m_bg->gameObject(), m_bgStartPos + engine::Vec3{0, -200, 0});
        StoryLines::setAnchored(m_text->gameObject(), m_contentStartPos + engine::Vec3{0, -180, 0});
        StoryLines::setAnchored(m_speakImg->gameObject(), m_iconStartPos + engine::Vec3{0, -180, 0});
        // Flipping both axes turns the background by 180 degrees; the role branch sets the scale
        // back to 1.
        m_bg->gameObject().transform().setLocalScale({-1, -1, 1});
        m_speakImg->setSprite(engine::Resources::loadSprite(TALK_NARRATOR));
        role.setActive(false);
    }

    // Cleared first, so the typing doesn't begin from the previous line's text.
    m_text->setText("");
    engine::WidgetTween::text(*m_text, data->m_text, TYPE_SECONDS, true);

    // Set again for each line, so a normal line after a black one makes the mask transparent
    // again.
    if (auto* band = m_topMaskPanel->getComponent<engine::Image>())
        band->setColor(data->m_type == CinemaType::type_black ? engine::Color{0, 0, 0, 1}
                                                               : engine::Color{0, 0, 0, 0});
}

void cinemaView::onTap() {
    // A tap can still arrive after the end and must not advance the index.
    if (m_ended) return;
    // A tap never cuts the typing short.
    if (m_roleImg && engine::Tween::isTweening(m_roleImg->gameObject().transform())) return;
    if (m_text && engine::Tween::isTweening(*m_text)) return;
    nextTalk();
}

void cinemaView::nextTalk() {
    m_curIdx += 1;
    // With three lines the indexes are 0 to 2; the third accepted tap makes it 3 and ends the
    // scene.
    if (m_curIdx < m_cinemaNum)
        refreshData();
    else
        handleExit();
}

// Unlike a tap, this doesn't wait for running tweens.
void cinemaView::keyExit() { handleExit(); }

void cinemaView::handleExit() {
    if (m_ended) return;
    // Set before endScene, so a call that comes back here from an end listener returns at once.
    m_ended = true;
    StoryLines::endScene(*this, m_CinemaIdx, m_endCallbakc);
    // Reset only after endScene, which still needs the group id.
    m_CinemaIdx = -1;
}
