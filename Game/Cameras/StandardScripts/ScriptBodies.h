#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"

// What the camera scripts do to the rigidbody of their object.
namespace Game::ScriptBodies {

inline void FreezeRotation(OrvanEngine::ScriptBehaviour& behaviour) {
    if (const sr::Ref<OrvanEngine::Rigidbody> body = behaviour.get_rigidbody(); body != nullptr)
        body->set_freezeRotation(true);
}

}  // namespace Game::ScriptBodies
