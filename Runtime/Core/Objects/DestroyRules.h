#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/EngineString.h"

class Object;
namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

// Immediate destruction with the engine's safety rules. A refusal is logged
// as an error with the instance ID concerned and leaves the object untouched.
// Main thread only; the batched deletions hold the object lock.

// A component is detached with its notifications, a game object destroyed
// with its whole hierarchy, anything else deleted directly. Null does
// nothing. `force` only skips the dependency check.
void DestroyObjectWithChecks(Object* object, bool force);
// Whether the component may leave its game object (no transform, no
// component depending on it); on refusal `error` holds the reason.
bool CanRemoveComponent(Orvan::Component& component, EngineString* error);
// "<script class> (Script)" for a script component, else the class name.
EngineString GetComponentDisplayName(Orvan::Component& component);
// Deactivates (kind 3), marks, detaches and deletes the game object with its
// descendants in one batch: deepest first, each game object's components in
// list order before the game object.
void DestroyGameObjectHierarchy(Orvan::GameObject& gameObject);

// Objects to delete in one batch, in order (null entries are skipped).
using DestroyList = DynamicArray<Object*>;
// Under one hold of the object lock: each object leaves the instance-ID map
// (event callbacks told) and is destructed and freed; the list is emptied.
void DestroyObjects(DestroyList& list);
// The objects of the IDs that are loaded (never loading), in one batch.
void DestroyObjectsByInstanceID(const int* instanceIDs, int count);

// Shut-down: every remaining game object (whole hierarchies), then every
// other object, the managers last.
void DestroyRemainingObjects();
