#pragma once

class ModuleRegistry;

// The 3D physics module: its classes, their class callbacks and the two
// services (IPhysics, IRaycast) that PhysicsManager's class initialisation
// installs.
void RegisterPhysicsModule(ModuleRegistry& registry);

void CreatePhysicsModule();
void DestroyPhysicsModule();
void CreatePhysXRaycast();
void DestroyPhysXRaycast();
