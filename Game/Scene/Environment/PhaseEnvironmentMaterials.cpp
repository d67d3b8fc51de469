#include "Game/Scene/Environment/PhaseEnvironmentMaterials.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseVisualSupport.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/LightingController.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Mathf;

using PhaseVisualSupport::AuthoringError;
using PhaseVisualSupport::Listen;
using PhaseVisualSupport::RecordSection;

namespace N = PhaseVisualNames;

namespace {

// The settings' per-phase array, always four entries (missing ones 0).
template<class A>
sr::Ref<A> FourOf(const sr::Ref<A>& authored) {
    auto four = A::New(PhaseEnvironmentMaterials::kPhases);
    if (authored.get() != nullptr)
        for (int32_t i = 0; i < PhaseEnvironmentMaterials::kPhases && i < authored->Length(); ++i)
            (*four)[i] = (*authored)[i];
    return four;
}

}  // namespace

void PhaseEnvironmentMaterials::Awake() {
    if (environmentNames.get() == nullptr || environmentNames->Length() == 0) {
        environmentNames = TextArray::New(2);
        (*environmentNames)[0] = sr::Str(N::EnvironmentNameA);
        (*environmentNames)[1] = sr::Str(N::EnvironmentNameB);
    }
    EventBus::Listen<Events::GeneratedMaterialsReady>(sr::Ref<System::Object>(this));
}

void PhaseEnvironmentMaterials::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PhaseEnvironmentMaterials::OnRunStartInfo(sr::Ref<System::Object> record) { sectionOverride = RecordSection(record); }

void PhaseEnvironmentMaterials::OnGeneratedMaterialsReady() {
    const sr::Ref<GeneratedMaterialProvider>& provider = GeneratedMaterialProvider::instance;
    generatedMaterials = provider != nullptr ? provider->GetMaterials() : MaterialList::New();
    generatedMaterialsReady = true;
}

void PhaseEnvironmentMaterials::Start() {
    const bool clearMasks = DeviceFeatureTable::IsFeatureEnabled(N::EnvironmentMaskFeature);
    const sr::Ref<PhaseEnvironmentSettings>& settings = PhaseEnvironmentSettings::instance;
    valuesA = FourOf(settings != nullptr ? settings->phaseValueA : nullptr);
    valuesB = FourOf(settings != nullptr ? settings->phaseValueB : nullptr);
    valuesC = FourOf(settings != nullptr ? settings->phaseValueC : nullptr);
    textures = FourOf(settings != nullptr ? settings->phaseTextures : nullptr);
    secondGroupShade = settings != nullptr ? settings->secondGroupShade : 0.0f;
    Listen(this, Events::RunStartInfo, EventBusPriority::First);
    Listen(this, Events::EnvironmentPhaseChanged, EventBusPriority::Last);
    const int32_t sets = environmentNames->Length();
    groupA = ObjectArray::New(sets);
    groupB = ObjectArray::New(sets);
    materialsA = MaterialArray::New(sets);
    materialsB = MaterialArray::New(sets);
    currentValues = sr::New<PhaseMaterialValues>();
    currentValues->a = (*valuesA)[0];
    currentValues->b = (*valuesB)[0];
    currentValues->c = (*valuesC)[0];
    currentValues->texture = (*textures)[0];
    currentValues->colour = LightingController::GetCurrentColour();
    fromValues = currentValues->Copy();
    toValues = currentValues->Copy();
    Gather(N::EnvironmentTagA, groupA, materialsA, clearMasks);
    Gather(N::EnvironmentTagB, groupB, materialsB, clearMasks);
    useGeneratedMaterials = DeviceFeatureTable::IsFeatureEnabled(N::GeneratedMaterialsFeature);
    if (generatedMaterialsReady) OnGeneratedMaterialsReady();  // announced before this start
}

void PhaseEnvironmentMaterials::Gather(std::string_view tag, const sr::Ref<ObjectArray>& group,
                                       const sr::Ref<MaterialArray>& materials, bool clearMasks) {
    const auto tagged = OrvanEngine::GameObject::FindGameObjectsWithTag(sr::Str(tag));
    if (tagged.get() != nullptr)
        for (const sr::Ref<OrvanEngine::GameObject>& object : *tagged)
            for (int32_t j = 0; j < environmentNames->Length(); ++j)
                if (object != nullptr && (*environmentNames)[j] != nullptr &&
                    object->get_name()->Contains((*environmentNames)[j]))
                    (*group)[j] = object;  // a later match wins
    for (int32_t j = 0; j < group->Length(); ++j) {
        const sr::Ref<OrvanEngine::GameObject>& object = (*group)[j];
        if (object == nullptr) continue;
        if (const sr::Ref<OrvanEngine::Renderer> renderer = object->get_renderer(); renderer != nullptr)
            (*materials)[j] = renderer->get_material();
        if (clearMasks)
            if (const sr::Ref<EnvironmentLayerMask> layers = object->GetComponent<EnvironmentLayerMask>(); layers != nullptr)
                layers->mask = 0;
        if (const sr::Ref<OrvanEngine::Material>& material = (*materials)[j]; material != nullptr) {
            material->SetTexture(sr::Str(N::EnvFromTextureProperty), currentValues->texture);
            material->SetTexture(sr::Str(N::EnvToTextureProperty), currentValues->texture);
            material->SetColor(sr::Str(N::EnvTintProperty), currentValues->colour);
        }
    }
}

void PhaseEnvironmentMaterials::OnPhaseChanged(int32_t phase) {
    if (currentValues.get() == nullptr) return;  // not started yet
    fromValues = currentValues;
    toValues = toValues->Copy();
    if (phase >= 0 && phase < kPhases) {
        toValues->a = (*valuesA)[phase];
        toValues->b = (*valuesB)[phase];
        toValues->c = (*valuesC)[phase];
        toValues->texture = (*textures)[phase];
    }
    toValues->colour = LightingController::GetTargetColour();
    currentValues = toValues;
    const sr::Ref<TrackTheme> section = PhaseSection(sectionOverride, "PhaseEnvironmentMaterials");
    if (section == nullptr) return;
    if (section->environmentIndex < 0 || section->environmentIndex >= groupA->Length()) {
        AuthoringError("PhaseEnvironmentMaterials", "no environment set " + std::to_string(section->environmentIndex));
        return;
    }
    environmentIndex = section->environmentIndex;
    for (const sr::Ref<ObjectArray>& group : {groupA, groupB})
        for (const sr::Ref<OrvanEngine::GameObject>& object : *group)
            if (object != nullptr) object->SetActive(false);
    for (const sr::Ref<ObjectArray>& group : {groupA, groupB})
        if (const sr::Ref<OrvanEngine::GameObject>& object = (*group)[environmentIndex]; object != nullptr)
            object->SetActive(true);
    for (const sr::Ref<MaterialArray>& materials : {materialsA, materialsB})
        if (const sr::Ref<OrvanEngine::Material>& material = (*materials)[environmentIndex]; material != nullptr) {
            material->SetTexture(sr::Str(N::EnvFromTextureProperty), fromValues->texture);
            material->SetTexture(sr::Str(N::EnvToTextureProperty), toValues->texture);
        }
    StopAllCoroutines();
    StartCoroutine(FadeRoutine());
}

void PhaseEnvironmentMaterials::Step(float t) {
    const float a = Mathf::Lerp(fromValues->a, toValues->a, t);
    const float b = Mathf::Lerp(fromValues->b, toValues->b, t);
    const float c = Mathf::Lerp(fromValues->c, toValues->c, t);
    const Color colour = Color::Lerp(fromValues->colour, toValues->colour, t);
    const float shadeB = 1.0f - secondGroupShade;
    const Color shades[] = {Color(a, a, a, 1.0f), Color(shadeB, shadeB, shadeB, 1.0f)};
    const sr::Ref<MaterialArray> groups[] = {materialsA, materialsB};
    for (int g = 0; g < 2; ++g)
        if (const sr::Ref<OrvanEngine::Material>& material = (*groups[g])[environmentIndex]; material != nullptr) {
            material->SetColor(sr::Str(N::EnvShadeProperty), shades[g]);
            material->SetFloat(sr::Str(N::EnvValueProperty), b);
            material->SetColor(sr::Str(N::EnvTintProperty), colour);
            material->SetFloat(sr::Str(N::EnvBlendProperty), t);
        }
    const float global = Mathf::Clamp01(c);
    OrvanEngine::Shader::SetGlobalFloat(sr::Str(N::EnvGlobalProperty), global);
    if (useGeneratedMaterials && generatedMaterials.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Material>& material : *generatedMaterials)
            if (material != nullptr) material->SetFloat(sr::Str(N::EnvGlobalProperty), global);
}

sr::Coro PhaseEnvironmentMaterials::FadeRoutine() {
    while (useGeneratedMaterials && !generatedMaterialsReady) co_yield nullptr;
    const float duration = EnvironmentPhaseManager::MaterialFade();
    for (float remaining = duration; remaining > 0.0f;) {
        remaining -= OrvanEngine::Time::get_deltaTime();
        Step(PhaseFadeAt(remaining, duration));
        co_yield nullptr;
    }
}

sr::Ref<PhaseEnvironmentMaterials::MaterialList> PhaseEnvironmentMaterials::FindMaterialsUsingShader(
    const sr::Ref<System::String>& shaderName) {
    auto found = MaterialList::New();
    const auto renderers = OrvanEngine::Resources::FindObjectsOfTypeAll<OrvanEngine::Renderer>();
    if (renderers.get() == nullptr || shaderName.get() == nullptr) return found;
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers) {
        const auto shared = renderer != nullptr ? renderer->get_sharedMaterials() : nullptr;
        if (shared.get() == nullptr) continue;
        for (const sr::Ref<OrvanEngine::Material>& material : *shared) {
            if (material == nullptr || found->Contains(material)) continue;
            const sr::Ref<OrvanEngine::Shader> shader = material->get_shader();
            if (shader != nullptr && shader->get_name() == shaderName)
                found->Add(material);
        }
    }
    return found;
}

}  // namespace Game
