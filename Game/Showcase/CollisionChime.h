#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Logs the first touch of each collision with the other object's name and
// plays its object's AudioSource then, so the mix stays silent until the
// hit; logs a mouse press on its collider too.
class CollisionChime : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", CollisionChime, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnCollisionEnter);
    SR_METHOD(OnMouseDown);
    void OnCollisionEnter(sr::Ref<OrvanEngine::Collision> collision);
    void OnMouseDown();
};

}  // namespace Showcase
