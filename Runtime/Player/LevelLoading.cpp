#include "Runtime/Player/LevelLoading.h"

#include <set>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Misc/StartupWork.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Threads/WakeSignal.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/Services/ParticleServices.h"
#include "Runtime/Player/Services/RenderServices.h"
#include "Runtime/Player/Services/TextureServices.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Player/TouchInput.h"

namespace {

constexpr int kTemporaryHideFlag = 4;
constexpr int kRealLightmapLimit = 254;  // 254 and 255 are no lightmap
constexpr int kPreloadWaitDelayCalls = 16;
// The longest wait for a preload operation: the loading threads' progress
// ends it sooner.
constexpr double kPreloadPollSeconds = 0.02;

LoadedLevelState s_Level;

const char* LightmapsModeName(int mode) {
    switch (mode) {
        case 0: return "Single Lightmaps";
        case 1: return "Dual Lightmaps";
        case 2: return "Directional Lightmaps";
        case 3: return "RNM";
        default: return "";
    }
}

// Objects the loading thread made are entered in the map in one batch; one
// already there (made on the main thread) stays as it is.
void RegisterQueuedObjects(AfterLoadQueue& queue) {
    ObjectCreationLock lock;
    for (int bucket = 0; bucket < AfterLoadQueue::kBucketCount; ++bucket)
        for (const AfterLoadQueue::Entry& entry : queue.GetBucket(bucket))
            if (entry.object && Object::FindLoadedObject(entry.object->GetInstanceID()) != entry.object)
                Object::RegisterLoadedObject(entry.object);
}

// Closes the file unless an asset bundle holds it in memory (its objects
// stay loaded), then wakes what was read.
void LoadLevelFile(const char* path, AfterLoadQueue& queue) {
    LevelLoadingServices& services = GetLevelLoadingServices();
    if (!services.IsMemoryStreamFile(path)) services.UnloadStream(path);
    queue.Run(kAfterLoadManagersAfterLevelLoad);
}

void ApplyQualityAfterLoad() {
    if (QualitySettings* quality = HasQualitySettings()) quality->ApplySettings(-1, false);
}

void PostLevelLoad() {
    LevelLoadingServices& services = GetLevelLoadingServices();
    services.UnloadUnusedAssets();
    GetGUIServices().DestroyAllTextMeshes();
    GetPlayerTextureServices().CollectUnusedTempRenderTextures(0);
    GetGfxServices().InvalidateState();
    services.CollectScriptGarbage();
    // The new objects get valid bounds before the first frame.
    GetParticleServices().BeginUpdateAll();
    GetParticleServices().EndUpdateAll();
    GetParticleServices().UpdateLegacyParticles();
    GetRenderServices().UpdateQueuedRenderers();
    services.PhysicsAfterLoad();
    GetCoreServices().DelayedCallManagerUpdate(kPreloadWaitDelayCalls);
    ApplyQualityAfterLoad();
}

void LoadLevelObjects(const char* path, AfterLoadQueue& queue) {
    RegisterQueuedObjects(queue);
    RebuildManagerTableAfterLoad(queue);
    LoadLevelFile(path, queue);
    PostLevelLoad();
}

}  // namespace

LoadedLevelState& GetLoadedLevelState() { return s_Level; }

// --- The operation ---

PreloadLevelOperation::PreloadLevelOperation(const char* levelPath, const char* sharedAssetsPath, int levelIndex,
                                             int kind, bool mustCompleteNextFrame)
    : m_LevelPath(levelPath ? levelPath : ""),
      m_SharedAssetsPath(sharedAssetsPath ? sharedAssetsPath : ""),
      m_LevelIndex(levelIndex),
      m_Kind(kind),
      m_MustCompleteNextFrame(mustCompleteNextFrame) {}

void PreloadLevelOperation::RunOnPreloadThread() {
    if (!m_LevelPath.empty())
        GetLevelLoadingServices().ReadLevelFilesOfKind(m_LevelPath.c_str(), m_SharedAssetsPath.c_str(), m_Kind);
}

void PreloadLevelOperation::FinishOnMainThread() {
    LevelLoadingServices& services = GetLevelLoadingServices();
    if (m_LevelPath.empty()) {
        services.IntegrateAll();
    } else {
        AfterLoadQueue queue(kMemSerialization);
        services.MoveReadObjectsToQueue(queue);
        switch (m_Kind) {
            case kLevelLoadReplace: PlayerLoadLevel(m_LevelIndex, m_LevelPath.c_str(), queue); break;
            case kLevelLoadAdditive: LoadLevelAdditive(m_LevelPath.c_str(), queue); break;
            case kLevelLoadMainData: LoadMainData(queue); break;
            default: break;
        }
    }
    SetProgress(1.0f);
    SetDone();
    // Whoever waits is resumed from the manager's finished list, once the
    // preload thread has let go of the operation: resuming here, while that
    // thread still waits for this integration, would let a waiting script
    // start a synchronous load the blocked thread can never run.
}

PreloadLevelOperation* QueuePreloadLevelOperation(const char* levelPath, const char* sharedAssetsPath, int levelIndex,
                                                  int kind, bool mustCompleteNextFrame) {
    // Plain new: the operation is reference counted and deletes itself.
    auto* operation = new PreloadLevelOperation(levelPath, sharedAssetsPath, levelIndex, kind, mustCompleteNextFrame);
    GetPreloadManager().Enqueue(operation);
    return operation;
}

void WaitForPreloadOperation(AsyncOperation& operation) {
    WakeSignal& wake = GetLoadingWakeSignal();
    for (;;) {
        // Noted before looking: progress made meanwhile ends the wait at once.
        const uint64_t seen = wake.Count();
        if (operation.IsDone()) break;
        const bool progressed = GetPreloadManager().Pump();
        if (operation.IsDone()) break;
        // A step that moved nothing: the loading threads announce their next one.
        if (!progressed) wake.WaitFor(seen, kPreloadPollSeconds);
        CountLoadingWaitPass(!progressed);
    }
}

// --- Requests ---

bool IsStreamedLevelAvailable(const char* name) {
    return GetPersistentManager().IsSerializedFileLoaded(Format("BuildPlayer-%s", name ? name : "").c_str());
}

bool PlayerLoadLevelAsync(const char* name, int index, EngineString& levelPath, EngineString& sharedAssetsPath,
                          int& outIndex) {
    levelPath.clear();
    sharedAssetsPath.clear();
    outIndex = -1;
    const char* levelName = name ? name : "";
    if (index == -1) {
        if (IsStreamedLevelAvailable(levelName)) {
            levelPath = Format("BuildPlayer-%s", levelName);
            sharedAssetsPath = Format("BuildPlayer-%s.sharedAssets", levelName);
            s_Level.pendingLevelName = levelName;
            return true;
        }
        index = GetBuildSettings().GetLevelIndex(levelName);
    }
    const EngineString file = GetBuildSettings().GetLevelFileName(index);
    if (!file.empty() && GetCoreServices().IsRegularFile(file.c_str())) {
        levelPath = file;
        outIndex = index;
        sharedAssetsPath = Format("sharedassets%d.assets", index);
        return true;
    }
    // A level the build lists whose file is gone is damaged content, not a
    // request for a level the build does not have.
    if (!file.empty()) {
        ReportLevelFileFailure(file.c_str(), "it is missing");
        return false;
    }
    LogMessage(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                      "To add a level to the build settings list it in the build settings.",
                      levelName, index),
               0, "", 0, kLogError, 0, 0);
    return false;
}

PreloadLevelOperation* LoadLevelAsync(const char* name, int index, bool additive, bool mustCompleteNextFrame) {
    EngineString levelPath, sharedAssetsPath;
    int resolved = -1;
    if (!PlayerLoadLevelAsync(name, index, levelPath, sharedAssetsPath, resolved)) return nullptr;
    return QueuePreloadLevelOperation(levelPath.c_str(), sharedAssetsPath.c_str(), resolved,
                                      additive ? kLevelLoadAdditive : kLevelLoadReplace, mustCompleteNextFrame);
}

// --- Loads ---

void PlayerLoadFirstLevel() {
    StartupWorkScope loading(StartupWork::LevelLoad);
    s_Level.levelIndex = 0;
    s_Level.dontDestroyOnLoadIDs.clear();
    s_Level.loadedByName = false;
    s_Level.levelName.clear();
    s_Level.pendingLevelName.clear();
    // Through the asset-loading layer's level operation once it is installed.
    AsyncOperation* operation = nullptr;
    if (LoadLevelOperationFunction queueLevel = GetLoadLevelOperationFunction())
        operation = queueLevel("mainData", "sharedassets0.assets", 0, kLevelLoadMainData, true);
    else
        operation = QueuePreloadLevelOperation("mainData", "sharedassets0.assets", 0, kLevelLoadMainData, true);
    WaitForPreloadOperation(*operation);
    operation->Release();
    if (TimeManager* time = GetTimeManager()) time->ResetClocks();
}

void PlayerLoadLevel(int index, const char* levelPath, AfterLoadQueue& queue) {
    LevelLoadingServices& services = GetLevelLoadingServices();
    services.HideKeyboard();

    // What survives: the marked objects and everything they refer to. A
    // marked object that is gone leaves the list (the last ID takes its place).
    std::set<int> survivors;
    std::vector<int>& marked = s_Level.dontDestroyOnLoadIDs;
    for (size_t i = 0; i < marked.size();) {
        if (Object* object = Object::FindLoadedObject(marked[i])) {
            services.CollectReferencedObjectIDs(*object, survivors);
            ++i;
        } else {
            marked[i] = marked.back();
            marked.pop_back();
        }
    }
    // The temporary flag keeps them out of the unload; objects that carried
    // it already keep it afterwards.
    std::vector<int> flagged;
    for (int id : survivors) {
        Object* object = Object::FindLoadedObject(id);
        if (!object || (object->GetHideFlags() & kTemporaryHideFlag)) continue;
        object->SetHideFlags(object->GetHideFlags() | kTemporaryHideFlag);
        flagged.push_back(id);
    }

    GetIAudio().PauseVideoTextures();
    UnloadPreviousLevel();

    for (int id : flagged)
        if (Object* object = Object::FindLoadedObject(id))
            object->SetHideFlags(object->GetHideFlags() & ~kTemporaryHideFlag);

    s_Level.levelIndex = index;
    s_Level.loadedByName = false;
    if (index < 0) {
        s_Level.loadedByName = true;
        s_Level.levelName = s_Level.pendingLevelName;
        s_Level.pendingLevelName.clear();
    }

    LoadLevelObjects(levelPath, queue);
    InputOnFocusLost();

    MessageData data = MessageData::Int(index);
    GetCoreServices().SendMessageToActiveGameObjects(kOnLevelWasLoaded, data);
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Invoke();
    if (TimeManager* time = GetTimeManager()) time->OnLevelLoaded();
}

void UnloadPreviousLevel() {
    const double start = GetTimeSinceStartup();

    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(kClassGameObject, &ids, false);
    std::vector<int> doomed;
    for (int id : ids) {
        const Object* object = Object::FindLoadedObject(id);
        if (object && !object->IsPersistent() && !(object->GetHideFlags() & kTemporaryHideFlag)) doomed.push_back(id);
    }
    // Roots first (each takes its hierarchy along), then whatever is left.
    for (int id : doomed) {
        auto* gameObject = static_cast<Orvan::GameObject*>(Object::FindLoadedObject(id));
        if (!gameObject) continue;
        const Transform* transform = gameObject->QueryTransform();
        if (!transform || !transform->GetParent()) DestroyObjectWithChecks(gameObject, false);
    }
    for (int id : doomed)
        if (Object* object = Object::FindLoadedObject(id)) DestroyObjectWithChecks(object, false);

    DestroyLevelManagers();
    GetGlobalCallbacks()[kGlobalCallbackUnloadedUnusedAssets].Invoke();

    const double nanoseconds = (GetTimeSinceStartup() - start) * 1e9;
    ConsolePrintf("UnloadTime: %f ms\n", double(float(nanoseconds * 1e-9) * 1000.0f));
}

void LoadLevelAdditive(const char* levelPath, AfterLoadQueue& queue) {
    RegisterQueuedObjects(queue);
    LoadLevelFile(levelPath, queue);
    MergeLoadedLightmaps(queue);
}

void LoadMainData(AfterLoadQueue& queue) {
    DestroyLevelManagers();
    RegisterQueuedObjects(queue);
    RebuildManagerTableAfterLoad(queue);
    LoadLevelFile("mainData", queue);
    InputOnFocusLost();
    GetLevelLoadingServices().PhysicsAfterLoad();
    GetCoreServices().DelayedCallManagerUpdate(kPreloadWaitDelayCalls);
    ApplyQualityAfterLoad();
}

void MergeLoadedLightmaps(AfterLoadQueue& queue) {
    LevelLoadingServices& services = GetLevelLoadingServices();
    Object* loaded = nullptr;
    for (const AfterLoadQueue::Entry& entry : queue.GetBucket(AfterLoadQueue::kBucketManagers)) {
        Object* object = Object::FindLoadedObject(entry.instanceID);
        if (Object::IsDerivedFrom(object, kClassLightmapSettings)) {
            loaded = object;
            break;
        }
    }
    if (!loaded) return;
    Object* current = services.GetCurrentLightmapSettings();
    if (current && current != loaded && services.GetLightmapCount(*loaded) > 0) {
        const int currentMode = services.GetLightmapsMode(*current);
        const int loadedMode = services.GetLightmapsMode(*loaded);
        if (currentMode != loadedMode)
            LogMessage(Format("The loaded level has a different lightmaps mode than the current one. Current: %s. "
                              "Loaded: %s. Will use: %s.",
                              LightmapsModeName(currentMode), LightmapsModeName(loadedMode),
                              LightmapsModeName(currentMode)),
                       0, "", 0, kLogWarning, 0, 0);
        ShiftLoadedLightmapIndices(queue);
        services.AppendLightmaps(*current, *loaded);
    }
    // The current settings stay in use.
    if (loaded != current) DestroyObjectWithChecks(loaded, false);
}

void ShiftLoadedLightmapIndices(AfterLoadQueue& queue) {
    LevelLoadingServices& services = GetLevelLoadingServices();
    Object* current = services.GetCurrentLightmapSettings();
    const int offset = current ? services.GetLightmapCount(*current) : 0;
    if (offset == 0) return;
    for (const AfterLoadQueue::Entry& entry : queue.GetBucket(AfterLoadQueue::kBucketComponents)) {
        Object* object = Object::FindLoadedObject(entry.instanceID);
        int index = 0;
        if (object && services.GetRendererLightmapIndex(*object, index) && index < kRealLightmapLimit)
            services.SetRendererLightmapIndex(*object, index + offset);
    }
    Object* terrain = services.GetBuiltinResource(kClassScriptAsset, "Terrain");
    if (!terrain) return;
    for (const AfterLoadQueue::Entry& entry : queue.GetBucket(AfterLoadQueue::kBucketScripts)) {
        Object* object = Object::FindLoadedObject(entry.instanceID);
        if (!object || !services.IsComponentOfScript(*object, *terrain)) continue;
        MessageData data = MessageData::Int(offset);
        SendMessageToComponent(object, kShiftLightmapIndex, data);
    }
}

// --- Queries ---

void DontDestroyOnLoad(Object* object) { s_Level.dontDestroyOnLoadIDs.push_back(object ? object->GetInstanceID() : 0); }

int GetLoadedLevel() { return s_Level.levelIndex; }

EngineString GetLoadedLevelName() {
    if (s_Level.levelIndex >= 0) return GetBuildSettings().GetLevelName(s_Level.levelIndex);
    if (s_Level.loadedByName) return s_Level.levelName;
    return EngineString();
}

int GetLevelCount() { return GetBuildSettings().GetLevelCount(); }

void ResetLoadedLevelStateForTesting() { s_Level = LoadedLevelState(); }
