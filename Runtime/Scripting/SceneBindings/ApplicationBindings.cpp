// Bodies of OrvanEngine.Application: the player's identity.
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

constexpr int kPlayerPlatform = 8;
constexpr const char* kEngineVersion = "4.7.2f1";

int Application_get_platform() { return kPlayerPlatform; }
ScriptingStringPtr Application_get_orvanVersion() { return ScriptingStringNew(kEngineVersion); }
bool Application_get_isEditor() { return false; }
bool Application_get_isWebPlayer() { return false; }
int Application_get_systemLanguage() { return GetSystemLanguage(); }

}  // namespace

void RegisterApplicationBindings() {
    AddInternalCall("OrvanEngine.Application::get_platform", &Application_get_platform);
    AddInternalCall("OrvanEngine.Application::get_orvanVersion", &Application_get_orvanVersion);
    AddInternalCall("OrvanEngine.Application::get_isEditor", &Application_get_isEditor);
    AddInternalCall("OrvanEngine.Application::get_isWebPlayer", &Application_get_isWebPlayer);
    AddInternalCall("OrvanEngine.Application::get_systemLanguage", &Application_get_systemLanguage);
}
