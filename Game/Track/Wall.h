#pragma once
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

class Wall : public TrackObstacle {
    SR_CLASS(Wall, TrackObstacle);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Obstacles/Wall")));

public:
    // The smash every wall plays, shared by them all.
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AudioClip>, SmashSfx);

    // The contact's outcome of a jump and of a side swipe: code 6 when the
    // wall stands behind the hero or its top lies low enough (the jump) or
    // the hero passes beyond its side (the swipe), else fatal.
    HitResponseKind JumpOutcome();
    HitResponseKind SwipeOutcome(float sideClearance);
    // While the hero is invincible: the smash is told, the wall hidden and,
    // without the flag, its impact played. Always the smash sound and the
    // release.
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) override;

protected:
    sr::Ref<HitResponse> MakeResolver() override;
};

class WallResolver : public HitResponse {
    SR_CLASS(WallResolver, HitResponse);

public:
    WallResolver() : HitResponse(HitResponseKind::Fatal) {}
    explicit WallResolver(sr::Ref<Wall> owner) : HitResponse(HitResponseKind::Fatal), wall(std::move(owner)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<Wall>, wall);

protected:
    void Decide(const sr::Ref<System::Object>& state, bool, bool, float) override;
};

}  // namespace Game
