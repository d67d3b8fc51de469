#include "Game/Scene/Environment/PhaseTextureBlend.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseVisualSupport.h"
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

using PhaseVisualSupport::Entry;
using PhaseVisualSupport::Listen;
using PhaseVisualSupport::RecordSection;

namespace N = PhaseVisualNames;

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
