#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TrackGenerator;

// What the phase visuals share: the hero's track generator, the reports of
// authoring faults, the run's start section and their bus subscriptions.
namespace PhaseVisualSupport {

sr::Ref<TrackGenerator> HeroGenerator();

void AuthoringError(std::string_view who, const std::string& what);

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

int32_t RecordSection(const sr::Ref<System::Object>& record);

void Listen(OrvanEngine::ScriptBehaviour* self, EventId event, EventBusPriority priority);

}  // namespace PhaseVisualSupport

}  // namespace Game
