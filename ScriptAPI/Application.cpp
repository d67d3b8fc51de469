#include "ScriptAPI/Application.h"

#include <mutex>

#include "ScriptAPI/ApplicationInternalCalls.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/SceneInternalCalls.h"

namespace OrvanEngine {

namespace {

using StringRef = Application::StringRef;

// The handler is written on the main thread and read by the forwarder on
// any thread; the lock is the full barrier both sides need.
std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void Application::Quit() { ApplicationInternalCalls::Application_Quit(); }
void Application::LoadLevel(int32_t index) { LoadLevelAsync(nullptr, index, false, true); }
void Application::LoadLevelAdditive(const StringRef& name) { LoadLevelAsync(name, -1, true, true); }
int32_t Application::get_loadedLevel() { return ApplicationInternalCalls::Application_GetLoadedLevel(); }
StringRef Application::get_loadedLevelName() {
    return StringRef(ApplicationInternalCalls::Application_GetLoadedLevelName());
}
int32_t Application::get_levelCount() { return ApplicationInternalCalls::Application_GetLevelCount(); }
bool Application::get_isPlaying() { return ApplicationInternalCalls::Application_GetIsPlaying(); }
bool Application::get_isEditor() { return SceneInternalCalls::Application_GetIsEditor(); }
bool Application::get_isWebPlayer() { return SceneInternalCalls::Application_GetIsWebPlayer(); }
int32_t Application::get_platform() { return SceneInternalCalls::Application_GetPlatform(); }
StringRef Application::get_dataPath() { return StringRef(ApplicationInternalCalls::Application_GetDataPath()); }
StringRef Application::get_streamingAssetsPath() {
    return StringRef(ApplicationInternalCalls::Application_GetStreamingAssetsPath());
}
StringRef Application::get_persistentDataPath() {
    return StringRef(ApplicationInternalCalls::Application_GetPersistentDataPath());
}
StringRef Application::get_orvanVersion() { return StringRef(SceneInternalCalls::Application_GetOrvanVersion()); }
void Application::OpenURL(const StringRef& url) { ApplicationInternalCalls::Application_OpenURL(url.get()); }
void Application::RequestFullCollection() { ApplicationInternalCalls::Application_RequestFullCollection(); }
int32_t Application::get_fullCollections() { return ApplicationInternalCalls::Application_GetFullCollections(); }
void Application::set_targetFrameRate(int32_t rate) { ApplicationInternalCalls::Application_SetTargetFrameRate(rate); }
int32_t Application::get_systemLanguage() { return SceneInternalCalls::Application_GetSystemLanguage(); }
void Application::set_backgroundLoadingPriority(ThreadPriority priority) {
    ApplicationInternalCalls::Application_SetBackgroundLoadingPriority(static_cast<int32_t>(priority));
}
NetworkReachability Application::get_internetReachability() {
    return static_cast<NetworkReachability>(ApplicationInternalCalls::Application_GetInternetReachability());
}
void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember) {
    ApplicationInternalCalls::Application_ReplyToUserAuthorizationRequest(reply, remember);
}
void Application::ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }
int32_t Application::GetUserAuthorizationRequestMode_Internal() {
    return ApplicationInternalCalls::Application_GetUserAuthorizationRequestMode();
}

void Application::RegisterLogCallback(const sr::Ref<ScriptLogHandler>& handler) {
    {
        std::lock_guard<std::mutex> lock(HandlerLock());
        s_LogCallbackHandler = handler;
    }
    SetLogCallbackDefined(handler.get() != nullptr, false);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded) {
    ApplicationInternalCalls::Application_SetLogCallbackDefined(defined, threaded);
}

void Application::CallLogCallback(StringRef message, StringRef stackTrace, int32_t type) {
    sr::Ref<ScriptLogHandler> handler;
    {
        std::lock_guard<std::mutex> lock(HandlerLock());
        handler = s_LogCallbackHandler;
    }
    if (handler.get()) handler->Invoke(message, stackTrace, type);
}

}  // namespace OrvanEngine
