#pragma once
// A stand-in particle effect: sprite bursts and streams simulated in the
// object's local space (so the object's scale and position apply), with
// random starts from engine::Random, so a scripted source makes runs
// repeatable. Simulates while its object is active; a renderer draws
// particles() as sprites.
//
// Template: <ParticleSystem sprite="effect/star" duration="1" loop="false" playOnAwake="true"
//            delay="0" burst="12" rate="0" lifetime="0.5,1" speed="1,3" size="0.2,0.4"
//            angle="0,360" radius="0" gravity="0,-2" startColor="#ffffff" endColor="#ffffff00"
//            maxParticles="200"/>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Particle {
    Vec3 position; // local to the system's object
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float startSize = 1;
    Color color;
    float rotation = 0; // degrees
    float spin = 0;     // degrees per second
};

// How each particle starts and changes. Ranges are picked uniformly per particle.
struct ParticleSettings {
    std::string sprite;
    float duration = 1;     // one emission cycle
    bool loop = false;
    bool playOnAwake = true;
    float startDelay = 0;
    int burst = 10;         // particles at the start of every cycle
    float rate = 0;         // further particles per second during a cycle
    Vec2 lifetime{0.5f, 1};
    Vec2 speed{1, 3};
    Vec2 size{0.2f, 0.4f};
    Vec2 angle{0, 360};     // directions, degrees from +x
    Vec2 spin{0, 0};
    float radius = 0;       // start positions within this circle
    Vec3 gravity{0, 0, 0};  // added to the velocity every second
    Color startColor = Color::white();
    Color endColor = Color::white(); // colour at the end of a life
    float endSize = 1;      // size at the end of a life, as a factor of the start size
    int maxParticles = 200;
};

class ParticleSystem : public Component {
public:
    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }

    // Starts emitting from the beginning of a cycle; children's systems too.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear is set.
    void stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void clear(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    // Playing, or still showing particles.
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Advances the simulation by dt seconds (the frame does this by itself).
    void simulate(float dt);

    void configure(const TemplateNode& node) override;
    void onCreate() override;
    void onUpdate(float dt) override;

private:
    void forEach(bool withChildren, void (ParticleSystem::*fn)());
    void playOne();
    void stopOne();
    void clearOne();
    void emit(int count);

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_stopClears = false;
    float m_time = 0;   // since play, delay included
    float m_owed = 0;   // fractional particles of the rate
    int m_cycle = -1;   // last cycle whose burst went out
};

} // namespace engine
