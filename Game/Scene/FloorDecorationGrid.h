#pragma once
#include <array>
#include <cstdint>

#include "Game/Scene/SceneEffects.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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

}  // namespace Game
