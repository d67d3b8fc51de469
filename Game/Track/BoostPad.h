#pragma once
// Small pieces of the track: the speed pad the hero runs over (what it
// does to him is the hero's) and the set piece, whose collider is off once
// it is in play. The sign that shows a run distance is DistanceTV.h's.
#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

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
