#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

class AsyncOperation;

// Priority of the background loading thread.
enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// How the device reaches the internet.
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};
SR_ENUM(ThreadPriority, "OrvanEngine", "ThreadPriority");
SR_ENUM(NetworkReachability, "OrvanEngine", "NetworkReachability");

// Receives every log message: text, stack text, log type.
using ScriptLogHandler = sr::Delegate<void(sr::Ref<System::String>, sr::Ref<System::String>, int32_t)>;

// The running player as script code sees it.
class Application final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Application, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static void Quit();
    // Level loading: the operation queued by the engine, or null (after the
    // engine's message) for a level not in the build. The two without a
    // result finish during the next frame.
    static sr::Ref<AsyncOperation> LoadLevelAsync(const StringRef& name, int32_t index, bool additive,
                                                  bool mustCompleteNextFrame);
    static sr::Ref<AsyncOperation> LoadLevelAdditiveAsync(const StringRef& name);
    static void LoadLevel(int32_t index);
    static void LoadLevelAdditive(const StringRef& name);
    static int32_t get_loadedLevel();
    static StringRef get_loadedLevelName();
    static int32_t get_levelCount();
    static bool get_isPlaying();
    static bool get_isEditor();
    static bool get_isWebPlayer();
    static int32_t get_platform();
    static StringRef get_dataPath();
    static StringRef get_streamingAssetsPath();
    // Created when missing; empty when it cannot be.
    static StringRef get_persistentDataPath();
    static StringRef get_orvanVersion();
    static void OpenURL(const StringRef& url);
    // A full collection of the script objects (those that only hold each
    // other included), carried out at the frame's safe point, after the
    // frame: nothing up the caller's stack loses an object. Requests of one
    // frame make one collection.
    static void RequestFullCollection();
    // The full collections carried out since the start.
    static int32_t get_fullCollections();
    static void set_targetFrameRate(int32_t rate);
    // The device language's number; 40 when it has none.
    static int32_t get_systemLanguage();
    static void set_backgroundLoadingPriority(ThreadPriority priority);
    static NetworkReachability get_internetReachability();
    static void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    static void ReplyToUserAuthorizationRequest(bool reply);
    static int32_t GetUserAuthorizationRequestMode_Internal();

    // Keeps the handler and has the engine forward its log to it from the
    // main thread; null stops the forwarding.
    static void RegisterLogCallback(const sr::Ref<ScriptLogHandler>& handler);
    // The engine call behind RegisterLogCallback; threaded lets messages of
    // other threads through as well.
    static void SetLogCallbackDefined(bool defined, bool threaded);
    // Called by the engine's forwarder: the kept handler, when one is set.
    static void CallLogCallback(StringRef message, StringRef stackTrace, int32_t type);

    SR_STATIC_METHOD(CallLogCallback);

private:
    // Guarded by its own lock: the forwarder may read it from any thread.
    SR_STATIC_FIELD(sr::Ref<ScriptLogHandler>, s_LogCallbackHandler);
};

}  // namespace OrvanEngine
