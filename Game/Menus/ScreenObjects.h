#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

// What the info screens do to the objects they show or hide.
namespace Game::ScreenObjects {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

inline void SetActive(const GameObjectRef& target, bool on) {
    if (target != nullptr) target->SetActive(on);
}

}  // namespace Game::ScreenObjects
