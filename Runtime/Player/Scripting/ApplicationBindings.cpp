// Bodies of OrvanEngine.Application: the player's identity, quitting and
// levels, folders, pacing, reachability, user authorization, and the
// forwarder that hands the engine's log to the script handler.
#include "Platform/ScriptRuntime/Thread.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/UserAuthorization.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Player/Scripting/PlayerScriptingModule.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Scripting/ScriptStringArg.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingThreadTable.h"
#include "ScriptAPI/Color.h"

namespace {

constexpr int kPlayerPlatform = 8;
constexpr const char* kEngineVersion = "4.7.2f1";

ScriptingStringPtr NewString(const EngineString& text) {
    return ScriptingStringNewLength(text.c_str(), int(text.size()));
}

// --- log forwarder ------------------------------------------------------------

// Set while this thread runs the script handler: what the handler logs is
// not handed back to it.
thread_local bool t_ForwardingLog = false;

struct ForwardingGuard {
    ForwardingGuard() { t_ForwardingLog = true; }
    ~ForwardingGuard() { t_ForwardingLog = false; }
};

void InvokeScriptLogCallback(ScriptingMethodPtr method, const char* message, const char* stackTrace, LogType type) {
    ForwardingGuard guard;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddString(message);
    invocation.arguments.AddString(stackTrace);
    invocation.arguments.AddInt(int32_t(type));
    invocation.Invoke();
}

void ForwardLogToScript(const char* message, const char* stackTrace, LogType type) {
    if (t_ForwardingLog) return;
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return;
    ScriptingMethodPtr method = manager->GetCommonClasses().callLogCallback;
    if (!method) return;
    if (Thread::IsMainThread()) {
        InvokeScriptLogCallback(method, message, stackTrace, type);
        return;
    }
    // Another thread runs script code only while it holds a slot of the
    // thread table; with all slots taken the message is not forwarded.
    if (!AttachScriptingThread(ScriptingGetDomain())) return;
    {
        sr::ScriptScope scope;
        InvokeScriptLogCallback(method, message, stackTrace, type);
    }
    DetachScriptingThread();
}

// --- bodies -------------------------------------------------------------------

int Application_get_platform() { return kPlayerPlatform; }
ScriptingStringPtr Application_get_orvanVersion() { return ScriptingStringNew(kEngineVersion); }
bool Application_get_isEditor() { return false; }
bool Application_get_isWebPlayer() { return kPlayerPlatform == 3 || kPlayerPlatform == 5; }
int Application_get_systemLanguage() { return GetSystemLanguage(); }

void Application_Quit() {
    if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
}
int Application_get_loadedLevel() { return GetLoadedLevel(); }
ScriptingStringPtr Application_get_loadedLevelName() { return NewString(GetLoadedLevelName()); }
int Application_get_levelCount() { return GetLevelCount(); }
bool Application_get_isPlaying() { return IsPlaying(); }

EngineString DataPath() { return JoinPath(GetBundlePath(), "Data"); }
ScriptingStringPtr Application_get_dataPath() { return NewString(DataPath()); }
ScriptingStringPtr Application_get_streamingAssetsPath() { return NewString(JoinPath(DataPath(), "Raw")); }
ScriptingStringPtr Application_get_persistentDataPath() {
    const EngineString documents = GetDocumentsPath();
    if (documents.empty() || !CreateDirectoryRecursive(documents)) return NewString(EngineString());
    return NewString(documents);
}

void Application_OpenURL(ScriptingStringPtr url) {
    ScriptStringArg text(url);
    GetPlayerPlatform().OpenURL(text.c_str());
}
void Application_set_targetFrameRate(int rate) { SetTargetFrameRate(rate); }
void Application_RequestFullCollection() { GetScriptingServices().RequestFullCollection(); }
int Application_get_fullCollections() { return GetScriptingServices().GetFullCollections(); }

void Handheld_INTERNAL_CALL_PlayFullScreenMovie(ScriptingStringPtr path, const OrvanEngine::Color* color, int controlMode,
                                                 int scalingMode, bool cancelOnTouch) {
    ScriptStringArg text(path);
    const float rgba[4] = {color ? color->r : 0.f, color ? color->g : 0.f, color ? color->b : 0.f,
                           color ? color->a : 1.f};
    GetPlayerPlatform().PlayFullScreenMovie(text.c_str(), rgba, controlMode, scalingMode, cancelOnTouch);
}

void Application_SetLogCallbackDefined(bool defined, bool threaded) {
    SetScriptLogCallback(defined ? &ForwardLogToScript : nullptr, threaded);
}

void Application_set_backgroundLoadingPriority(int priority) { GetPreloadManager().SetThreadPriority(priority); }
int Application_get_internetReachability() { return GetInternetReachability(); }
void Application_ReplyToUserAuthorizationRequest(bool reply, bool remember) {
    ReplyToUserAuthorizationRequest(reply, remember);
}
int Application_GetUserAuthorizationRequestMode_Internal() { return GetUserAuthorizationRequestMode(); }

}  // namespace

void RegisterApplicationBindings() {
    AddInternalCall("OrvanEngine.Application::get_platform", &Application_get_platform);
    AddInternalCall("OrvanEngine.Application::get_orvanVersion", &Application_get_orvanVersion);
    AddInternalCall("OrvanEngine.Application::get_isEditor", &Application_get_isEditor);
    AddInternalCall("OrvanEngine.Application::get_isWebPlayer", &Application_get_isWebPlayer);
    AddInternalCall("OrvanEngine.Application::get_systemLanguage", &Application_get_systemLanguage);
    AddInternalCall("OrvanEngine.Application::Quit", &Application_Quit);
    AddInternalCall("OrvanEngine.Application::get_loadedLevel", &Application_get_loadedLevel);
    AddInternalCall("OrvanEngine.Application::get_loadedLevelName", &Application_get_loadedLevelName);
    AddInternalCall("OrvanEngine.Application::get_levelCount", &Application_get_levelCount);
    AddInternalCall("OrvanEngine.Application::get_isPlaying", &Application_get_isPlaying);
    AddInternalCall("OrvanEngine.Application::get_dataPath", &Application_get_dataPath);
    AddInternalCall("OrvanEngine.Application::get_streamingAssetsPath", &Application_get_streamingAssetsPath);
    AddInternalCall("OrvanEngine.Application::get_persistentDataPath", &Application_get_persistentDataPath);
    AddInternalCall("OrvanEngine.Application::OpenURL", &Application_OpenURL);
    AddInternalCall("OrvanEngine.Application::RequestFullCollection", &Application_RequestFullCollection);
    AddInternalCall("OrvanEngine.Application::get_fullCollections", &Application_get_fullCollections);
    AddInternalCall("OrvanEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie",
                    &Handheld_INTERNAL_CALL_PlayFullScreenMovie);
    AddInternalCall("OrvanEngine.Application::set_targetFrameRate", &Application_set_targetFrameRate);
    AddInternalCall("OrvanEngine.Application::SetLogCallbackDefined", &Application_SetLogCallbackDefined);
    AddInternalCall("OrvanEngine.Application::set_backgroundLoadingPriority",
                    &Application_set_backgroundLoadingPriority);
    AddInternalCall("OrvanEngine.Application::get_internetReachability", &Application_get_internetReachability);
    AddInternalCall("OrvanEngine.Application::ReplyToUserAuthorizationRequest",
                    &Application_ReplyToUserAuthorizationRequest);
    AddInternalCall("OrvanEngine.Application::GetUserAuthorizationRequestMode_Internal",
                    &Application_GetUserAuthorizationRequestMode_Internal);
}
