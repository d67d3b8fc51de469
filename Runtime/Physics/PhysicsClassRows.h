#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the 3D physics module, each with its place in the
// callback order.
inline constexpr ClassRow kPhysicsClassRows[] = {
    ORVAN_CLASS_ROW(Rigidbody, Component, kConcrete, 99, kCallbacksIC, .afterLoadBucket = kBucketComponentsFirst,
                    .required = {kClassTransform}, .conflicting = {kClassRigidbody2D, kClassCollider2D, kClassJoint2D}),
    ORVAN_CLASS_ROW(PhysicsManager, GlobalGameManager, kConcrete, 100, kCallbacksIC),
    ORVAN_CLASS_ROW(Collider, Component, kAbstract, 101, kCallbacksIC, .required = {kClassTransform},
                    .conflicting = {kClassRigidbody2D, kClassCollider2D, kClassJoint2D}),
    ORVAN_CLASS_ROW(Joint, Component, kAbstract, 102, kCallbacksNone, .required = {kClassRigidbody},
                    .conflicting = {kClassRigidbody2D, kClassCollider2D, kClassJoint2D}),
    ORVAN_CLASS_ROW(HingeJoint, Joint, kConcrete, 103, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(BoxCollider, Collider, kConcrete, 105, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(ConstantForce, Behaviour, kConcrete, 106, kCallbacksNone, .required = {kClassRigidbody},
                    .conflicting = {kClassRigidbody2D, kClassCollider2D, kClassJoint2D}),
    ORVAN_CLASS_ROW(PhysicMaterial, NamedObject, kConcrete, 107, kCallbacksIC),
    ORVAN_CLASS_ROW(SphereCollider, Collider, kConcrete, 108, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(CapsuleCollider, Collider, kConcrete, 109, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(FixedJoint, Joint, kConcrete, 110, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(CharacterJoint, Joint, kConcrete, 113, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(SpringJoint, Joint, kConcrete, 114, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(ConfigurableJoint, Joint, kConcrete, 116, kCallbacksIC, .allowsMultiple = true),
    ORVAN_CLASS_ROW(MeshCollider, Collider, kConcrete, 104, kCallbacksIC, .allowsMultiple = true),
    ORVAN_CLASS_ROW(RaycastCollider, Collider, kConcrete, 111, kCallbacksIC),
    ORVAN_CLASS_ROW(CharacterController, Collider, kConcrete, 112, kCallbacksIC),
    ORVAN_CLASS_ROW(WheelCollider, Collider, kConcrete, 115, kCallbacksIC),
    ORVAN_CLASS_ROW(Cloth, Behaviour, kAbstract, 117, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(InteractiveCloth, Cloth, kConcrete, 118, kCallbacksNone),
    ORVAN_CLASS_ROW(ClothRenderer, Renderer, kConcrete, 119, kCallbacksNone, .required = {kClassInteractiveCloth}),
    ORVAN_CLASS_ROW(SkinnedCloth, Cloth, kConcrete, 120, kCallbacksNone, .required = {kClassSkinnedMeshRenderer}),
    ORVAN_CLASS_ROW(TerrainCollider, Collider, kConcrete, 121, kCallbacksIC),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterPhysicsClassRows(ModuleRegistry& registry) { registry.AddClassRows(kPhysicsClassRows); }
