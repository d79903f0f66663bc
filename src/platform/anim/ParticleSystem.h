#pragma once

#include <memory>
#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/core/Math.h"
#include "platform/core/Ticks.h"
#include "platform/render/Drawable.h"
#include "platform/sys/Random.h"

namespace crumble {

// Emits and draws the particles of an effect (ParticleEffect.h) on its
// object's render layer, at its sorting layer and order, oldest first.
//
// Timing, in ticks of game time: the system steps in the Update phase. Play
// only arms it; emission starts in the next step, from where the object is
// then, with the bursts at time 0 in that first step. Each step first moves
// and ages the particles already alive (removing those whose lifetime is up),
// then emits what the step's span of emission time calls for.
//
// Determinism: each Play draws one number from Random::Global() as the seed
// of the system's own generator, so a run with the same seed repeats exactly
// and a system does not disturb other users of the global stream.
//
// Play on a system that is emitting does nothing. Stop ends emission and
// leaves the live particles to finish; Clear removes them. Disabling the
// component or its object stops and clears it; with playOnAwake it plays
// whenever it is enabled.
class ParticleSystem : public Drawable {
public:
    struct Particle {
        Vector3 position;  // world
        Vector2 velocity;  // world units a second
        Ticks age = 0;
        Ticks lifetime = 0;
    };

    ParticleSystem();
    // A copy has the effect and settings; it is not playing and has no particles.
    ParticleSystem(const ParticleSystem& other);

    const std::shared_ptr<ParticleEffect>& effect() const { return effect_; }
    void SetEffect(std::shared_ptr<ParticleEffect> effect) { effect_ = std::move(effect); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // --- playing ---
    void Play();
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    // Emitting, or any particle still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }

    // --- particles ---
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    bool HasContent() const override { return !particles_.empty(); }
    void Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static Ticks Now();
    void Step(Ticks elapsed);
    void Move(Ticks elapsed);
    void EmitOver(Ticks from, Ticks to);
    void Emit(int count);

    std::shared_ptr<ParticleEffect> effect_;
    bool playOnAwake_ = true;
    bool emitting_ = false;
    bool fresh_ = false;  // armed by Play, not stepped yet
    Ticks emitTime_ = 0;  // emission time since Play, across loops
    Ticks lastTick_ = 0;
    Random random_;
    std::vector<Particle> particles_;
};

}  // namespace crumble
