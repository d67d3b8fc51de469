#pragma once
#include <string>

#include "Platform/Host/Geometry.h"

namespace Orvan {
class GameObject;
}

// The game objects an input script and a run's tracing name.

// The game object of the name with the lowest instance ID (an active one
// when asked), so that a run always finds the same one; null for none. A
// name with slashes that no object has is a path read from its end: the
// object is its last part and each part before it the parent above ("#N"
// for a part: its parent's child N, from 0), as far up as the path goes.
Orvan::GameObject* FindGameObjectByName(const std::string& name, bool activeOnly);

// How many active game objects the name (or the end of a path) gives.
int CountActiveGameObjectsNamed(const std::string& name);

// How many loaded game objects are active (a crowded stretch of a run holds
// the most).
int CountActiveGameObjects();

// Where a tap on the named active object lands, in the main view's points:
// the screen centre of its renderer's bounds, or of its collider's when it
// has no renderer, through the first on-screen camera that draws its layer.
// False with the reason when there is no such place. When more than one
// active object has the name the first is tapped and `why` says so.
bool GameObjectTapPoint(const std::string& name, host::Point& at, std::string& why);

// Whether the named active object takes touches: it has a collider and the
// collider is on (a button switched off turns its collider off).
bool GameObjectTakesTouches(const std::string& name);

// Whether the named active object has a collider at all, on or off: only
// such an object can be told to take no touches yet.
bool GameObjectHasCollider(const std::string& name);
