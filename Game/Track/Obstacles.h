#pragma once
// Obstacles on the track. Each decides a contact through its own resolver
// and, struck by the hero (the hero's tracking and a flag come with the
// strike), hides and plays its effects. A wall's outcome depends on the
// hero's move: a jump clears it only from above its top, a swipe only past
// its side; while the hero is invincible he smashes it. A breakable
// obstacle vanishes with an impact; both go back to their generator at
// once. A debris obstacle bursts into pooled pieces and a drifting dust
// and stays out, hidden, until its owner is gone or everything is taken
// back. The sound relay plays a clip on an animation's events.

#include "Game/Enemies/Enemy.h"
#include "Game/Track/TrackObstacle.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class CharacterSplineTracker;

class BreakableObstacle : public TrackObstacle {
    SR_CLASS(BreakableObstacle, TrackObstacle);

public:
    // Without the flag: hidden and its impact played. Always released.
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) override;

protected:
    sr::Ref<HitResponse> MakeResolver() override;
};

// The debris and breakable obstacles' rule: nothing in the hero's grace,
// a defeat while he is invincible, a stumble with rings, else the kind's
// lethal outcome.
class DebrisObstacleResolver : public HitResponse {
    SR_CLASS(DebrisObstacleResolver, HitResponse);

public:
    DebrisObstacleResolver() : HitResponse(HitResponseKind::Fatal) {}

protected:
    void Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) override;
    virtual HitResponseKind Lethal() const { return HitResponseKind::Fatal; }
};

class BreakableObstacleResolver : public DebrisObstacleResolver {
    SR_CLASS(BreakableObstacleResolver, DebrisObstacleResolver);

protected:
    HitResponseKind Lethal() const override { return HitResponseKind::BossHit; }
};

// Plays its clip through the game's audio on any of three animation events.
class ObstacleSfxRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ObstacleSfxRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, Clip);

    void PlaySfx1() { Play(); }
    void PlaySfx2() { Play(); }
    void PlaySfx3() { Play(); }

private:
    SR_METHOD(PlaySfx1);
    SR_METHOD(PlaySfx2);
    SR_METHOD(PlaySfx3);
    void Play();
};

}  // namespace Game
