/*
 * Plays an illustrated story scene line by line: refreshData stages the cat or a person for the
 * current line, textStep shows the words, and a tap or, in the diary group, the text sequence
 * itself calls nextTalk. initData must have set the scene before setUp runs, a frame after
 * onStart. The scene ends through handleExit, usually after the light of keyExit, or through
 * skipInset. m_ending stops further lines and m_ended keeps the ending from running twice. Delayed
 * callbacks hold a Handle to the view and do nothing once it is gone.
 */
#include "story/insetView.h"

#include <cctype>
#include <string>

#include "data/config/GameData.h"
#include "data/player/PlayerPrefs.h"
#include "dialogs/StoryLines.h"
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "story/CinemaPointItem.h"

using engine::Ease;
using engine::Tween;
using engine::WidgetTween;
using zorv::Common::CinemaData;
using zorv::Common::CinemaType;
using zorv::UI::UIManager;

namespace {

constexpr const char* TALK_CAT = "ui/common/CinemaView/talk_c";
constexpr const char* TALK_PERSON = "ui/common/CinemaView/talk_p";
constexpr float CAT_OFFSTAGE = 240;
constexpr float LIGHT_SCALE = 8;

void setAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = a;
    g->setColor(c);
}

// The two characters backslash and n stand for a line break in the table.
std::string withLineBreaks(std::string text) {
    // Two characters shrink to one, so the search goes on just behind the new line break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

// Reads the story number from the fourth character: '3' gives 1, any other digit gives itself plus
// 2, so '0' gives 2 and '1' gives 3. A shorter text or a non-digit gives -1, and nextTalk then
// records no progress.
int insetView::storyIdOf(const std::string& animPos) {
    if (animPos.size() < 4 || !std::isdigit(static_cast<unsigned char>(animPos[3]))) return -1;
    const int d = animPos[3] - '0';
    return d == 3 ? 1 : d + 2;
}

void insetView::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    StoryLines::SceneParams p = StoryLines::readParams(param);
    initData(p.idx, std::move(p.endcallback), std::move(p.skipcallback));
}

void insetView::onDestroyed() {
    // A newer scene may already have taken s_playing, and then its values must stay. A scene
    // destroyed before its end resets m_CinemaIdx here; an ended one does so on its own way out.
    if (s_playing == this) {
        s_playing = nullptr;
        if (!m_ended) m_CinemaIdx = -1;
    }
    BaseUI::onDestroyed();
}

void insetView::initData(int cinemaId, std::function<void(int)> endcallback, std::function<void()> skipcallback) {
    m_CinemaIdx = cinemaId;
    s_playing = this;
    if (endcallback) m_endCallbakc.addListener(std::move(endcallback));
    // Tested before the move below, since a moved-from std::function need not keep its target. The
    // skip button shows only when there is something to call.
    needShowSkip = static_cast<bool>(skipcallback);
    if (skipcallback) m_skipCallback.addListener(std::move(skipcallback));
}

void insetView::onStart() {
    BaseUI::onStart();
    // The mask covers the scene for the frame that setUp waits before it places the widgets.
    if (engine::GameObject* mask = gameObject().find("Panel/bg/root/maskPanel")) mask->setActive(true);
    startTask(setUp());
}

// Collects the widgets, remembers their start positions and shows the first line. Each failure
// goes through handleExit instead of a plain return, so the scene still ends and its listeners are
// not left waiting.
engine::Task insetView::setUp() {
    co_await engine::nextFrame();
    if (engine::GameObject* mask = gameObject().find("Panel/bg/root/maskPanel")) mask->setActive(false);
    screenW = static_cast<float>(engine::Application::screenWidth());
    screenH = static_cast<float>(engine::Application::screenHeight());

    const StoryLines::SceneNodes nodes = StoryLines::sceneNodes(gameObject(), "insetView");
    if (!nodes.root) {
        handleExit();
        co_return;
    }
    engine::GameObject* root = nodes.root;
    m_scale = nodes.panel->transform().lossyScale().x;
    // stagePerson divides by this scale, so zero or less is replaced with 1.
    if (m_scale <= 0) m_scale = 1;
    m_bg = engine::Handle<engine::Image>(nodes.bg->getComponent<engine::Image>());
    m_bgButton = engine::Handle<engine::Button>(nodes.bg->getComponent<engine::Button>());
    m_root = engine::Handle<engine::GameObject>(root);
    auto get = [root]<class T>(std::string_view name, engine::Handle<T>& out) {
        out = engine::Handle<T>(StoryLines::widget<T>(*root, name));
    };
    get("bg", m_bgWord);
    get("txt_content", m_text);
    get("img_icon", m_speakImg);
    get("insetImage", m_insetImg);
    get("roleImage", m_roleImg);
    get("btn_skip", m_skipBtn);
    m_topMaskPanel = engine::Handle<engine::GameObject>(root->find("topmaskPanel"));
    m_lightEft = engine::Handle<engine::GameObject>(root->find("lightEft"));
    // The skip button is missing from this test because the scene can run without it.
    if (!m_bg || !m_bgButton || !m_bgWord || !m_text || !m_speakImg || !m_insetImg || !m_roleImg ||
        !m_topMaskPanel || !m_lightEft) {
        engine::Log::error("insetView: the scene's template lacks one of its widgets under \"root\"");
        handleExit();
        co_return;
    }
    // Taken once, before any line moves the widgets. stageCat returns to these positions and
    // stagePerson offsets from them, so the shifts never add up over several lines.
    m_bgStartPos = StoryLines::anchored(m_bgWord->gameObject());
    m_contentStartPos = StoryLines::anchored(m_text->gameObject());
    m_iconStartPos = StoryLines::anchored(m_speakImg->gameObject());
    m_diary.find(m_insetImg->gameObject(), *root);
    m_diary.showFor(m_CinemaIdx);

    if (m_skipBtn) {
        engine::Handle<insetView> self(this);
        m_skipBtn->onClick().addListener([self] {
            if (insetView* s = self.get()) s->skipInset();
        });
        m_skipBtn->gameObject().setActive(needShowSkip);
    }
    m_cinemaNum = StoryLines::playableCount(m_CinemaIdx, "insetView");
    m_lightEft->setActive(false);

    engine::Transform& cat = m_roleImg->gameObject().transform();
    // The cat waits 240 units to the left; stageCat takes a negative local x as the sign that it
    // has yet to slide in.
    cat.setPosition(cat.position() - engine::Vec3{CAT_OFFSTAGE, 0, 0});

    // From here on the widgets that onTap uses without a check are known to exist.
    m_setUp = true;
    if (m_cinemaNum == 0) {
        handleExit();
        co_return;
    }
    // Taps stay off until the text step of a line turns them on.
    setTapEnabled(false);
    {
        engine::Handle<insetView> self(this);
        m_bgButton->onClick().addListener([self] {
            if (insetView* s = self.get()) s->onTap();
        });
    }
    refreshData();
}

void insetView::setTapEnabled(bool on) {
    if (m_bgButton) m_bgButton->setEnabled(on);
}

void insetView::refreshData() {
    const CinemaData* line = StoryLines::line(m_CinemaIdx, m_curIdx);
    if (!line) {
        handleExit();
        return;
    }
    if (line->m_type != CinemaType::type_inset) {
        // Nothing to show; the next tap must still reach nextTalk.
        setTapEnabled(true);
        if (m_bgButton) m_bgButton->setInteractable(true);
        return;
    }
    curStoryId = storyIdOf(line->m_animPos);
    if (auto* band = m_topMaskPanel->getComponent<engine::Image>()) band->setColor({0, 0, 0, 0});

    engine::GameObject* anchor = nullptr;
    if (engine::GameObject* anchors = line->m_animPos.empty() ? nullptr : m_root->find(line->m_animPos))
        anchor = anchors->child(static_cast<std::size_t>(m_curIdx));
    // A line without an anchor is staged with a default item, so it still appears, but its picture
    // does not move.
    static const CinemaPointItem noAnchor;
    const CinemaPointItem* item = anchor ? anchor->getComponent<CinemaPointItem>() : nullptr;
    if (!item) {
        engine::Log::warning("insetView: story group " + std::to_string(m_CinemaIdx) + " line " +
                             std::to_string(m_curIdx) + " has no anchor under \"" + line->m_animPos + "\"");
        item = &noAnchor;
    }

    // An animation name the cat's skeleton lacks ends the scene before anything is staged.
    if (line->isCatSpeaking()) {
        if (!StoryLines::hasAnimation(*m_roleImg, line->m_roleIcon)) {
            engine::Log::error("insetView: story group " + std::to_string(m_CinemaIdx) + " line " +
                               std::to_string(m_curIdx) + " names the unknown cat animation \"" +
                               line->m_roleIcon + "\"; the scene ends here");
            handleExit();
            return;
        }
        stageCat(*line);
    } else if (!line->m_roleIcon.empty()) {
        stagePerson(*line, anchor, *item);
    }
    // Person lines with an empty m_roleIcon come here unstaged: the picture stays as it was and
    // only the words change.
    textStep(*line, *item);
}

void insetView::stageCat(const CinemaData& line) {
    // Only a cat still left of zero slides in; on later cat lines it already stands in place.
    if (m_roleImg->gameObject().transform().localPosition().x < 0) startTask(slideInCat());
    StoryLines::setAnchored(m_bgWord->gameObject(), m_bgStartPos);
    StoryLines::setAnchored(m_text->gameObject(), m_contentStartPos);
    StoryLines::setAnchored(m_speakImg->gameObject(), m_iconStartPos);
    // Undoes the flip that a person line gives the bubble.
    m_bgWord->gameObject().transform().setLocalScale({1, 1, 1});
    m_speakImg->setSprite(engine::Resources::loadSprite(TALK_CAT));
    m_roleImg->gameObject().setActive(true);
    m_roleImg->state().setAnimation(0, line.m_roleIcon, true);
    m_roleImg->setNativeSize();
    // Darkens the band for cat lines only; refreshData clears it at the start of each inset line.
    if (auto* band = m_topMaskPanel->getComponent<engine::Image>()) band->setColor({0, 0, 0, 0.5f});
}

engine::Task insetView::slideInCat() {
    co_await engine::nextFrame();
    // The image may have gone during the awaited frame, so the handle is tested again.
    if (!m_roleImg) co_return;
    engine::GameObject& cat = m_roleImg->gameObject();
    engine::GameObject* flag = cat.parent() ? cat.parent()->find("flag") : nullptr;
    if (!flag) {
        engine::Log::error("insetView: the scene has no node \"flag\" beside \"roleImage\"");
        co_return;
    }
    // Goes to the world position of the "flag" node in half a second; onTap refuses taps
    // meanwhile.
    Tween::move(cat.transform(), flag->transform().position(), 0.5f).setEase(Ease::OutBack);
}

void insetView::stagePerson(const CinemaData& line, engine::GameObject* anchor, const CinemaPointItem& item) {
    StoryLines::setAnchored(m_bgWord->gameObject(), m_bgStartPos + engine::Vec3{0, -200, 0});
    StoryLines::setAnchored(m_text->gameObject(), m_contentStartPos + engine::Vec3{0, -175, 0});
    StoryLines::setAnchored(m_speakImg->gameObject(), m_iconStartPos + engine::Vec3{0, -180, 0});
    // Turned over on both axes, the same bubble image serves the person's side.
    m_bgWord->gameObject().transform().setLocalScale({-1, -1, 1});
    m_speakImg->setSprite(engine::Resources::loadSprite(TALK_PERSON));
    m_roleImg->gameObject().setActive(false);

    engine::GameObject& inset = m_insetImg->gameObject();
    inset.transform().setLocalScale(item.m_scale);
    if (engine::RectTransform* rect = engine::RectTransform::of(inset)) {
        rect->setPivot(item.m_pivot);
        // Converts half the screen into panel units: a width of 1000 at scale 2 gives 250. Pivot x
        // 0 then puts the picture at -250, x 1 at 250 and any other value at 0; pivot y 0 puts it
        // at the bottom edge, any other at 0. The comparisons are exact, so 0.01 counts as
        // centred.
        const float halfW = screenW / (2 * m_scale);
        const float halfH = screenH / (2 * m_scale);
        const float x = item.m_pivot.x == 0 ? -halfW : item.m_pivot.x == 1 ? halfW : 0;
        const float y = item.m_pivot.y == 0 ? -halfH : 0;
        rect->setAnchoredPosition({x, y});
    }
    if (m_curIdx == 0) {
        m_bg->setColor(engine::Color::white());
        m_insetImg->setColor({1, 1, 1, 0});
        inset.setActive(true);
        m_insetImg->setSprite(engine::Resources::loadSprite(line.m_roleIcon));
        engine::Handle<engine::Image> bg = m_bg;
        WidgetTween::fade(*m_insetImg, 1, 1).setEase(Ease::InSine).onComplete([bg] {
            if (bg) bg->setColor({1, 1, 1, 0});
        });
    }
    // The picture travels from the item's scale and the position set above to the anchor's local
    // values within m_time, so the anchor has to be laid out in the picture's own local space.
    if (item.m_playAnim && anchor) {
        Tween::scale(inset.transform(), anchor->transform().localScale(), item.m_time);
        Tween::localMove(inset.transform(), anchor->transform().localPosition(), item.m_time);
    }
    // The diary advances only by its own text sequence.
    if (m_CinemaIdx == DiaryStaging::DIARY_GROUP && m_bgButton) m_bgButton->setInteractable(false);
    // While the diary reports that it plays, onTap ignores taps.
    m_diary.stage(
        [self = engine::Handle<insetView>(this)](bool on) {
            if (insetView* v = self.get()) v->setDiaryPlaying(on);
        },
        m_CinemaIdx, m_curIdx, anchor, item);
}

void insetView::textStep(const CinemaData& line, const CinemaPointItem& item) {
    const std::string text = withLineBreaks(line.m_text);
    setAlpha(m_bgWord.get(), 0);
    setAlpha(m_speakImg.get(), 0);
    m_text->setText("");
    if (m_CinemaIdx == DiaryStaging::DIARY_GROUP) {
        groupNineText(text, item);
        return;
    }
    const float interval = 0.5f;
    engine::Handle<insetView> self(this);
    // With a delay of 1 s the bubble starts to fade in at 1 s, the words start at 1.5 s and end at
    // 2 s. Taps are enabled at 1.5 s, but onTap still waits for the text tween.
    if (item.m_delayTime > 0) {
        setTapEnabled(false);
        m_bgWord->setColor({1, 1, 1, 0});
        m_speakImg->setColor({1, 1, 1, 0});
        WidgetTween::fade(*m_bgWord, 1, interval).setDelay(item.m_delayTime).onComplete([self, text, interval] {
            insetView* s = self.get();
            if (!s || !s->m_speakImg || !s->m_text) return;
            WidgetTween::fade(*s->m_speakImg, 1, interval);
            WidgetTween::text(*s->m_text, text, interval, true);
            s->setTapEnabled(true);
        });
        return;
    }
    m_bgWord->setColor(engine::Color::white());
    m_speakImg->setColor(engine::Color::white());
    // Serves as a tap lock in every group but the diary's here: it holds for the half second of
    // the bubble's tween, whose end clears it.
    diaryPlaying = true;
    WidgetTween::fade(*m_speakImg, 1, interval);
    WidgetTween::text(*m_text, text, interval, true);
    WidgetTween::fade(*m_bgWord, 1, interval).onComplete([self] {
        if (insetView* s = self.get()) {
            s->diaryPlaying = false;
            s->setTapEnabled(true);
        }
    });
}

// Shows a diary line and moves on without a tap: bubble, icon and words fade in together, hold,
// fade out and then call nextTalk. The words are set at once and only their alpha changes.
void insetView::groupNineText(const std::string& text, const CinemaPointItem& item) {
    const bool delayed = item.m_delayTime > 0;
    const bool first = m_curIdx == 0;
    // A first line with a delay of 2 s takes 2 + 1 + 1.5 + 1 = 5.5 s; a later one without delay
    // takes 1 + 3 + 1 = 5 s.
    const float hold = delayed ? (first ? 1.5f : 3.f) : (first ? 2.f : 3.f);
    const float fadeSeconds = 1;
    if (delayed) {
        setTapEnabled(false);
        m_bgWord->setColor({1, 1, 1, 0});
        m_speakImg->setColor({1, 1, 1, 0});
    } else {
        m_bgWord->setColor(engine::Color::white());
        m_speakImg->setColor(engine::Color::white());
    }
    m_text->setText(text);
    setAlpha(m_text.get(), 0);

    engine::Handle<insetView> self(this);
    engine::Sequence seq;
    if (delayed) seq.appendInterval(item.m_delayTime);
    seq.append(WidgetTween::fade(*m_bgWord, 1, fadeSeconds))
        .join(WidgetTween::fade(*m_speakImg, 1, fadeSeconds))
        .join(WidgetTween::fade(*m_text, 1, fadeSeconds))
        .appendInterval(hold)
        .append(WidgetTween::fade(*m_bgWord, 0, fadeSeconds))
        .join(WidgetTween::fade(*m_speakImg, 0, fadeSeconds))
        .join(WidgetTween::fade(*m_text, 0, fadeSeconds))
        .appendCallback([self, delayed] {
            insetView* s = self.get();
            // The view may be gone or already closing when the sequence ends, and then no new line
            // may start.
            if (!s || s->m_ending) return;
            if (delayed) s->setTapEnabled(true);
            s->nextTalk();
        });
    seq.setLink(gameObject());
}

// A tap that comes during a lock or a running tween is dropped, not queued, so the player has to
// tap again once the line stands.
void insetView::onTap() {
    if (!m_setUp || m_ending) return;
    if (m_bgButton && (!m_bgButton->enabled() || !m_bgButton->interactable())) return;
    if (diaryPlaying) return;
    if (Tween::isTweening(m_roleImg->gameObject().transform())) return;
    if (Tween::isTweening(m_insetImg->gameObject().transform())) return;
    if (Tween::isTweening(*m_text)) return;
    nextTalk();
}

void insetView::nextTalk() {
    if (m_ending) return;
    // Records the line being left, so this must come before the index moves on.
    if (curStoryId > 0) recordProgress();
    m_curIdx += 1;
    if (m_curIdx < m_cinemaNum)
        refreshData();
    else
        keyExit();
}

void insetView::recordProgress() {
    const std::string stored = engine::Prefs::getString(PlayerPrefs::kStroyData);
    bool isNew = stored.empty();
    if (!isNew) {
        const std::size_t comma = stored.find(',');
        int story = 0;
        int line = 0;
        try {
            story = std::stoi(stored.substr(0, comma));
            line = comma == std::string::npos ? -1 : std::stoi(stored.substr(comma + 1));
        } catch (const std::exception&) {
            // An unreadable record counts as nothing read yet.
            engine::Log::warning("insetView: unreadable \"StroyData\" \"" + stored + "\"");
            story = 0;
            line = -1;
        }
        isNew = story < curStoryId || (story == curStoryId && line < m_curIdx);
    }
    if (!isNew) return;
    zorv::Common::MobileMethd::onEvent("story_" + std::to_string(curStoryId), "step," + std::to_string(m_curIdx));
    engine::Prefs::setString(PlayerPrefs::kStroyData, std::to_string(curStoryId) + "," + std::to_string(m_curIdx));
}

void insetView::keyExit() {
    if (m_ending) return;
    // Set before the light starts, so neither a tap nor the diary's sequence can advance the scene
    // during that second.
    m_ending = true;
    if (m_bgButton) m_bgButton->setInteractable(false);
    if (!m_lightEft) {
        handleExit();
        return;
    }
    engine::Transform& light = m_lightEft->transform();
    light.setLocalScale({0, 0, 0});
    m_lightEft->setActive(true);
    engine::Handle<insetView> self(this);
    Tween::scale(light, LIGHT_SCALE, 1).onComplete([self] {
        if (insetView* s = self.get()) s->handleExit();
    });
}

void insetView::skipInset() {
    // A skip during the closing light is ignored, since the normal ending is already under way.
    if (m_ending || m_ended) return;
    m_ending = true;
    m_ended = true;
    // Both flags are set by now, so a callback that comes back into this view finds it ended.
    m_skipCallback.invoke();
    UIManager::DestoryView(this);
    // Nothing plays any more.
    m_CinemaIdx = -1;
}

void insetView::handleExit() {
    // Tests m_ended alone, because keyExit has already set m_ending by the time its light calls
    // this.
    if (m_ended) return;
    m_ending = true;
    m_ended = true;
    StoryLines::endScene(*this, m_CinemaIdx, m_endCallbakc);
    // Reset only after endScene, which still needs the scene's number.
    m_CinemaIdx = -1;
}
