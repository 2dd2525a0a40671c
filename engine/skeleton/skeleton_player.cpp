/*
 * Turns stored settings into a running skeleton and picks the image it shows. Data, skin and
 * starting animation are only recorded until initialize() builds from them, so configurePlayer()
 * has to run first. After that advance() moves the animation state, and currentSprite() works out
 * the frame from that state on each call, keeping no frame index of its own.
 */
#include "engine/skeleton/skeleton_player.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/template.h"

namespace engine {

bool SkeletonPlayer::setSkeletonData(std::string_view name) {
    m_data = SkeletonData::load(name);
    return m_data != nullptr;
}

void SkeletonPlayer::initialize(bool overwrite) {
    if (m_built && !overwrite) return;
    // Set even when there is no data, so data given later needs initialize(true); valid() checks
    // for the data as well.
    m_built = true;
    m_skeleton = Skeleton(m_data);
    m_skeleton.setColor(m_setupColor);
    m_state.reset(m_data);
    if (!m_data) return;
    if (!m_initialSkin.empty()) m_skeleton.setSkin(m_initialSkin);
    if (!m_startingAnimation.empty()) {
        const AnimationData* anim = m_data->findAnimation(m_startingAnimation);
        // An explicit setting wins, then the animation's own flag; a name the data does not know
        // gives false.
        bool loop = m_startingLoop.value_or(anim && anim->loop);
        m_state.setAnimation(0, m_startingAnimation, loop);
    }
}

std::string SkeletonPlayer::currentSprite() const {
    if (!m_data) return {};
    for (int track : m_state.tracks()) {
        auto entry = m_state.current(track);
        const AnimationData* anim = m_data->findAnimation(entry->animationName());
        if (!anim || anim->frames.empty()) continue;
        std::size_t n = anim->frames.size();
        // The last frame serves a finished one-shot and a zero duration, which also keeps the
        // division below away from zero.
        std::size_t i = n - 1;
        if (anim->duration > 0 && !(entry->isComplete() && !entry->loop())) {
            // With 4 frames over 2 seconds, time 0.9 gives 1.8 and so frame 1; time 2 gives 4,
            // which is held to frame 3.
            float f = entry->animationTime() / anim->duration * static_cast<float>(n);
            i = std::min(n - 1, static_cast<std::size_t>(std::max(0.0f, std::floor(f))));
        }
        return anim->frames[i];
    }
    const SkinData* skin = m_data->findSkin(m_skeleton.skinName());
    if (skin && !skin->sprite.empty()) return skin->sprite;
    return m_data->sprite();
}

std::vector<SkeletonDrawPart> SkeletonPlayer::drawParts(Color tint) const {
    if (!valid()) return {};
    return m_skeleton.drawParts(currentSprite(), tint);
}

void SkeletonPlayer::copyStateFrom(const SkeletonPlayer& other) {
    m_data = other.m_data;
    m_startingAnimation = other.m_startingAnimation;
    m_startingLoop = other.m_startingLoop;
    m_initialSkin = other.m_initialSkin;
    m_timeScale = other.m_timeScale;
    m_freeze = other.m_freeze;
    m_unscaled = other.m_unscaled;
    m_built = other.m_built;
    m_setupColor = other.m_setupColor;
    m_skeleton = other.m_skeleton;
    m_state.reset(other.m_data);
    m_state = other.m_state;
}

SkeletonPlayer* SkeletonPlayer::of(GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (!c->alive()) continue;
        // SkeletonPlayer does not derive from Component, so this casts sideways through the
        // object's real type.
        if (auto* p = dynamic_cast<SkeletonPlayer*>(c)) return p;
    }
    return nullptr;
}

void SkeletonPlayer::configurePlayer(const TemplateNode& node, bool withColor) {
    if (withColor) m_setupColor = node.color("color", m_setupColor);
    if (node.has("skeleton")) setSkeletonData(node.str("skeleton"));
    m_initialSkin = node.str("skin", m_initialSkin);
    m_startingAnimation = node.str("animation", m_startingAnimation);
    if (node.has("loop")) m_startingLoop = node.flag("loop");
    m_timeScale = std::max(0.0f, node.number("timeScale", m_timeScale));
    m_freeze = node.flag("freeze", m_freeze);
    m_unscaled = node.flag("unscaledTime", m_unscaled);
}

void SkeletonPlayer::advance(float scaledDt, float unscaledDt, const std::function<bool()>& alive) {
    if (!valid() || m_freeze) return;
    m_state.update((m_unscaled ? unscaledDt : scaledDt) * m_timeScale, alive);
}

} // namespace engine
