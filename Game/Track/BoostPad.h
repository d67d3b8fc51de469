#pragma once
// Three small pieces of the track: the speed pad the hero runs over (what
// it does to him is the hero's), the sign that shows a run distance while
// it bobs, and the set piece, whose collider is off once it is in play.
#include <cstdint>
#include <string_view>

#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/TextMesh.h"

namespace Game {

// Switches the object's own collider on or off, when it has one.
void SwitchOwnCollider(const sr::Ref<OrvanEngine::GameObject>& object, bool on);
inline void SwitchOffCollider(const sr::Ref<OrvanEngine::GameObject>& object) { SwitchOwnCollider(object, false); }

// Written ZoomraPad in the track's first description.
class BoostPad : public SpawnableObject {
    SR_CLASS(BoostPad, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/BoostPad")));

public:
    // A used pad stays where it is, its collider off; it is not handed back.
    void Release() override { SwitchOffCollider(get_gameObject()); }

private:
    SR_METHOD(OnPoolSpawned);
    // Handed out again, a pad used on its last placement takes the hero again.
    void OnPoolSpawned() { SwitchOwnCollider(get_gameObject(), true); }
};

class DistanceTV : public SpawnableObject {
    SR_CLASS(DistanceTV, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Distance TV")));

public:
    static constexpr std::string_view DistanceSuffix = " m";
    static constexpr float kForwardShift = 3.f;
    static constexpr float kBobSpeed = 1.5f;

    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, BobCurve);
    SR_FIELD(sr::Ref<OrvanEngine::TextMesh>, Label);

    // Handed out: 3 units further along its own forward, then bobbing.
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    void SetDistance(int32_t value);

private:
    SR_METHOD(DistanceBobTask);
    // From a random point of the curve, 1.5 times as fast, over twice its
    // length before it starts again; for as long as the sign is active.
    sr::Coro DistanceBobTask();
};

class SetPiece : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SetPiece, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Set Piece")));

public:
    void DisableCollider() { SwitchOffCollider(get_gameObject()); }

private:
    SR_METHOD(Start);
    void Start() { DisableCollider(); }
};

}  // namespace Game
