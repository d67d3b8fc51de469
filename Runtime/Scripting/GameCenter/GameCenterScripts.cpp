#include "Runtime/Scripting/GameCenter/GameCenterScripts.h"

namespace {
IGameCenterScripts* s_Scripts = nullptr;
}

IGameCenterScripts* GetGameCenterScripts() { return s_Scripts; }

IGameCenterScripts* SetGameCenterScripts(IGameCenterScripts* scripts) {
    IGameCenterScripts* previous = s_Scripts;
    s_Scripts = scripts;
    return previous;
}
