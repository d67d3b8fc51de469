#include "Game/Scene/Environment/PhaseTextureBlend.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/LightingController.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Mathf;

namespace {

using OrvanEngine::Mathf;
namespace N = PhaseVisualNames;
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

void Listen(OrvanEngine::ScriptBehaviour* self, EventId event, EventBusPriority priority) {
    EventBus::Listen(event, sr::Ref<System::Object>(self), priority);
}

}  // namespace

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

}  // namespace Game
