/*
 * Runs a particle emitter. configure reads the settings from a template node, onCreate may start
 * play, and each onUpdate calls simulate, which ages, moves and removes the live particles before
 * it emits new ones from bursts and a steady rate. Playing and emitting are separate states: a
 * system that does not loop stops emitting when its duration is over, but keeps playing until its
 * last particle has died.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/template.h"

namespace engine {
namespace {

// Accepts the two ends in either order, so a range of "5,2" draws the same values as "2,5".
float pick(Vec2 range) { return Random::range(std::min(range.x, range.y), std::max(range.x, range.y)); }

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// "a,b" is a range, a single number a range of one value.
Vec2 readRange(const TemplateNode& node, std::string_view attr, Vec2 def) {
    if (!node.has(attr)) return def;
    auto parts = node.list(attr);
    if (parts.size() == 1) {
        float v = node.number(attr, def.x);
        return {v, v};
    }
    if (parts.size() != 2) {
        node.fail("ParticleSystem: '" + std::string(attr) + "' must be a number or 'min,max'");
        return def;
    }
    return node.vec2(attr, def);
}

} // namespace

void ParticleSystem::forEach(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    for (ParticleSystem* s : gameObject().getComponentsInChildren<ParticleSystem>(true)) (s->*fn)();
}

void ParticleSystem::play(bool withChildren) { forEach(withChildren, &ParticleSystem::playOne); }

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    m_stopClears = clearParticles;
    forEach(withChildren, &ParticleSystem::stopOne);
}

void ParticleSystem::clear(bool withChildren) { forEach(withChildren, &ParticleSystem::clearOne); }

// Restarts the clock but keeps the particles already alive. m_cycle at -1 makes cycle 0 count as
// new, so its burst is sent.
void ParticleSystem::playOne() {
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_owed = 0;
    m_cycle = -1;
}

void ParticleSystem::stopOne() {
    m_playing = false;
    m_emitting = false;
    if (m_stopClears) m_particles.clear();
}

void ParticleSystem::clearOne() { m_particles.clear(); }

// Stops at maxParticles and drops the rest of the request; a count of zero or less adds nothing.
void ParticleSystem::emit(int count) {
    const ParticleSettings& s = m_settings;
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < s.maxParticles; ++i) {
        Particle p;
        // The floor keeps the division of age by lifetime in simulate away from zero.
        p.lifetime = std::max(pick(s.lifetime), 0.001f);
        float speed = pick(s.speed);
        p.startSize = p.size = pick(s.size);
        float angle = pick(s.angle) * kDegToRad;
        p.spin = pick(s.spin);
        p.velocity = Vec3(std::cos(angle) * speed, std::sin(angle) * speed, 0);
        if (s.radius > 0) {
            // The square root spreads the points evenly over the disc, since area grows with the
            // square of the radius: with radius 10, a draw of 0.25 gives 5, and a quarter of the
            // area lies within 5.
            float r = s.radius * std::sqrt(Random::range(0.0f, 1.0f));
            float t = Random::range(0.0f, 360.0f) * kDegToRad;
            p.position = Vec3(std::cos(t) * r, std::sin(t) * r, 0);
        }
        p.color = s.startColor;
        m_particles.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    const ParticleSettings& s = m_settings;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step's move.
        p.velocity = p.velocity + s.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        float t = std::min(p.age / p.lifetime, 1.0f);
        p.color = mix(s.startColor, s.endColor, t);
        p.size = p.startSize * lerp(1, s.endSize, t);
    }
    // Removal comes before emission so that the freed places count under maxParticles. Particles
    // emitted below keep age 0 until the next call.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing && m_emitting) {
        // Negative while the start delay is still running.
        float before = m_time - s.startDelay;
        m_time += dt;
        float local = m_time - s.startDelay;
        if (local > 0) {
            float cycleLength = std::max(s.duration, 0.001f);
            bool ended = !s.loop && local >= cycleLength;
            // With a duration of 2, a looping system at local time 5 is in cycle 2, its third.
            int cycle = s.loop ? static_cast<int>(std::floor(local / cycleLength)) : 0;
            // Every cycle begun since the last frame sends its burst (a few at most).
            for (int c = std::max(m_cycle + 1, cycle - 3); c <= cycle; ++c) emit(s.burst);
            m_cycle = std::max(m_cycle, cycle);
            // Counts only the part of the step after the delay and, without looping, before the
            // end: with a delay of 1 and a duration of 2, a step from 0.5 to 1.5 emits for 0.5
            // seconds.
            float emitting = std::min(local, s.loop ? local : cycleLength) - std::max(before, 0.0f);
            m_owed += s.rate * std::max(emitting, 0.0f);
            // Whole particles are sent and the fraction carries over: at rate 10 and steps of
            // 0.25, the first owes 2.5 and sends 2, the next owes 3 and sends 3. Those refused by
            // maxParticles are still paid off, so no backlog builds up.
            int n = static_cast<int>(std::floor(m_owed));
            emit(n);
            m_owed -= static_cast<float>(n);
            // Set only after the last burst and the last share of the rate went out.
            if (ended) m_emitting = false;
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

// Each read passes the current setting as its fallback; times, counts, rate, radius and end size
// are raised to at least 0.
void ParticleSystem::configure(const TemplateNode& node) {
    ParticleSettings& s = m_settings;
    s.sprite = node.str("sprite", s.sprite);
    s.duration = std::max(0.0f, node.number("duration", s.duration));
    s.loop = node.flag("loop", s.loop);
    s.playOnAwake = node.flag("playOnAwake", s.playOnAwake);
    s.startDelay = std::max(0.0f, node.number("delay", s.startDelay));
    s.burst = std::max(0, node.integer("burst", s.burst));
    s.rate = std::max(0.0f, node.number("rate", s.rate));
    s.lifetime = readRange(node, "lifetime", s.lifetime);
    s.speed = readRange(node, "speed", s.speed);
    s.size = readRange(node, "size", s.size);
    s.angle = readRange(node, "angle", s.angle);
    s.spin = readRange(node, "spin", s.spin);
    s.radius = std::max(0.0f, node.number("radius", s.radius));
    if (node.has("gravity")) {
        Vec2 g = node.vec2("gravity");
        s.gravity = Vec3(g.x, g.y, 0);
    }
    s.startColor = node.color("startColor", s.startColor);
    s.endColor = node.color("endColor", s.endColor);
    s.endSize = std::max(0.0f, node.number("endSize", s.endSize));
    s.maxParticles = std::max(0, node.integer("maxParticles", s.maxParticles));
}

void ParticleSystem::onCreate() {
    if (m_settings.playOnAwake) playOne();
}

void ParticleSystem::onUpdate(float dt) { simulate(dt); }

} // namespace engine
