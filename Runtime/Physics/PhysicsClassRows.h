#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the 3D physics module built so far, in its registration
// order; the module's other classes keep their rows in the core's table.
inline constexpr ClassRow kPhysicsClassRows[] = {
    ORVAN_CLASS_ROW(Rigidbody, Component, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(PhysicsManager, GlobalGameManager, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Collider, Component, kAbstract, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Joint, Component, kAbstract, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(HingeJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(BoxCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(ConstantForce, Behaviour, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(PhysicMaterial, NamedObject, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(SphereCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(CapsuleCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(FixedJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(CharacterJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(SpringJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(ConfigurableJoint, Joint, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(MeshCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(RaycastCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(CharacterController, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(WheelCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Cloth, Behaviour, kAbstract, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(InteractiveCloth, Cloth, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(ClothRenderer, Renderer, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(SkinnedCloth, Cloth, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(TerrainCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterPhysicsClassRows(ModuleRegistry& registry) { registry.AddClassRows(kPhysicsClassRows); }
