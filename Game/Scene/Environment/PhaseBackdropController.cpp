#include "Game/Scene/Environment/PhaseBackdropController.h"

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

using PhaseVisualSupport::AuthoringError;
using PhaseVisualSupport::Entry;
using PhaseVisualSupport::HeroGenerator;
using PhaseVisualSupport::Listen;
using PhaseVisualSupport::RecordSection;

namespace N = PhaseVisualNames;

namespace {

// The lighting's colour with its red, green and blue brightened, alpha 1.
Color Glow(Color colour, float brightness) {
    return Color(colour.r * brightness, colour.g * brightness, colour.b * brightness, 1.0f);
}

}  // namespace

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

}  // namespace Game
