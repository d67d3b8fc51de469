#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowState.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

// The game's bus events, declared once in Game/Framework/EventList.h: each
// is a member of Events::Id (Events::RunStarted, ...), its name is the
// member's name, and its payload is the parameter list of its handlers.
// EventBus::Send<Events::X>(...) checks the values against the payload, so
// an unknown event does not compile and neither does a wrong payload.
namespace Game {

// The classes and enums payloads name, from their rooms.
class AnalyticsParameter;
class GestureDrill;
class InRunHud;
class LeaderboardRequest;
class Mission;
class RivalEntry;
class TrackRebuildRequest;
enum class EnvironmentPhase : int32_t;

namespace Events {

enum Id : uint16_t {
#define GAME_EVENT(name, room, payload) name,
#include "Game/Framework/EventList.h"
#undef GAME_EVENT
};

// One row of the table: the name, the rooms that send it (none: see the
// wiring check's list) and the payload as written.
struct Row {
    std::string_view name;
    std::string_view rooms;
    std::string_view payload;
};

inline constexpr Row kTable[] = {
#define GAME_EVENT(name, room, payload) {#name, room, #payload},
#include "Game/Framework/EventList.h"
#undef GAME_EVENT
};
inline constexpr size_t kCount = sizeof(kTable) / sizeof(kTable[0]);

// The payload of an event as a function type: void(bool notPlayedThrough).
template<Id E>
struct Traits;
#define GAME_EVENT(name, room, payload) \
    template<>                          \
    struct Traits<name> {               \
        using Signature = void payload; \
    };
#include "Game/Framework/EventList.h"
#undef GAME_EVENT

// The number of values of each event's payload.
template<class Signature>
struct PayloadCount;
template<class... P>
struct PayloadCount<void(P...)> {
    static constexpr int32_t value = int32_t(sizeof...(P));
};
inline constexpr int32_t kPayloadCounts[] = {
#define GAME_EVENT(name, room, payload) PayloadCount<void payload>::value,
#include "Game/Framework/EventList.h"
#undef GAME_EVENT
};

}  // namespace Events

using EventId = Events::Id;

// The bus's name of an event.
constexpr std::string_view EventName(EventId event) { return Events::kTable[event].name; }

}  // namespace Game
