#pragma once
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

class Rigidbody;

// A 3D physics shape (engine calls).
class Collider : public Component {
    SR_CLASS_IN("OrvanEngine", Collider, Component);

public:
    bool get_enabled();
    void set_enabled(bool value);
    // The body the shape moves with; null for a static shape.
    sr::Ref<Rigidbody> get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // In world space.
    Bounds get_bounds();
};

// A box shape: its centre and size in the object's space.
class BoxCollider : public Collider {
    SR_CLASS_IN("OrvanEngine", BoxCollider, Collider);

public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
};

// A character's capsule moved by script, colliding as it goes.
class CharacterController : public Collider {
    SR_CLASS_IN("OrvanEngine", CharacterController, Collider);

public:
    // The controller's collision flags of the move, unchanged.
    int32_t Move(Vector3 motion);
    bool get_isGrounded();
    // Of the last move.
    Vector3 get_velocity();
};

// The collider of a terrain. Its data object is the terrain module's; this
// class passes it on unchanged.
class TerrainCollider : public Collider {
    SR_CLASS_IN("OrvanEngine", TerrainCollider, Collider);

public:
    void set_terrainData(const sr::Ref<Object>& value);
};

}  // namespace OrvanEngine
