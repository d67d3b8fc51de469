#include "Runtime/Resources/UnusedAssetsScripting.h"

#include <atomic>

namespace {
std::atomic<UnusedAssetsScripting*> s_Installed{nullptr};
}

bool UnusedAssetsScripting::BeginLiveness(int, MarkFunction, void*) { return false; }
void UnusedAssetsScripting::LivenessFromStatics() {}
void UnusedAssetsScripting::LivenessFromBehaviour(ScriptBehaviour&) {}
void UnusedAssetsScripting::EndLiveness() {}
int UnusedAssetsScripting::GetScriptInstanceID(ScriptBehaviour&) { return 0; }
bool UnusedAssetsScripting::CallDisableBeforeUnload(ScriptBehaviour&) { return true; }

UnusedAssetsScripting& GetUnusedAssetsScripting() {
    static UnusedAssetsScripting defaults;
    UnusedAssetsScripting* installed = s_Installed.load();
    return installed ? *installed : defaults;
}

void SetUnusedAssetsScripting(UnusedAssetsScripting* scripting) { s_Installed.store(scripting); }
