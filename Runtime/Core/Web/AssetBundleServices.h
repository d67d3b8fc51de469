#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Threads/Mutex.h"

class Object;
class WWW;

// The files a bundle loaded from the disk cache came from.
struct CachedFilesRecord {
    int version = 0;
    std::vector<EngineString> files;
};

// What downloads and the disk cache need of asset bundles and serialized
// files. The asset-loading layer installs its own at start-up; until then
// the recording stand-in below answers.
class IAssetBundleServices {
public:
    virtual ~IAssetBundleServices() = default;
    // The persistent manager's registry of serialized files (call under its lock).
    virtual bool IsSerializedFileLoaded(const EngineString& name) = 0;
    virtual bool LoadSerializedFileFrom(const EngineString& name, const EngineString& path) = 0;
    virtual int GetInstanceIDOfObject(const EngineString& file, int64_t localID) = 0;
    // -1 when the file or the object is unknown.
    virtual int GetClassIDOfObject(const EngineString& file, int64_t localID) = 0;
    // An empty bundle with no instance ID yet (any thread); Reset and the
    // threaded after-load have run.
    virtual Object* CreateEmptyAssetBundle() = 0;
    virtual void SetCachedFiles(Object* bundle, const CachedFilesRecord& record) = 0;
    // False with the reason in error when the bundle does not fit this player.
    virtual bool CheckCompatibility(Object* bundle, const char* url, EngineString& error) = 0;
    virtual void UnloadAssetBundle(Object* bundle, bool unloadAllObjects) = 0;
    // A bundle from a finished download's web stream (or null).
    virtual Object* CreateAssetBundleFromDownload(WWW& www) = 0;
};

IAssetBundleServices& GetAssetBundleServices();
// Null restores the stand-in. Not owned.
void SetAssetBundleServices(IAssetBundleServices* services);

// Registers names, creates placeholder bundles and records what was asked.
class RecordingAssetBundleServices : public IAssetBundleServices {
public:
    bool IsSerializedFileLoaded(const EngineString& name) override;
    // "Tryng to load a stream which is already loaded." for a name already
    // there; fails unless the path is a regular file.
    bool LoadSerializedFileFrom(const EngineString& name, const EngineString& path) override;
    int GetInstanceIDOfObject(const EngineString&, int64_t) override { return 0; }
    int GetClassIDOfObject(const EngineString&, int64_t) override { return -1; }
    Object* CreateEmptyAssetBundle() override;
    void SetCachedFiles(Object* bundle, const CachedFilesRecord& record) override;
    bool CheckCompatibility(Object*, const char*, EngineString&) override { return true; }
    void UnloadAssetBundle(Object* bundle, bool unloadAllObjects) override;
    Object* CreateAssetBundleFromDownload(WWW& www) override;

    // What was done (tests).
    std::map<EngineString, EngineString> GetLoadedFiles();
    bool GetCachedFiles(int bundleInstanceID, CachedFilesRecord& out);
    int GetUnloadCount();
    void UnloadSerializedFile(const EngineString& name);
    void Reset();

private:
    Mutex m_Mutex;
    std::map<EngineString, EngineString> m_Files;  // name -> path
    std::map<const Object*, CachedFilesRecord> m_Records;
    int m_Unloads = 0;
};

RecordingAssetBundleServices& GetRecordingAssetBundleServices();

// A download's bundle: null while the data cannot be read; blocks until
// done; the cached kind answers from its cache load.
Object* GetAssetBundleOfDownload(WWW& www);
