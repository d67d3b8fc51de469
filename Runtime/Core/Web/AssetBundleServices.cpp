#include "Runtime/Core/Web/AssetBundleServices.h"

#include <atomic>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WWWCached.h"

namespace {
std::atomic<IAssetBundleServices*> s_InstalledBundles{nullptr};
}

RecordingAssetBundleServices& GetRecordingAssetBundleServices() {
    static RecordingAssetBundleServices services;
    return services;
}

IAssetBundleServices& GetAssetBundleServices() {
    IAssetBundleServices* installed = s_InstalledBundles.load();
    return installed ? *installed : GetRecordingAssetBundleServices();
}

void SetAssetBundleServices(IAssetBundleServices* services) { s_InstalledBundles.store(services); }

bool RecordingAssetBundleServices::IsSerializedFileLoaded(const EngineString& name) {
    MutexLock lock(m_Mutex);
    return m_Files.count(name) != 0;
}

bool RecordingAssetBundleServices::LoadSerializedFileFrom(const EngineString& name, const EngineString& path) {
    MutexLock lock(m_Mutex);
    if (m_Files.count(name)) {
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!IsRegularFile(path)) return false;
    m_Files[name] = path;
    return true;
}

Object* RecordingAssetBundleServices::CreateEmptyAssetBundle() {
    Object* bundle = Object::CreateByClassID(kClassAssetBundle, 0, kMemBaseObject, kCreateObjectFromNonMainThread);
    if (bundle) {
        bundle->Reset();
        bundle->OnAfterLoadThreaded();
    }
    return bundle;
}

void RecordingAssetBundleServices::SetCachedFiles(Object* bundle, const CachedFilesRecord& record) {
    MutexLock lock(m_Mutex);
    m_Records[bundle] = record;
}

void RecordingAssetBundleServices::UnloadAssetBundle(Object* bundle, bool) {
    if (!bundle) return;
    {
        MutexLock lock(m_Mutex);
        ++m_Unloads;
        auto it = m_Records.find(bundle);
        if (it != m_Records.end()) {
            for (const EngineString& name : it->second.files) m_Files.erase(name);
            m_Records.erase(it);
        }
    }
    DestroySingleObject(bundle);
}

Object* RecordingAssetBundleServices::CreateAssetBundleFromDownload(WWW&) {
    return Object::CreateByClassID(kClassAssetBundle);
}

std::map<EngineString, EngineString> RecordingAssetBundleServices::GetLoadedFiles() {
    MutexLock lock(m_Mutex);
    return m_Files;
}

bool RecordingAssetBundleServices::GetCachedFiles(int bundleInstanceID, CachedFilesRecord& out) {
    MutexLock lock(m_Mutex);
    for (const auto& [bundle, record] : m_Records) {
        if (bundle->GetInstanceID() == bundleInstanceID) {
            out = record;
            return true;
        }
    }
    return false;
}

int RecordingAssetBundleServices::GetUnloadCount() {
    MutexLock lock(m_Mutex);
    return m_Unloads;
}

void RecordingAssetBundleServices::UnloadSerializedFile(const EngineString& name) {
    MutexLock lock(m_Mutex);
    m_Files.erase(name);
}

void RecordingAssetBundleServices::Reset() {
    MutexLock lock(m_Mutex);
    m_Files.clear();
    m_Records.clear();
    m_Unloads = 0;
}

Object* GetAssetBundleOfDownload(WWW& www) {
    if (!www.CanReadData()) return nullptr;
    www.WaitUntilDone();
    if (www.GetDownloadKind() == kWWWCachedDownload) return static_cast<WWWCached&>(www).GetAssetBundle();
    return GetAssetBundleServices().CreateAssetBundleFromDownload(www);
}
