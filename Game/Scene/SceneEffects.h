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

// A GridSize × GridSize block of decoration cells, CellSize apart, drawn
// each frame around the player (in whole-cell steps) with a fade towards
// the block's edge, on the themes whose decoration is on (without the
// kUndecoratedTheme bit in their flags).
class FloorDecorationGrid : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FloorDecorationGrid, OrvanEngine::ScriptBehaviour);

public:
    using MeshArray = sr::Array<sr::Ref<OrvanEngine::Mesh>>;
    using MaterialArray = sr::Array<sr::Ref<OrvanEngine::Material>>;
    using MaterialList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Material>>;
    static constexpr int32_t kPatternSize = 12;
    // The bit of a track theme's flags that turns its decoration off.
    static constexpr int32_t kUndecoratedTheme = 64;

    SR_FIELD(sr::Ref<MeshArray>, Meshes);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, BaseMaterial);
    SR_NONSERIALIZED_FIELD(sr::Ref<MaterialArray>, CellMaterials);
    SR_FIELD(int32_t, GridSize) = 9;
    SR_NONSERIALIZED_FIELD(int32_t, GridWidth) = 9;
    SR_NONSERIALIZED_FIELD(int32_t, CellCount) = 81;
    SR_FIELD(float, CellSize) = 31.f;
    SR_FIELD(float, JitterScale) = 0.06f;
    SR_FIELD(OrvanEngine::Vector3, MeshScale) = OrvanEngine::Vector3(1.5f, 1.5f, 1.f);
    SR_FIELD(bool, RotateCells) = true;
    SR_FIELD(int32_t, ThemeOverride) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<FloorDecorationCell>>, Pattern);
    SR_STATIC_FIELD(sr::Ref<FloorDecorationGrid>, Instance);

    FloorDecorationGrid();

    // Where cell i lies for a player at `player` (the grid at `origin`),
    // and which pattern entry it takes.
    struct CellPlace {
        OrvanEngine::Vector3 position;
        int32_t patternIndex = 0;
    };
    CellPlace PlaceCell(int32_t cell, OrvanEngine::Vector3 player, OrvanEngine::Vector3 origin) const;
    // 1 at the player, 0 at and beyond half the block's width (horizontally).
    float Fade(OrvanEngine::Vector3 player, OrvanEngine::Vector3 at) const;
    // A new list of the cell materials.
    sr::Ref<MaterialList> GetMaterials() const;
    // Draws the cells for a player at the position; the theme's decoration
    // flag is the caller's.
    void DrawCells(OrvanEngine::Vector3 player);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnDecorationThemeChanged);
    void Awake() { Instance = this; }
    void Start();
    void Update();
    void OnDestroy();
    void OnDecorationThemeChanged(sr::Ref<System::Object>, int32_t theme) { ThemeOverride = theme; }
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

// A white flash over the whole screen that fades out over its duration; a
// start takes effect at the next frame, the last one asked winning.
class ScreenFlash : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenFlash, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Material>, FlashMaterial);
    SR_NONSERIALIZED_FIELD(bool, StartRequested) = false;
    SR_NONSERIALIZED_FIELD(float, RequestedDuration) = 0;
    SR_NONSERIALIZED_FIELD(bool, Fading) = false;
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, FadeDuration) = 0;
    SR_NONSERIALIZED_FIELD(float, Alpha) = 0;

    void StartFlash(float duration) {
        StartRequested = true;
        RequestedDuration = duration;
    }
    void StopFlash() { Fading = false; }

protected:
    SR_METHOD(Update);
    SR_METHOD(OnPostRender);
    void Update();
    void OnPostRender();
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
