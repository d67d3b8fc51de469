#pragma once
// Tells the game that a full-screen advert covers it or has gone: the game
// flow freezes its time meanwhile.
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class AdOverlayNotifier : public System::Object {
    SR_CLASS(AdOverlayNotifier, System::Object);

public:
    static void NotifyShowing();
    static void NotifyClosed();
};

}  // namespace Game
