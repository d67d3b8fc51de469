#include "ScriptAPI/Application.h"

#include "ScriptAPI/SceneInternalCalls.h"

namespace OrvanEngine {

int32_t Application::get_platform() { return SceneInternalCalls::Application_GetPlatform(); }
sr::Ref<System::String> Application::get_orvanVersion() {
    return sr::Ref<System::String>(SceneInternalCalls::Application_GetOrvanVersion());
}
bool Application::get_isEditor() { return SceneInternalCalls::Application_GetIsEditor(); }
bool Application::get_isWebPlayer() { return SceneInternalCalls::Application_GetIsWebPlayer(); }
int32_t Application::get_systemLanguage() { return SceneInternalCalls::Application_GetSystemLanguage(); }

}  // namespace OrvanEngine
