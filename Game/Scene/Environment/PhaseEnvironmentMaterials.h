#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Menus/PresentationServices.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Track/TrackCatalogue.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class PhaseEnvironmentMaterials : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PhaseEnvironmentMaterials, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kPhases = 4;
    using TextArray = sr::Array<sr::Ref<System::String>>;
    using FloatArray = sr::Array<float>;
    using TextureArray = sr::Array<sr::Ref<OrvanEngine::Texture>>;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    using MaterialArray = sr::Array<sr::Ref<OrvanEngine::Material>>;
    using MaterialList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Material>>;

    SR_FIELD(sr::Ref<TextArray>, environmentNames);
    SR_NONSERIALIZED_FIELD(sr::Ref<PhaseMaterialValues>, fromValues);
    SR_NONSERIALIZED_FIELD(sr::Ref<PhaseMaterialValues>, currentValues);
    SR_NONSERIALIZED_FIELD(sr::Ref<PhaseMaterialValues>, toValues);
    SR_NONSERIALIZED_FIELD(sr::Ref<MaterialList>, generatedMaterials);
    SR_NONSERIALIZED_FIELD(bool, useGeneratedMaterials) = false;
    SR_NONSERIALIZED_FIELD(int32_t, sectionOverride) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, environmentIndex) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatArray>, valuesA);
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatArray>, valuesB);
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatArray>, valuesC);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextureArray>, textures);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, groupA);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, groupB);
    SR_NONSERIALIZED_FIELD(sr::Ref<MaterialArray>, materialsA);
    SR_NONSERIALIZED_FIELD(sr::Ref<MaterialArray>, materialsB);
    SR_NONSERIALIZED_FIELD(float, secondGroupShade) = 0;
    SR_STATIC_FIELD(bool, generatedMaterialsReady) = false;

    void OnPhaseChanged(int32_t phase);
    SR_METHOD(OnGeneratedMaterialsReady);
    void OnGeneratedMaterialsReady();
    // Every renderer's shared materials drawn with the named shader, each
    // once, in the order found (inactive objects and assets included).
    static sr::Ref<MaterialList> FindMaterialsUsingShader(const sr::Ref<System::String>& shaderName);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnEnvironmentPhaseChanged);
    SR_METHOD(OnRunStartInfo);
    void OnEnvironmentPhaseChanged(EnvironmentPhase phase) { OnPhaseChanged(static_cast<int32_t>(phase)); }
    void OnRunStartInfo(sr::Ref<System::Object> record);
    void Gather(std::string_view tag, const sr::Ref<ObjectArray>& group, const sr::Ref<MaterialArray>& materials,
                bool clearMasks);
    void Step(float t);
    sr::Coro FadeRoutine();
};

}  // namespace Game
