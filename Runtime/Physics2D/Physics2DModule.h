#pragma once
#include "Runtime/Core/Math/Vector2f.h"

class ModuleRegistry;
class Physics2DManager;
class b2World;
class b2Body;
class CollisionListener2D;

// The 2D physics module: its 16 classes, their class callbacks and internal
// calls. Physics2DSettings' class initialisation starts the module
// (Physics2DModuleStartup) and its clean-up stops it.
void RegisterPhysics2DModule(ModuleRegistry& registry);

void Physics2DModuleStartup();
void Physics2DModuleShutdown();

// One world for the process, with its static ground body; the listener and
// the filter outlive world replacements.
void CreateWorld(const Vector2f& gravity);
void DestroyWorld();
// Replaces the world when a level load left it without any 2D object.
void RecreateWorldIfEmpty();

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetGroundBody();
CollisionListener2D* GetCollisionListener2D();
