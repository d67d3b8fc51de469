#pragma once
#include <set>

class AfterLoadQueue;
class Object;

// What loading and unloading levels asks of the subsystems around the player
// that have no seam of their own yet: the reading of the files and their
// streams, the reference collection and the unused-asset pass of
// serialization; the built-in resources; the lightmaps and the renderers'
// lightmap indices; the script runtime's collection; the physics after-load
// step and the on-screen keyboard. Each subsystem's implementation takes the
// place of the defaults, which answer as an empty scene would (and collect
// references through the objects' own remap transfers).
class LevelLoadingServices {
public:
    virtual ~LevelLoadingServices() = default;

    // --- Serialization ---
    // Preload thread: reads the level file and its shared-assets file.
    virtual void ReadLevelFiles(const char* levelPath, const char* sharedAssetsPath);
    // The same for a load of that LevelLoadKind (an additive load keeps the
    // current level's managers); the default reads as ReadLevelFiles.
    virtual void ReadLevelFilesOfKind(const char* levelPath, const char* sharedAssetsPath, int loadKind);
    // Main thread: what the last read produced, into the awake queue (the
    // objects are entered in the instance-ID map afterwards).
    virtual void MoveReadObjectsToQueue(AfterLoadQueue& queue);
    // The file is held as a memory stream (an asset bundle's file or a
    // streamed level).
    virtual bool IsMemoryStreamFile(const char* path);
    // Closes the file; its objects stay loaded.
    virtual void UnloadStream(const char* path);
    virtual bool HasPendingIntegration();
    virtual void IntegrateAll();
    // The object's ID and, transitively, those of every loaded object it refers to.
    virtual void CollectReferencedObjectIDs(Object& object, std::set<int>& out);
    // Frees the assets no loaded object refers to.
    virtual void UnloadUnusedAssets();
    // The built-in resource of that class and name, or null.
    virtual Object* GetBuiltinResource(int classID, const char* name);

    // --- Lightmaps and renderers ---
    // The lightmap settings in use, or null.
    virtual Object* GetCurrentLightmapSettings();
    virtual int GetLightmapCount(Object& lightmapSettings);
    // 0 "Single Lightmaps", 1 "Dual Lightmaps", 2 "Directional Lightmaps", 3 "RNM".
    virtual int GetLightmapsMode(Object& lightmapSettings);
    // The loaded settings' lightmaps are appended to the current ones.
    virtual void AppendLightmaps(Object& current, Object& loaded);
    // False when the object is no renderer.
    virtual bool GetRendererLightmapIndex(Object& object, int& index);
    virtual void SetRendererLightmapIndex(Object& object, int index);
    // The script component runs that script (a ScriptAsset).
    virtual bool IsComponentOfScript(Object& component, Object& script);

    // --- Others ---
    // After the old level's objects are destroyed: the scripting's load-time
    // collection (IScriptingServices::CollectScriptCycles).
    virtual void CollectScriptGarbage();
    virtual void PhysicsAfterLoad();
    virtual void HideKeyboard();
};

// The installed services, or the defaults.
LevelLoadingServices& GetLevelLoadingServices();
// Null restores the defaults. Not owned.
void SetLevelLoadingServices(LevelLoadingServices* services);
// What the default HideKeyboard runs: the application layer's keyboard
// hide, installed at start-up (null: nothing).
void SetLevelLoadingKeyboardHide(void (*hide)());
