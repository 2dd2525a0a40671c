#pragma once
// The part both skeleton components share: which data they show, the skin and
// starting animation they are built with, the built Skeleton and its
// AnimationState, and how time moves them. Settings take effect at
// initialize(); initialize(true) rebuilds from scratch (new skeleton, new
// state, no listeners), as after a change of data.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class GameObject;
class TemplateNode;

class SkeletonPlayer {
public:
    virtual ~SkeletonPlayer() = default;

    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_data; }
    void setSkeletonData(std::shared_ptr<const SkeletonData> data) { m_data = std::move(data); }
    // By name ("spine/<name>"); false when it cannot be loaded.
    bool setSkeletonData(std::string_view name);

    const std::string& startingAnimation() const { return m_startingAnimation; }
    void setStartingAnimation(std::string name) { m_startingAnimation = std::move(name); }
    // Unset: the animation's own loop flag.
    void setStartingLoop(bool loop) { m_startingLoop = loop; }
    const std::string& initialSkinName() const { return m_initialSkin; }
    void setInitialSkinName(std::string skin) { m_initialSkin = std::move(skin); }

    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }
    // A frozen skeleton keeps its pose: time does not move it.
    bool freeze() const { return m_freeze; }
    void setFreeze(bool f) { m_freeze = f; }
    bool unscaledTime() const { return m_unscaled; }
    void setUnscaledTime(bool u) { m_unscaled = u; }

    // Builds skeleton and state from the data; without overwrite only when not built yet.
    void initialize(bool overwrite = false);
    bool valid() const { return m_built && m_skeleton.data() != nullptr; }

    Skeleton& skeleton() { return m_skeleton; }
    const Skeleton& skeleton() const { return m_skeleton; }
    AnimationState& state() { return m_state; }
    const AnimationState& state() const { return m_state; }

    // The body art of the frame shown now: the lowest track playing an
    // animation with frames, else the worn skin's art, else the skeleton's.
    std::string currentSprite() const;
    std::vector<SkeletonDrawPart> drawParts(Color tint = Color::white()) const;

    // Takes over another skeleton's data, settings, skin, attachments, tint and
    // animation times (not its listeners): a copy that looks the same.
    void copyStateFrom(const SkeletonPlayer& other);

    // The skeleton component (world or widget) on an object, or null.
    static SkeletonPlayer* of(GameObject& object);

protected:
    // skeleton, skin, animation, loop, timeScale, freeze, unscaledTime and
    // (withColor) color attributes.
    void configurePlayer(const TemplateNode& node, bool withColor);
    // One frame: scaled or unscaled time, unless frozen.
    void advance(float scaledDt, float unscaledDt, const std::function<bool()>& alive);

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::string m_startingAnimation;
    std::optional<bool> m_startingLoop;
    std::string m_initialSkin;
    float m_timeScale = 1;
    bool m_freeze = false;
    bool m_unscaled = false;
    bool m_built = false;
    Color m_setupColor = Color::white(); // the tint a fresh skeleton gets
    Skeleton m_skeleton;
    AnimationState m_state;
};

} // namespace engine
