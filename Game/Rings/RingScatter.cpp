#include "Game/Rings/RingScatter.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceSettings.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

void KinematicScatterBody::Launch(float, Vector3 direction) {
    const sr::Ref<Transform> part = LaunchPart();
    if (part == nullptr) return;
    const Vector3 base = origin != nullptr ? origin->get_transform()->get_position() : Vector3::get_zero();
    offset = part->get_position();
    position = offset + base;
    velocity = RandomPush(minVelocity, maxVelocity) + direction * (reversed ? kPush * -0.3f : kPush);
}

Vector3 KinematicScatterBody::Step() {
    const float dt = Time::get_deltaTime();
    velocity.y += kGravity * dt;
    offset = offset + velocity * dt;
    position = offset + (origin != nullptr ? origin->get_transform()->get_position() : Vector3::get_zero());
    return position;
}

}  // namespace Game
