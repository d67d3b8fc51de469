#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The game's downloaded settings, as far as their loading goes: the loader
// clears loadFinished when it starts and sets it once the settings are in.
// Without a loader they count as loaded.
class GameSettings : public System::Object {
    SR_CLASS(GameSettings, System::Object);

public:
    static bool get_StaticFlag() { return loadFinished; }

    SR_STATIC_FIELD(bool, loadFinished) = true;
};

}  // namespace Game
