#pragma once
// What the game settings and their label ask of the rest of the game, each
// in the least form they need: the session's identifier. Each class keeps
// the name and the calls its owner will give it; the owner fills the body.
// The settings read the save store's sections.
#include <cstdint>

#include "Game/Framework/SaveDataSection.h"
#include "Game/Services/NativeAnalytics.h"  // the analytics calls the settings make
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The play session: its identifier is a fixed placeholder until the
// session service gives one.
class SessionInfo : public System::Object {
    SR_CLASS(SessionInfo, System::Object);

public:
    static sr::Ref<System::String> GetSessionId();
};

}  // namespace Game
