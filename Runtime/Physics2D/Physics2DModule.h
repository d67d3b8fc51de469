#pragma once
#include "Runtime/Core/Math/Vector2f.h"

class ModuleRegistry;
class Physics2DManager;
class b2World;
class b2Body;
class CollisionListener2D;
struct ContactRecord2D;
namespace System {
class Object;
}

// The 2D physics module: its 16 classes and their class callbacks. Physics2DSettings' class initialisation starts the module
// (Physics2DModuleStartup) and its clean-up stops it.
void RegisterPhysics2DModule(ModuleRegistry& registry);

// The script Collision2D a contact's message carries. The module's scripting
// library installs it when it registers; without it the message carries no
// object.
using Collision2DToScriptFunction = System::Object* (*)(const ContactRecord2D& record);
void SetCollision2DToScript(Collision2DToScriptFunction convert);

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
