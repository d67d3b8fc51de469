#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

class ModuleRegistry;

// The internal-call bodies of the scene's script classes (game objects,
// components, transforms, behaviours, text assets and gizmos), the log and
// web requests, one registration per area. RegisterSceneBindings runs them all; RegisterSceneBindingsModule
// adds it to the bridge's registration.
void RegisterSceneBindingsModule(ModuleRegistry& registry);
void RegisterSceneBindings();
void RegisterGameObjectBindings();
void RegisterObjectBindings();
void RegisterDebugBindings();
void RegisterTransformBindings();
void RegisterBehaviourBindings();
void RegisterWWWBindings();

// The game object of a component, or the engine exception "The component is
// not attached to any game object!".
Orvan::GameObject& GameObjectOfComponentOrRaise(Orvan::Component& component);
