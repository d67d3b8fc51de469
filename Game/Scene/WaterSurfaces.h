#pragma once
// Larger water of several tiles sharing one material. The parent carries
// WaterQualityControl (the material's shader level and depth edge
// blending) and usually PlaneReflector (one planar reflection per camera
// and frame); each tile's WaterPatch tells both when it is about to be
// drawn. WaterSunDirection feeds a light's direction into the material,
// WaveDisplacementToggle switches the displacement variant with its own
// enabled state, and MeshSnapshot keeps a mesh's positions and normals.
#include <cstdint>
#include <string_view>

#include "Game/Scene/ReflectiveWater.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class PlaneReflector;

namespace WaterNames {
inline constexpr std::string_view EdgeBlendOnKeyword = "WATER_EDGEBLEND_ON";
inline constexpr std::string_view EdgeBlendOffKeyword = "WATER_EDGEBLEND_OFF";
inline constexpr std::string_view DisplacementOnKeyword = "WATER_DISPLACEMENT_ON";
inline constexpr std::string_view DisplacementOffKeyword = "WATER_DISPLACEMENT_OFF";
inline constexpr std::string_view LightDirection = "_WorldLightDir";
inline constexpr std::string_view WaterLayer = "Water";
}  // namespace WaterNames

// The bit of the named water layer; a scene without it leaves out layer 31.
int32_t WaterLayerBit();

namespace WaterKeywords {
// Turns the water shader's first keyword on and the second off.
void Switch(std::string_view on, std::string_view off);
}  // namespace WaterKeywords

class WaterQualityControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WaterQualityControl, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Material>, SharedMaterial);
    SR_FIELD(int32_t, WaterQuality) = 2;
    SR_FIELD(bool, EdgeBlend) = true;

    SR_METHOD(Update);
    void Update();
    void UpdateShader();
    void OnPatchRendered(const sr::Ref<OrvanEngine::Transform>& tile, const sr::Ref<OrvanEngine::Camera>& camera);
    // 501 for quality 2 and above, 301 for 1, 201 for 0 and below.
    static int32_t ShaderLevel(int32_t quality);
};

class WaterPatch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WaterPatch, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<PlaneReflector>, Reflector);
    SR_NONSERIALIZED_FIELD(sr::Ref<WaterQualityControl>, Control);

    SR_METHOD(Start);
    SR_METHOD(OnWillRenderObject);
    void Start() { AcquireComponents(); }
    void OnWillRenderObject();
    void AcquireComponents();
};

class WaterSunDirection : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WaterSunDirection, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<WaterQualityControl>()));

public:
    SR_FIELD(sr::Ref<OrvanEngine::Component>, SunLight);
    SR_NONSERIALIZED_FIELD(sr::Ref<WaterQualityControl>, Control);

    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

class WaveDisplacementToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WaveDisplacementToggle, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<WaterQualityControl>()));

public:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Awake();
    void OnEnable();
    void OnDisable();
};

// Marks a water object as displaced; nothing of its own.
class WaveDisplacementMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WaveDisplacementMarker, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<WaterQualityControl>()));
};

class MeshSnapshot : public System::Object {
    SR_CLASS(MeshSnapshot, System::Object);

public:
    using Points = sr::Ref<sr::Array<OrvanEngine::Vector3>>;
    static sr::Ref<MeshSnapshot> Create(const sr::Ref<OrvanEngine::Mesh>& mesh);
    void Restore();

    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, mesh);
    SR_FIELD(Points, vertices);
    SR_FIELD(Points, normals);
};

}  // namespace Game
