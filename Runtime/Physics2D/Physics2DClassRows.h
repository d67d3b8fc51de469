#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the 2D physics module, in its registration order.
inline constexpr ClassRow kPhysics2DClassRows[] = {
    ORVAN_CLASS_ROW(Physics2DSettings, GlobalGameManager, kConcrete, 124, kCallbacksIC),
    ORVAN_CLASS_ROW(Rigidbody2D, Component, kConcrete, 125, kCallbacksIC, .afterLoadBucket = kBucketComponentsFirst,
                    .required = {kClassTransform},
                    .conflicting = {kClassRigidbody, kClassCollider, kClassJoint, kClassConstantForce}),
    ORVAN_CLASS_ROW(Collider2D, Behaviour, kAbstract, 126, kCallbacksIC, .required = {kClassTransform},
                    .conflicting = {kClassRigidbody, kClassCollider, kClassJoint, kClassConstantForce}),
    ORVAN_CLASS_ROW(CircleCollider2D, Collider2D, kConcrete, 127, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(PolygonCollider2D, PolygonColliderBase2D, kConcrete, 128, kCallbacksNone,
                    .allowsMultiple = true),
    ORVAN_CLASS_ROW(PolygonColliderBase2D, Collider2D, kAbstract, 129, kCallbacksNone),
    ORVAN_CLASS_ROW(BoxCollider2D, Collider2D, kConcrete, 130, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(EdgeCollider2D, Collider2D, kConcrete, 131, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(Joint2D, Behaviour, kAbstract, 132, kCallbacksNone, .required = {kClassTransform, kClassRigidbody2D},
                    .conflicting = {kClassRigidbody, kClassCollider, kClassJoint, kClassConstantForce}),
    ORVAN_CLASS_ROW(AnchoredJoint2D, Joint2D, kAbstract, 133, kCallbacksNone),
    ORVAN_CLASS_ROW(SpringJoint2D, AnchoredJoint2D, kConcrete, 134, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(DistanceJoint2D, AnchoredJoint2D, kConcrete, 135, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(HingeJoint2D, AnchoredJoint2D, kConcrete, 136, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(SliderJoint2D, AnchoredJoint2D, kConcrete, 137, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(WheelJoint2D, AnchoredJoint2D, kConcrete, 138, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(PhysicsMaterial2D, NamedObject, kConcrete, 139, kCallbacksNone),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterPhysics2DClassRows(ModuleRegistry& registry) { registry.AddClassRows(kPhysics2DClassRows); }
