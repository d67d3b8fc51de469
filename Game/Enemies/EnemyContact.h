#pragma once

#include "Game/Hero/CharacterSplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"

// What the enemies' destruction effects read from a hero contact, and how long
// an effect they start runs.
namespace Game::EnemyContact {

using ObjectArray = sr::Array<sr::Ref<System::Object>>;

// The contact's arguments: the hero's tracker, then the skip flag when given.
inline const ObjectArray& Arguments(const sr::Ref<System::Object>& arguments) {
    const auto* array = dynamic_cast<const ObjectArray*>(arguments.get());
    if (array == nullptr) throw sr::Error<System::IndexOutOfRangeException>();
    return *array;
}

inline sr::Ref<CharacterSplineTracker> Tracker(const ObjectArray& arguments) {
    return sr::Ref<CharacterSplineTracker>(dynamic_cast<CharacterSplineTracker*>(arguments[0].get()));
}

inline float EffectRunTime(const sr::Ref<OrvanEngine::ParticleSystem>& effect) {
    return effect->get_duration() + effect->get_startLifetime();
}

}  // namespace Game::EnemyContact
