#include "Game/Rings/ScatterBody.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

namespace {

constexpr int32_t kStepReversed = 4;
constexpr int32_t kStepForward = 6;
constexpr EventId kBodyEvents[] = {Events::TutorialStepStarted, Events::RunStarted, Events::HeroStateExited};
float Signed(float value) { return Random::get_value() <= 0.5f ? -value : value; }

}  // namespace

Vector3 ScatterBody::RandomPush(const Vector3& low, const Vector3& high) {
    return Vector3(Signed(Random::Range(low.x, high.x)), Random::Range(low.y, high.y),
                   Signed(Random::Range(low.z, high.z)));
}

sr::Ref<Transform> ScatterBody::LaunchPart() const { return PlayerCharacter::FindTransform(partName); }

void ScatterBody::Listen() {
    for (EventId name : kBodyEvents) EventBus::Listen(name, sr::Ref<System::Object>(this));
}

void ScatterBody::OnTutorialStepStarted(int32_t step) {
    const int32_t kind = TutorialSequencer::GetStepKind(step);
    if (kind == kStepReversed) reversed = true;
    if (kind == kStepForward) reversed = false;
}

}  // namespace Game
