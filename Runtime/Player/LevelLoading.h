#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Web/PreloadManager.h"

class AfterLoadQueue;
class Object;

// The level loaded now, as scripts query it. One process-wide record.
struct LoadedLevelState {
    // The build settings' index; -1 at process start and for a level loaded
    // by name from an asset bundle.
    int levelIndex = -1;
    // Objects that survive the next level change with everything they refer to.
    std::vector<int> dontDestroyOnLoadIDs;
    bool loadedByName = false;
    EngineString levelName;
    // An asset-bundle level requested and not yet finished.
    EngineString pendingLevelName;
};
LoadedLevelState& GetLoadedLevelState();

enum LevelLoadKind : int {
    kLevelLoadReplace = 0,
    kLevelLoadAdditive = 1,
    kLevelLoadMainData = 2,
};

// A level request: its files are read on the preload thread and the level is
// finished on the main thread by kind (an empty level path only finishes the
// pending threaded work).
class PreloadLevelOperation final : public PreloadManagerOperation {
public:
    PreloadLevelOperation(const char* levelPath, const char* sharedAssetsPath, int levelIndex, int kind,
                          bool mustCompleteNextFrame);

    void RunOnPreloadThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }
    bool CanLoadObjects() const override { return true; }

    const EngineString& GetLevelPath() const { return m_LevelPath; }
    const EngineString& GetSharedAssetsPath() const { return m_SharedAssetsPath; }
    int GetLevelIndex() const { return m_LevelIndex; }
    int GetKind() const { return m_Kind; }
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }

private:
    EngineString m_LevelPath;
    EngineString m_SharedAssetsPath;
    int m_LevelIndex;
    int m_Kind;
    bool m_MustCompleteNextFrame;
};

// Queues the operation on the preload manager; the caller holds the returned
// reference and releases it.
PreloadLevelOperation* QueuePreloadLevelOperation(const char* levelPath, const char* sharedAssetsPath, int levelIndex,
                                                  int kind, bool mustCompleteNextFrame);
// Until the operation is done: one main-thread integration step at a time,
// sleeping 20 ms whenever no threaded work waits to be integrated.
void WaitForPreloadOperation(AsyncOperation& operation);

// Resolves a request by name (index -1) or index into its two files. False,
// after the error, when no level of the build or of a loaded asset bundle
// matches.
bool PlayerLoadLevelAsync(const char* name, int index, EngineString& levelPath, EngineString& sharedAssetsPath,
                          int& outIndex);
// The script call: the queued operation (a reference for the caller), or null.
PreloadLevelOperation* LoadLevelAsync(const char* name, int index, bool additive, bool mustCompleteNextFrame);
// The persistent manager holds the asset-bundle level "BuildPlayer-<name>".
bool IsStreamedLevelAvailable(const char* name);

// Start-up: "mainData" with "sharedassets0.assets", waited for, then the clocks.
void PlayerLoadFirstLevel();
// The main-thread ends of the three kinds of load.
void PlayerLoadLevel(int index, const char* levelPath, AfterLoadQueue& queue);
void LoadLevelAdditive(const char* levelPath, AfterLoadQueue& queue);
void LoadMainData(AfterLoadQueue& queue);
// Destroys the current level's game objects (not those marked to survive)
// and its level managers; prints the time it took.
void UnloadPreviousLevel();
void MergeLoadedLightmaps(AfterLoadQueue& queue);
void ShiftLoadedLightmapIndices(AfterLoadQueue& queue);

// Null is recorded as ID 0.
void DontDestroyOnLoad(Object* object);
int GetLoadedLevel();
EngineString GetLoadedLevelName();
int GetLevelCount();

// Back to the state of process start (tests).
void ResetLoadedLevelStateForTesting();
