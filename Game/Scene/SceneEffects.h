#pragma once
// Small components that scene designers attach to objects: the floor
// decoration grid drawn about the player, two turning props, a full-screen
// flash, a device-dependent layer gate and a reference check.
#include <array>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One of the grid's twelve cell patterns: a jitter offset, a mesh and a turn.
struct FloorDecorationCell {
    SR_STRUCT(FloorDecorationCell);

public:
    SR_FIELD(float, OffsetX) = 0;
    SR_FIELD(float, OffsetZ) = 0;
    SR_FIELD(int32_t, MeshIndex) = 0;
    SR_FIELD(int32_t, Rotation) = 0;

public:
    constexpr FloorDecorationCell() = default;
    constexpr FloorDecorationCell(float x, float z, int32_t mesh, int32_t degrees)
        : OffsetX(x), OffsetZ(z), MeshIndex(mesh), Rotation(degrees) {}
    OrvanEngine::Vector3 get_Offset() const { return OrvanEngine::Vector3(OffsetX, 0, OffsetZ); }
    int32_t get_MeshIndex() const { return MeshIndex; }
    int32_t get_Rotation() const { return Rotation; }
};

// Turns about its own up axis towards the player model's heading, faster
// the nearer it stands to the track's origin.
class FacingSpinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FacingSpinner, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Update);
    void Update();
};

// Turns by its curve about up while the player's tracker is within Range.
class ProximityTurner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ProximityTurner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Range) = 50.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, TurnCurve);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, StartRotation);
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;

    void Construct() override;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

// Puts a component's object on the gated layer and removes it on devices
// without the gate's feature.
class DeviceLayerGate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DeviceLayerGate, OrvanEngine::ScriptBehaviour);

public:
    static void Apply(const sr::Ref<OrvanEngine::Component>& component);
    // The first camera of the scene, noted at the first use; nothing reads it.
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Camera>, firstCamera);
};

// Answers whether its reference is set (a destroyed object is not).
class ReferenceCheck : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReferenceCheck, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(bool, required) = true;
    SR_FIELD(sr::Ref<OrvanEngine::Object>, reference);

    bool IsSet() const { return reference != nullptr; }
};

}  // namespace Game
