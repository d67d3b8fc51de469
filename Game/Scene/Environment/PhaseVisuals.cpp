#include "Game/Scene/Environment/PhaseVisuals.h"

#include <string>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/LightingController.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

using OrvanEngine::Color;
using OrvanEngine::Mathf;
namespace N = PhaseVisualNames;

sr::Ref<TrackGenerator> HeroGenerator() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_Generator() : sr::Ref<TrackGenerator>();
}

void AuthoringError(std::string_view who, const std::string& what) {
    OrvanEngine::Debug::LogError(sr::Str(std::string(who) + ": " + what));
}

// Entry `index` of an authored array, or null (logged) beyond it.
template<class T>
sr::Ref<T> Entry(const sr::Ref<sr::Array<sr::Ref<T>>>& items, int32_t index, std::string_view who,
                 std::string_view what) {
    if (items.get() == nullptr || index < 0 || index >= items->Length()) {
        AuthoringError(who, "no " + std::string(what) + " " + std::to_string(index));
        return nullptr;
    }
    return (*items)[index];
}

int32_t RecordSection(const sr::Ref<System::Object>& record) {
    const auto* start = dynamic_cast<RunStartRecord*>(record.get());
    return start != nullptr ? start->sectionIndex : -1;
}

// The lighting's colour with its red, green and blue brightened, alpha 1.
Color Glow(Color colour, float brightness) {
    return Color(colour.r * brightness, colour.g * brightness, colour.b * brightness, 1.0f);
}

void Listen(OrvanEngine::ScriptBehaviour* self, EventId event, EventBusPriority priority) {
    EventBus::Listen(event, sr::Ref<System::Object>(self), priority);
}

}  // namespace

float PhaseFadeAt(float remaining, float duration) { return 1.0f - Mathf::Clamp01(remaining / duration); }

sr::Ref<TrackTheme> PhaseSection(int32_t sectionOverride, std::string_view who) {
    int32_t index = sectionOverride;
    if (index == -1) {
        const sr::Ref<TrackGenerator> generator = HeroGenerator();
        if (generator == nullptr) return nullptr;  // no section to read: the caller stops there
        index = generator->get_ActiveTheme();
        if (index < 0) return nullptr;  // the generator has no section yet
    }
    const sr::Ref<TrackTheme> section = TrackDatabase::GetSection(index);
    if (section == nullptr) AuthoringError(who, "no track section " + std::to_string(index));
    return section;
}

// The generated materials.

sr::Ref<GeneratedMaterialProvider::MaterialList> GeneratedMaterialProvider::GetMaterials() const {
    auto list = MaterialList::New();
    if (materials.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Material>& material : *materials)
            if (material != nullptr) list->Add(material);
    return list;
}

void GeneratedMaterialProvider::Start() {
    PhaseEnvironmentMaterials::generatedMaterialsReady = true;
    EventBus::Send<Events::GeneratedMaterialsReady>();
}

// The backdrop.

void PhaseBackdropController::Awake() {
    if (backdropNames.get() == nullptr || backdropNames->Length() == 0) {
        backdropNames = TextArray::New(2);
        (*backdropNames)[0] = sr::Str(N::BackdropNameA);
        (*backdropNames)[1] = sr::Str(N::BackdropNameB);
    }
    Listen(this, Events::EnvironmentPhaseChanged, EventBusPriority::Last);
    Listen(this, Events::RunStartInfo, EventBusPriority::First);
    Listen(this, Events::LevelReady, EventBusPriority::Normal);
}

void PhaseBackdropController::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PhaseBackdropController::OnRunStartInfo(sr::Ref<System::Object> record) { sectionOverride = RecordSection(record); }

void PhaseBackdropController::OnLevelReady() {
    if (const sr::Ref<TrackGenerator> generator = HeroGenerator(); generator != nullptr)
        sectionOverride = generator->StartSectionIndex;
    Apply();
}

void PhaseBackdropController::OnPhaseChanged(int32_t phase) {
    glowFrom = Glow(LightingController::GetCurrentColour(), brightness);
    glowTo = Glow(LightingController::GetTargetColour(), brightness);
    tintFrom = tint;
    if (phaseTints.get() == nullptr || phase < 0 || phase >= phaseTints->Length()) {
        AuthoringError("PhaseBackdropController", "no tint for phase " + std::to_string(phase));
        return;
    }
    tintTo = (*phaseTints)[phase];
    Apply();
    if (!backdropsResolved) return;
    StopAllCoroutines();
    StartCoroutine(FadeRoutine());
}

void PhaseBackdropController::ResolveBackdrops() {
    const int32_t count = backdropNames.get() != nullptr ? backdropNames->Length() : 0;
    if (backdrops.get() == nullptr || backdrops->Length() != count) backdrops = ObjectArray::New(count);
    bool all = true;
    for (int32_t i = 0; i < count; ++i) {
        if ((*backdrops)[i] == nullptr && (*backdropNames)[i] != nullptr)
            (*backdrops)[i] = OrvanEngine::GameObject::Find((*backdropNames)[i]);
        all = all && (*backdrops)[i] != nullptr;
    }
    if (all) backdropsResolved = true;
}

void PhaseBackdropController::Apply() {
    if (!backdropsResolved) {
        ResolveBackdrops();
        if (!backdropsResolved) return;
    }
    const sr::Ref<TrackTheme> section = PhaseSection(sectionOverride, "PhaseBackdropController");
    if (section == nullptr) return;
    const sr::Ref<OrvanEngine::GameObject> shown =
        Entry(backdrops, section->backdropIndex, "PhaseBackdropController", "backdrop");
    if (shown == nullptr) return;
    backdropIndex = section->backdropIndex;
    for (const sr::Ref<OrvanEngine::GameObject>& backdrop : *backdrops)
        if (const sr::Ref<OrvanEngine::Renderer> renderer = backdrop->get_renderer(); renderer != nullptr)
            renderer->set_enabled(false);
    if (const sr::Ref<OrvanEngine::Renderer> renderer = shown->get_renderer(); renderer != nullptr)
        renderer->set_enabled(true);
}

void PhaseBackdropController::Step(float t) {
    const Color glow = Color::Lerp(glowFrom, glowTo, t);
    tint = Color::Lerp(tintFrom, tintTo, t);
    if (backdropIndex < 0 || backdropIndex >= backdrops->Length()) return;
    const sr::Ref<OrvanEngine::GameObject>& shown = (*backdrops)[backdropIndex];
    const sr::Ref<OrvanEngine::Renderer> renderer = shown != nullptr ? shown->get_renderer() : nullptr;
    const sr::Ref<OrvanEngine::Material> material = renderer != nullptr ? renderer->get_material() : nullptr;
    if (material == nullptr) return;
    material->SetColor(sr::Str(N::BackdropGlowProperty), glow);
    material->SetColor(sr::Str(N::BackdropTintProperty), tint);
}

sr::Coro PhaseBackdropController::FadeRoutine() {
    const float duration = EnvironmentPhaseManager::BackdropFade();
    for (float remaining = duration; remaining > 0.0f;) {
        remaining -= OrvanEngine::Time::get_deltaTime();
        Step(PhaseFadeAt(remaining, duration));
        co_yield nullptr;
    }
}

// The texture blend.

void PhaseTextureBlend::Awake() {
    Listen(this, Events::RunStartInfo, EventBusPriority::First);
    Listen(this, Events::EnvironmentPhaseChanged, EventBusPriority::Normal);
}

void PhaseTextureBlend::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PhaseTextureBlend::OnRunStartInfo(sr::Ref<System::Object> record) { sectionOverride = RecordSection(record); }

sr::Ref<OrvanEngine::Texture> PhaseTextureBlend::GetPhaseTexture(int32_t phase) {
    const sr::Ref<TextureArray>* arrays[] = {&phase0Textures, &phase1Textures, &phase2Textures, &phase3Textures};
    if (phase < 0 || phase > 3) return nullptr;
    const sr::Ref<TrackTheme> section = PhaseSection(sectionOverride, "PhaseTextureBlend");
    if (section == nullptr) return nullptr;
    return Entry(*arrays[phase], section->blendTextureIndex, "PhaseTextureBlend", "blend texture");
}

void PhaseTextureBlend::OnPhaseChanged(int32_t phase) {
    const sr::Ref<OrvanEngine::Texture> texture = GetPhaseTexture(phase);
    if (texture == nullptr || targetRenderer == nullptr) return;
    const sr::Ref<OrvanEngine::Material> material = targetRenderer->get_material();
    if (material == nullptr) return;
    blendElapsed = 0;
    const sr::Ref<System::String> toName = sr::Str(N::BlendToTextureProperty);
    material->SetFloat(sr::Str(N::BlendProperty), 0.0f);
    material->SetTexture(sr::Str(N::BlendFromTextureProperty), material->GetTexture(toName));
    material->SetTexture(toName, texture);
    // A running blend goes on beside the new one.
    StartCoroutine(BlendRoutine(material));
}

sr::Coro PhaseTextureBlend::BlendRoutine(sr::Ref<OrvanEngine::Material> material) {
    const float duration = EnvironmentPhaseManager::TextureBlendFade();
    const bool eased = blendCurve != nullptr && blendCurve->get_length() > 0;
    while (blendElapsed < duration) {
        blendElapsed += OrvanEngine::Time::get_deltaTime();
        const float c = Mathf::Clamp01(blendElapsed / duration);
        material->SetFloat(sr::Str(N::BlendProperty), eased ? Mathf::Clamp01(blendCurve->Evaluate(c)) : c);
        co_yield nullptr;
    }
}

// The environment materials.

sr::Ref<PhaseMaterialValues> PhaseMaterialValues::Copy() const {
    auto copy = sr::New<PhaseMaterialValues>();
    copy->a = a;
    copy->b = b;
    copy->c = c;
    copy->texture = texture;
    copy->colour = colour;
    return copy;
}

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
