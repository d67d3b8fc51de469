#include "Game/Scene/Environment/EnvironmentRunReport.h"

#include <cstdio>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/LightingController.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/Environment/PhaseTextureBlend.h"
#include "Game/Scene/Environment/PhaseBackdropController.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void EnvironmentRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    // The causes first, ahead of the phase their listeners announce; the
    // phase last, after the lighting has taken it.
    for (EventId name : {Events::LevelReady, Events::RunStartInfo})
        EventBus::Listen(name, self, EventBusPriority::First);
    EventBus::Listen<Events::EnvironmentPhaseChanged>(self, EventBusPriority::Last);
}

void EnvironmentRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void EnvironmentRunReport::OnRunStartInfo(sr::Ref<System::Object> record) {
    const auto* start = dynamic_cast<RunStartRecord*>(record.get());
    Note("RunStartInfo(" + std::to_string(start != nullptr ? start->sectionIndex : -1) + ")");
}

void EnvironmentRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (pendingPhase < 0) return;
    // The scene's visuals are looked for once per phase, not on each frame
    // of its fades: with no backdrop there is nothing to report.
    if (!visualsSought) {
        backdrop = OrvanEngine::Object::FindObjectOfType<PhaseBackdropController>();
        hills = OrvanEngine::Object::FindObjectOfType<PhaseTextureBlend>();
        visualsSought = true;
    }
    if (backdrop == nullptr) {
        pendingPhase = -1;
        return;
    }
    if (!backdrop->backdropsResolved) return;
    const OrvanEngine::Color tint = backdrop->tint, to = backdrop->tintTo;
    const auto apart = [](float a, float b) { return a - b > 1e-4f || b - a > 1e-4f; };
    if (apart(tint.r, to.r) || apart(tint.g, to.g) || apart(tint.b, to.b)) return;  // the fade goes on
    std::string texture = "none";
    if (hills != nullptr && hills->targetRenderer != nullptr) {
        const sr::Ref<OrvanEngine::Material> material = hills->targetRenderer->get_sharedMaterial();
        const float blend = material->GetFloat(sr::Str(PhaseVisualNames::BlendProperty));
        if (blend > 0.0f && blend < 1.0f) return;  // a blend goes on
        const auto shown = material->GetTexture(sr::Str(PhaseVisualNames::BlendToTextureProperty));
        if (shown != nullptr) texture = shown->get_name()->ToUtf8();
    }
    char text[128];
    std::snprintf(text, sizeof text, "%d: backdrop %d tint %.2f %.2f %.2f, hills %s", pendingPhase,
                  backdrop->backdropIndex, tint.r, tint.g, tint.b, texture.c_str());
    OrvanEngine::RunSummary::Append(sr::Str("environment visuals"), sr::Str(text));
    pendingPhase = -1;
}

void EnvironmentRunReport::OnEnvironmentPhaseChanged(EnvironmentPhase phase) {
    pendingPhase = static_cast<int32_t>(phase);
    visualsSought = false;
    Note("EnvironmentPhaseChanged(" + std::to_string(static_cast<int32_t>(phase)) + ")");
    if (LightingController::Instance == nullptr || LightingController::Instance->targetColours.get() == nullptr) return;
    const OrvanEngine::Color c = LightingController::GetFirstTargetColour();
    char text[64];
    std::snprintf(text, sizeof text, "%d: %.2f %.2f %.2f", static_cast<int32_t>(phase), c.r, c.g, c.b);
    OrvanEngine::RunSummary::Append(sr::Str("environment lights"), sr::Str(text));
}

void EnvironmentRunReport::Note(const std::string& event) {
    const std::string frame = std::to_string(OrvanEngine::Time::get_frameCount());
    OrvanEngine::RunSummary::Append(sr::Str("environment events"), sr::Str(frame + " " + event));
    OrvanEngine::Debug::Log(sr::Str("EnvironmentRunReport " + event + " frame=" + frame));
}

}  // namespace Game
