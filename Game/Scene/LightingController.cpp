#include "Game/Scene/LightingController.h"

#include <algorithm>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Settings/DeviceSettings.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

using Color = OrvanEngine::Color;

constexpr int32_t kInitialLights = 3;
constexpr Color kInitialColours[kInitialLights] = {Color(1.0f, 0.95f, 0.85f, 1.0f), Color(0.27f, 0.95f, 0.6f, 1.0f),
                                                   Color(1.0f, 0.7f, 0.3f, 1.0f)};
constexpr float kInitialIntensities[kInitialLights] = {0.68f, 0.3f, 0.45f};
constexpr Color kAmbient(52 / 255.0f, 63 / 255.0f, 60 / 255.0f, 1.0f);
constexpr Color kLowEndAmbient(90 / 255.0f, 100 / 255.0f, 102 / 255.0f, 1.0f);

}  // namespace

void LightingController::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::EnvironmentPhaseChanged>(self, EventBusPriority::First);
    EventBus::Listen<Events::HeroPaceChanged>(self, EventBusPriority::First);
    const int32_t count = std::max(lightCount, 0);
    colours = ColorArray::New(count);  // lights past the first three start black, at intensity 0
    intensities = FloatArray::New(count);
    for (int32_t i = 0; i < std::min(count, kInitialLights); ++i) {
        (*colours)[i] = kInitialColours[i];
        (*intensities)[i] = kInitialIntensities[i];
    }
    startColours = colours;
    targetColours = colours;
    const bool lowEnd = DeviceQuality::IsLowEndDevice();
    if (lowEnd && lowEndDisabled.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Behaviour>& extra : *lowEndDisabled) {
            if (extra == nullptr) continue;
            extra->set_enabled(false);
            extra->get_gameObject()->SetActive(false);
        }
    ambient = lowEnd ? kLowEndAmbient : kAmbient;
}

LightingController::Color LightingController::GetCurrentColour() {
    if (Instance == nullptr || Instance->colours.get() == nullptr || Instance->colours->Length() == 0)
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    return (*Instance->colours)[0];
}

LightingController::Color LightingController::GetTargetColour() {
    if (Instance == nullptr || Instance->targetColours.get() == nullptr || Instance->targetColours->Length() == 0)
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    return (*Instance->targetColours)[0];
}

void LightingController::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void LightingController::OnHeroPaceChanged(sr::Ref<System::Object> pace) {
    if (auto* record = dynamic_cast<HeroPace*>(pace.get())) zoneOverride = record->zone;
}

LightingController::Curve LightingController::CurveOf(EnvironmentPhase phase) const {
    switch (phase) {
        case EnvironmentPhase::Phase1: return themeCurve1;
        case EnvironmentPhase::Phase2: return themeCurve2;
        case EnvironmentPhase::Phase3: return themeCurve3;
        default: return themeCurve0;
    }
}

void LightingController::ApplyTheme() {
    if (colours.get() == nullptr) return;  // not started yet
    StopAllCoroutines();
    blending = false;
    const int32_t zoneNumber = zoneOverride != -1 ? zoneOverride : TrackZones::heroPieceZone;
    const sr::Ref<TrackZone> zone = TrackZoneTable::Get(zoneNumber);
    if (zone.get() == nullptr) {
        if (unlitZone != zoneNumber)
            OrvanEngine::Debug::LogWarning(
                sr::Str("LightingController: no lights for zone " + std::to_string(zoneNumber) + "; the lights stay"));
        unlitZone = zoneNumber;
        return;
    }
    const int32_t count = colours->Length();
    auto toColours = ColorArray::New(count);
    auto toIntensities = FloatArray::New(count);
    const int64_t first = int64_t(lightCount) * static_cast<int32_t>(theme);
    for (int32_t i = 0; i < count; ++i) {
        // A table short of this phase leaves its light where it is.
        const int64_t entry = first + i;
        const bool hasColour = zone->lightColours.get() != nullptr && entry >= 0 && entry < zone->lightColours->Length();
        const bool hasIntensity =
            zone->lightIntensities.get() != nullptr && entry >= 0 && entry < zone->lightIntensities->Length();
        (*toColours)[i] = hasColour ? (*zone->lightColours)[int32_t(entry)] : (*colours)[i];
        (*toIntensities)[i] = hasIntensity ? (*zone->lightIntensities)[int32_t(entry)] : (*intensities)[i];
    }
    const Color toAmbient = DeviceQuality::IsLowEndDevice() ? zone->lowEndAmbient : zone->ambient;
    startColours = colours;
    targetColours = toColours;
    StartCoroutine(BlendRoutine(CurveOf(theme), toColours, toIntensities, toAmbient));
}

void LightingController::Step(float t, const sr::Ref<ColorArray>& toColours, const sr::Ref<FloatArray>& toIntensities,
                              Color toAmbient) {
    for (int32_t i = 0; i < colours->Length(); ++i) {
        (*intensities)[i] = OrvanEngine::Mathf::Lerp((*intensities)[i], (*toIntensities)[i], t);
        (*colours)[i] = Color::Lerp((*startColours)[i], (*toColours)[i], t);
        if (lights.get() == nullptr || i >= lights->Length()) continue;
        if (const sr::Ref<OrvanEngine::Light>& light = (*lights)[i]; light != nullptr) {
            light->set_color((*colours)[i]);
            light->set_intensity((*intensities)[i]);
        }
    }
    ambient = Color::Lerp(ambient, toAmbient, t);
    OrvanEngine::RenderSettings::set_ambientLight(ambient);
}

sr::Coro LightingController::BlendRoutine(Curve curve, sr::Ref<ColorArray> toColours,
                                          sr::Ref<FloatArray> toIntensities, Color toAmbient) {
    blending = true;
    blendElapsed = 0.0f;
    const float duration = EnvironmentPhaseManager::LightingFade();
    if (duration <= 0.0f) {
        Step(1.0f, toColours, toIntensities, toAmbient);  // no time to blend: the phase's lights at once
        blending = false;
        co_return;
    }
    // An empty curve counts as none, else it would hold every blend at 0.
    const bool eased = curve != nullptr && curve->get_length() > 0;
    while (blendElapsed < duration) {
        blendElapsed += OrvanEngine::Time::get_deltaTime();
        float t = OrvanEngine::Mathf::Clamp01(blendElapsed / duration);
        if (eased) t = OrvanEngine::Mathf::Clamp01(curve->Evaluate(t));
        Step(t, toColours, toIntensities, toAmbient);
        co_yield nullptr;
    }
    blending = false;
}

}  // namespace Game
