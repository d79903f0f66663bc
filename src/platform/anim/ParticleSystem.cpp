/*
 * Runs a particle effect as a step-by-step simulation and draws the result. Update measures the
 * time since the last tick and hands it to Step, which moves the live particles, then has EmitOver
 * work out how many are due and Emit create them. Emission is computed from spans of emitTime_,
 * not from frames, so a span gives the same number of particles however it is cut into steps, as
 * long as the cap is not reached. Draw only reads the particles and the effect.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/SpriteQuad.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

// Runs from 0 at birth towards 1. Move removes particles that reach their lifetime, and a lifetime
// of zero counts as finished, which avoids a division by zero.
float Life(const ParticleSystem::Particle& particle) {
    return particle.lifetime > 0
               ? static_cast<float>(particle.age) / static_cast<float>(particle.lifetime)
               : 1.0f;
}

// Particles the rate has emitted by `time` since Play.
std::int64_t RateCount(double rate, Ticks time) {
    // A running total, so that the difference of two calls carries fractions over. At a rate of 10
    // and steps of 0.04 seconds the totals are 0.4, 0.8 and 1.2, so the third step emits one
    // particle; rounding each step down by itself would never emit any.
    return static_cast<std::int64_t>(std::floor(rate * TicksToSeconds(time)));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

// The effect is shared with the original, not cloned. Everything left out of the list starts from
// its default in the class.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Drawable(other), effect_(other.effect_), playOnAwake_(other.playOnAwake_) {}

Ticks ParticleSystem::Now() {
    return Clock::Current().time();
}

void ParticleSystem::Play() {
    if (emitting_ || !effect_) return;
    // Seeded after the early return, so a Play that does nothing takes no number from the global
    // stream.
    random_.Seed(Random::Global().NextU32());
    emitting_ = true;
    fresh_ = true;
    emitTime_ = 0;
    lastTick_ = Now();
}

void ParticleSystem::OnEnable() {
    lastTick_ = Now();
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    const Ticks now = Now();
    const Ticks elapsed = now - lastTick_;
    lastTick_ = now;
    Step(elapsed);
}

void ParticleSystem::Step(Ticks elapsed) {
    // Moving first frees room under the cap for this step's particles, and leaves new ones at age
    // 0 at their origin until the next step.
    Move(elapsed);
    if (!emitting_ || !effect_) return;
    Ticks to = emitTime_ + elapsed;
    // A single run is cut at its end: with a duration of 1 second, a step of 0.3 from 0.9 emits
    // only for the last 0.1.
    if (!effect_->looping) to = std::min(to, effect_->duration);
    EmitOver(emitTime_, to);
    emitTime_ = to;
    // Cleared after EmitOver, which reads it to decide whether the start of the span counts.
    fresh_ = false;
    if (!effect_->looping && emitTime_ >= effect_->duration) emitting_ = false;
}

void ParticleSystem::Move(Ticks elapsed) {
    // Ageing happens inside the test, which runs once for each particle. The survivors keep their
    // order, so drawing stays oldest first.
    std::erase_if(particles_, [&](Particle& particle) {
        particle.age += elapsed;
        return particle.age >= particle.lifetime;
    });
    const auto seconds = static_cast<float>(TicksToSeconds(elapsed));
    const Vector2 pull = effect_ ? effect_->gravity : Vector2{};
    for (Particle& particle : particles_) {
        // Velocity changes before position, so this step's pull already counts: from rest, a pull
        // of -10 over 0.1 seconds gives a velocity of -1 and a move of -0.1.
        particle.velocity += pull * seconds;
        particle.position += Vector3(particle.velocity * seconds);
    }
}

// Emission for the span (from, to] of emission time: bursts at their times in
// every pass of the duration, [from, to] on the first step so time 0 counts.
void ParticleSystem::EmitOver(Ticks from, Ticks to) {
    const ParticleEffect& effect = *effect_;
    int count = static_cast<int>(RateCount(effect.rate, to) - RateCount(effect.rate, from));
    // One long step may touch several passes. With a looping duration of 1 second, a span from 0.9
    // to 2.1 covers passes 0 to 2, and a burst at time 0 fires at 1 and at 2.
    const Ticks firstPass = effect.looping ? from / effect.duration : 0;
    const Ticks lastPass = effect.looping ? to / effect.duration : 0;
    for (Ticks pass = firstPass; pass <= lastPass; ++pass) {
        for (const ParticleEffect::Burst& burst : effect.bursts) {
            // In a loop the end of one pass is the start of the next: count it once.
            if (effect.looping && burst.time == effect.duration) continue;
            const Ticks at = pass * effect.duration + burst.time;
            // Leaving out the start of the span keeps a burst on the border of two steps from
            // firing in both.
            if ((fresh_ ? at >= from : at > from) && at <= to) count += burst.count;
        }
    }
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    const ParticleEffect& effect = *effect_;
    // Particles over the cap are dropped, not saved for later: with a cap of 60 and 50 alive, a
    // burst of 24 gives 10. The room may be negative after a change to an effect with a smaller
    // cap; the loop then does not run.
    const int room = effect.maxParticles - particleCount();
    count = std::min(count, room);
    const Vector3 origin = transform().position();
    const float turn = transform().eulerAngles().z;
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        // Always three draws, in this order, so one seed gives one picture.
        particle.lifetime = static_cast<Ticks>(
            std::llround(random_.Range(static_cast<float>(effect.lifetime.first),
                                       static_cast<float>(effect.lifetime.second))));
        const float speed = random_.Range(effect.speed.first, effect.speed.second);
        // Half the spread goes to each side: an angle of 90 with a spread of 40 gives 70 to 110
        // degrees, before the object's turn.
        const float degrees =
            effect.angle + turn + random_.Range(-effect.spread / 2, effect.spread / 2);
        const float radians = degrees * kDeg2Rad;
        particle.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        particles_.push_back(particle);
    }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!effect_) return Color::white();
    return Color::Lerp(effect_->startColor, effect_->endColor, Life(particle));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (!effect_) return 0;
    return effect_->startSize + (effect_->endSize - effect_->startSize) * Life(particle);
}

void ParticleSystem::Draw(const DrawContext& context) {
    if (!effect_) return;
    for (const Particle& particle : particles_) {
        const Color color = ColorOf(particle);
        const float size = SizeOf(particle);
        if (color.a <= 0 || size <= 0) continue;
        if (effect_->sprite) {
            SpriteQuad::Draw(context, *effect_->sprite,
                             SpriteQuad::Centred(*effect_->sprite, particle.position, size), color);
            continue;
        }
        const Vector2 centre = context.WorldToPixel(particle.position);
        // Size is a full side in world units: 0.5 at 100 pixels a unit gives a half side of 25
        // pixels.
        const float half = size * context.pixelsPerUnit() / 2;
        const Renderer::Vertex square[4] = {
            {centre + Vector2(-half, half), color, {0, 1}},
            {centre + Vector2(half, half), color, {1, 1}},
            {centre + Vector2(half, -half), color, {1, 0}},
            {centre + Vector2(-half, -half), color, {0, 0}},
        };
        context.renderer().DrawQuad(nullptr, square);
    }
}

}  // namespace crumble
