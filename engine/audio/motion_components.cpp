// Template element names of the motion family: audio, skeletons, particles.
#include "engine/audio/audio_source.h"
#include "engine/components.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/template.h"

namespace engine {

// Ties four template element names to the functions that make their components and hands the table
// to the registry.
void registerMotionComponents() {
    // Static storage keeps the table alive after the function returns, so a view of it stays
    // valid.
    static constexpr ComponentType kTypes[] = {
        {"AudioSource", makeComponent<AudioSource>},
        {"SkeletonAnimation", makeComponent<SkeletonAnimation>},
        {"SkeletonGraphic", makeComponent<SkeletonGraphic>},
        {"ParticleSystem", makeComponent<ParticleSystem>},
    };
    ComponentRegistry::add(kTypes);
}

} // namespace engine
