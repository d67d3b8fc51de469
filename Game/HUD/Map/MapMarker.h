#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The player's token on the post-run map.
class MapMarker : public Singleton<MapMarker> {
    SR_CLASS(MapMarker, Singleton<MapMarker>);

public:
    SR_ENUM_CLASS_NESTED(MarkerMode, int32_t, "", Advancing = 0, Held = 1, Idle = 2);

    SR_FIELD(MarkerMode, mode) = MarkerMode::Advancing;

    void set_Mode(MarkerMode value) { mode = value; }
    // Nothing without a marker.
    static void SetMode(MarkerMode value) {
        if (const sr::Ref<MapMarker> marker = get_Instance(); marker != nullptr) marker->mode = value;
    }
};

}  // namespace Game
