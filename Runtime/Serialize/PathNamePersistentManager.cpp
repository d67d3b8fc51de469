// Files, paths and instance IDs of the persistent manager. Loading and
// integration are in PersistentManagerLoading.cpp.
#include "Runtime/Serialize/PathNamePersistentManager.h"

#include <algorithm>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/StringHelpers.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/ResourceImage.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace {

constexpr int kFirstInstanceIDAfterManagers = 10000;

const char* const kBuiltinResourcesPaths[] = {
    "library/orvan default resources",
    "library/orvan_web_old",
    "library/orvan editor resources",
};

// Resource images beside a file on disk, in slot order; the last one streams.
const char* const kResourceImageSuffixes[kResourceImageCount] = {"resG", "res", "resS"};

// Relative paths are taken from the data folder the player set at start-up
// (the current folder when none was set).
EngineString PathToAbsolutePath(const char* path) {
    if (!*path || path[0] == '/') return EngineString(path);
    const std::string& dataFolder = GetGlobalPathString();
    if (!dataFolder.empty()) return JoinPath(dataFolder, path);
    return MakeAbsolutePath(path);
}

bool RemapLess(const std::pair<EngineString, EngineString>& entry, const char* logical) {
    return StrICmp(entry.first.c_str(), logical) < 0;
}

}  // namespace

bool IsBuiltinResourcesPath(const char* path) {
    if (!path) return false;
    for (const char* builtin : kBuiltinResourcesPaths)
        if (StrICmp(path, builtin) == 0) return true;
    return false;
}

// --- Creation ---

PathNamePersistentManager::PathNamePersistentManager(int cacheBlockCount) : m_CacheBlockCount(cacheBlockCount) {
    m_Remapper = ORVAN_NEW(InstanceIDRemapper, kMemSerialization);
    SetPersistentManager(this);
    SetInstanceIDConversion(&m_Conversion);
}

PathNamePersistentManager::~PathNamePersistentManager() {
    if (&GetInstanceIDConversion() == &m_Conversion) SetInstanceIDConversion(nullptr);
    if (&GetPersistentManager() == this) SetPersistentManager(nullptr);
    MutexLock lock(GetMutex());
    for (StreamEntry& stream : m_Streams) {
        if (stream.file) ORVAN_DELETE(stream.file, kMemSerialization);
        stream.file = nullptr;
    }
    ORVAN_DELETE(m_Remapper, kMemSerialization);
    m_Remapper = nullptr;
    // Objects read but never integrated are known to nobody else.
    MutexLock integration(m_IntegrationMutex);
    for (ThreadedLoadEntry& entry : m_ThreadedLoadList)
        if (entry.object) DeleteObjectLocked(entry.object);
    m_ThreadedLoadList.clear();
    m_ThreadedLoadIndex.clear();
}

namespace {
PathNamePersistentManager* s_PlayerManager = nullptr;
}

void InitPersistentManager() {
    if (s_PlayerManager) return;
    s_PlayerManager = ORVAN_NEW(PathNamePersistentManager, kMemManager, 2);
}

void CleanupPersistentManager() {
    if (!s_PlayerManager) return;
    ORVAN_DELETE(s_PlayerManager, kMemManager);
    s_PlayerManager = nullptr;
}

PathNamePersistentManager* GetPathNamePersistentManager() {
    return dynamic_cast<PathNamePersistentManager*>(&GetPersistentManager());
}

// --- File-ID maps ---

const int32_t* PathNamePersistentManager::FindInMap(const IDMap& map, int32_t key) {
    auto it = std::lower_bound(map.begin(), map.end(), key,
                               [](const std::pair<int32_t, int32_t>& e, int32_t k) { return e.first < k; });
    return it != map.end() && it->first == key ? &it->second : nullptr;
}

void PathNamePersistentManager::SetInMap(IDMap& map, int32_t key, int32_t value) {
    auto it = std::lower_bound(map.begin(), map.end(), key,
                               [](const std::pair<int32_t, int32_t>& e, int32_t k) { return e.first < k; });
    if (it != map.end() && it->first == key) it->second = value;
    else map.insert(it, {key, value});
}

void PathNamePersistentManager::BuildFileIDMaps(int index) {
    SerializedFile* file = m_Streams[size_t(index)].file;
    if (!file) return;
    StreamEntry& stream = m_Streams[size_t(index)];
    stream.highestLocalID = std::max(stream.highestLocalID, file->GetHighestLocalID());
    // Adding a referenced path may add indices: look the maps up by index each time.
    const size_t externals = file->GetExternalCount();
    for (size_t j = 1; j <= externals; ++j) {
        const int global = GetOrAddReferenceIndex(file->GetExternalReference(j - 1), true);
        SetInMap(m_GlobalToFileID[size_t(index)], global, int32_t(j));
        SetInMap(m_FileIDToGlobal[size_t(index)], int32_t(j), global);
    }
    SetInMap(m_GlobalToFileID[size_t(index)], index, 0);
    SetInMap(m_FileIDToGlobal[size_t(index)], 0, index);
}

void PathNamePersistentManager::CloseStream(int index) {
    StreamEntry& stream = m_Streams[size_t(index)];
    if (stream.file) ORVAN_DELETE(stream.file, kMemSerialization);
    stream.file = nullptr;
    m_GlobalToFileID[size_t(index)].clear();
    m_FileIDToGlobal[size_t(index)].clear();
}

// --- Paths ---

int PathNamePersistentManager::GetOrAddPathIndex(const char* path, bool create) {
    if (!path) return -1;
    EngineString lower = ToLower(path);
    auto found = m_PathToIndex.find(lower);
    if (found != m_PathToIndex.end()) return found->second;
    if (!create) return -1;
    const int index = int(m_PathNames.size());
    m_PathToIndex.emplace(std::move(lower), index);
    m_PathNames.emplace_back(path);
    m_Streams.emplace_back();
    m_GlobalToFileID.emplace_back();
    m_FileIDToGlobal.emplace_back();
    return index;
}

int PathNamePersistentManager::GetOrAddReferenceIndex(const ExternalReference& reference, bool create) {
    return GetOrAddPathIndex(reference.pathName.c_str(), create);
}

EngineString PathNamePersistentManager::IndexToPathName(int index) {
    MutexLock lock(GetMutex());
    return index >= 0 && size_t(index) < m_PathNames.size() ? m_PathNames[size_t(index)] : EngineString();
}

ExternalReference PathNamePersistentManager::IndexToReference(int index) {
    ExternalReference reference;
    reference.pathName = IndexToPathName(index);
    return reference;
}

void PathNamePersistentManager::SetPathRemap(const char* logicalPath, const char* actualPath) {
    if (!logicalPath) return;
    MutexLock lock(GetMutex());
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), logicalPath, RemapLess);
    const bool exists = it != m_PathRemaps.end() && StrICmp(it->first.c_str(), logicalPath) == 0;
    if (!actualPath || !*actualPath) {
        if (exists) m_PathRemaps.erase(it);
        return;
    }
    if (exists) return;
    m_PathRemaps.insert(it, {EngineString(logicalPath), EngineString(actualPath)});
}

const char* PathNamePersistentManager::FindPathRemap(const char* logicalPath) {
    if (!logicalPath) return nullptr;
    MutexLock lock(GetMutex());
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), logicalPath, RemapLess);
    if (it == m_PathRemaps.end() || StrICmp(it->first.c_str(), logicalPath) != 0) return nullptr;
    return it->second.c_str();
}

bool PathNamePersistentManager::GetPathRemap(const char* logicalPath, EngineString& out) {
    MutexLock lock(GetMutex());
    const char* actual = FindPathRemap(logicalPath);
    if (!actual) return false;
    out = actual;
    return true;
}

EngineString PathNamePersistentManager::RemapToAbsolutePath(const char* path) {
    EngineString actual;
    if (GetPathRemap(path, actual)) return actual;
    return PathToAbsolutePath(path);
}

// --- Streams ---

PathNamePersistentManager::StreamEntry& PathNamePersistentManager::OpenStream(int index) {
    StreamEntry& stream = m_Streams[size_t(index)];
    if (stream.file) return stream;
    const EngineString pathName = m_PathNames[size_t(index)];
    if (pathName.empty()) return stream;
    // A remap target may itself be relative.
    const EngineString actual = PathToAbsolutePath(RemapToAbsolutePath(pathName.c_str()).c_str());
    if (!IsRegularFile(actual)) {
        stream.openError = "it is missing";
        return stream;
    }

    const uint32_t options = IsBuiltinResourcesPath(pathName.c_str()) ? uint32_t(kTransferBuiltinResourcesFile) : 0u;
    SerializedFile* file = ORVAN_NEW(SerializedFile, kMemSerialization);
    ResourceImageGroup images;
    for (int slot = 0; slot < kResourceImageCount; ++slot) {
        const EngineString imagePath = actual + "." + kResourceImageSuffixes[slot];
        if (IsRegularFile(imagePath))
            images.images[slot] =
                ORVAN_NEW(ResourceImage, kMemResource, imagePath.c_str(), slot == kResourceImageStreamed);
    }
    if (file->InitializeRead(actual.c_str(), images, kSerializedFileDiskBlockSize, size_t(m_CacheBlockCount),
                             options, 0)) {
        stream.file = file;
        stream.openError.clear();
        BuildFileIDMaps(index);
    } else {
        stream.openError = file->GetReadError().empty() ? EngineString("it cannot be read") : file->GetReadError();
        ORVAN_DELETE(file, kMemSerialization);
    }
    return stream;
}

EngineString PathNamePersistentManager::OpenStreamOrWhyNot(const char* path) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, true);
    if (index < 0) return "it has no name";
    const StreamEntry& stream = OpenStream(index);
    return stream.file ? EngineString() : stream.openError;
}

SerializedFile* PathNamePersistentManager::GetSerializedFile(const char* path) {
    const int index = GetOrAddPathIndex(path, true);
    if (index < 0) return nullptr;
    return OpenStream(index).file;
}

bool PathNamePersistentManager::IsStreamLoaded(const char* path) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, false);
    return index >= 0 && m_Streams[size_t(index)].file != nullptr;
}

void PathNamePersistentManager::AddExplicitStream(const char* path) {
    MutexLock lock(m_ExplicitStreamsMutex);
    m_ExplicitStreams.insert(EngineString(path));
}

void PathNamePersistentManager::RemoveExplicitStream(const char* path) {
    MutexLock lock(m_ExplicitStreamsMutex);
    m_ExplicitStreams.erase(EngineString(path));
}

bool PathNamePersistentManager::IsStreamLoadedExplicitly(const char* path) {
    if (!path) return false;
    MutexLock lock(m_ExplicitStreamsMutex);
    return m_ExplicitStreams.count(EngineString(path)) != 0;
}

bool PathNamePersistentManager::LoadExternalStream(const char* logicalPath, const char* actualPath) {
    if (!logicalPath || !actualPath) return false;
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(logicalPath, true);
    const bool alreadyOpen = m_Streams[size_t(index)].file != nullptr;
    if (alreadyOpen) ErrorString("Tryng to load a stream which is already loaded.");
    const EngineString actual = PathToAbsolutePath(actualPath);
    if (!IsRegularFile(actual)) return false;
    // The new file takes the stream's place: the old one (with its images)
    // is released rather than lost.
    if (alreadyOpen) CloseStream(index);

    SerializedFile* file = ORVAN_NEW(SerializedFile, kMemSerialization);
    if (!file->InitializeRead(actual.c_str(), ResourceImageGroup{}, kSerializedFileDiskBlockSize,
                              size_t(m_CacheBlockCount), kTransferLoadedFromSerializedFile, 0)) {
        ORVAN_DELETE(file, kMemSerialization);
        return false;
    }
    file->SetExplicitlyLoaded(true);
    m_Streams[size_t(index)].file = file;
    BuildFileIDMaps(index);
    AddExplicitStream(logicalPath);
    return true;
}

bool PathNamePersistentManager::LoadFromMemory(const char* logicalPath, uint8_t** blocks, size_t fileOffset,
                                               size_t dataLength) {
    if (!logicalPath) return false;
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(logicalPath, true);
    // A file already open under the path is replaced, not lost.
    if (m_Streams[size_t(index)].file) CloseStream(index);
    const uint32_t options =
        IsBuiltinResourcesPath(logicalPath)
            ? uint32_t(kTransferBuiltinResourcesFile | kTransferLoadedFromSerializedFile)
            : uint32_t(kTransferLoadedFromSerializedFile);
    SerializedFile* file = ORVAN_NEW(SerializedFile, kMemSerialization);
    if (!file->InitializeMemoryBlocks(blocks, dataLength, fileOffset, options)) {
        ORVAN_DELETE(file, kMemSerialization);
        return false;
    }
    m_Streams[size_t(index)].file = file;
    BuildFileIDMaps(index);
    AddExplicitStream(logicalPath);
    return true;
}

void PathNamePersistentManager::UnloadStream(const char* path) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, false);
    if (index < 0 || !m_Streams[size_t(index)].file) return;
    CloseStream(index);
    RemoveExplicitStream(path);
}

void PathNamePersistentManager::UnloadNonDirtyStreams() {
    MutexLock lock(GetMutex());
    int closed = 0;
    int kept = 0;
    for (size_t index = 0; index < m_Streams.size(); ++index) {
        SerializedFile* file = m_Streams[index].file;
        if (!file) continue;
        if (file->IsMemoryBacked() || file->IsExplicitlyLoaded()) {
            ++kept;
            continue;
        }
        CloseStream(int(index));
        ++closed;
    }
    ConsolePrintf("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                  closed, kept, 0);
}

// --- Instance IDs ---

SerializedFile* PathNamePersistentManager::OpenFileOfKey(const SerializedObjectKey& key) {
    if (key.serializedFileIndex < 0 || size_t(key.serializedFileIndex) >= m_Streams.size()) return nullptr;
    return OpenStream(key.serializedFileIndex).file;
}

int PathNamePersistentManager::PathAndLocalIDToInstanceID(const char* path, int32_t localID) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, true);
    return m_Remapper->GetOrCreateInstanceID(SerializedObjectKey{index, localID});
}

int PathNamePersistentManager::PathAndLocalIDToClassID(const char* path, int32_t localID) {
    MutexLock lock(GetMutex());
    SerializedFile* file = GetSerializedFile(path);
    if (!file || !file->IsAvailable(localID)) return -1;
    return file->GetClassID(localID);
}

int PathNamePersistentManager::LocalIdentifierToInstanceID(int32_t fileID, int32_t pathID) {
    if (pathID == 0) return 0;
    MutexLock lock(GetMutex());
    const int active = GetActiveFile();
    if (active < 0) return 0;
    int index = active;
    if (fileID != 0) {
        const int32_t* global = FindInMap(m_FileIDToGlobal[size_t(active)], fileID);
        if (!global) return 0;
        index = *global;
    }
    return m_Remapper->GetOrCreateInstanceID(SerializedObjectKey{index, pathID});
}

void PathNamePersistentManager::InstanceIDToLocalIdentifier(int instanceID, FileAndPathID& out) {
    out = FileAndPathID{};
    if (instanceID == 0) return;
    MutexLock lock(GetMutex());
    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key)) return;
    const int active = GetActiveFile();
    if (active < 0) return;
    const int32_t* fileID = FindInMap(m_GlobalToFileID[size_t(active)], key.serializedFileIndex);
    int32_t id = 0;
    if (fileID) {
        id = *fileID;
    } else {
        SerializedFile* file = m_Streams[size_t(active)].file;
        if (!file) return;
        file->AddExternalReference(IndexToReference(key.serializedFileIndex));
        id = int32_t(file->GetExternalCount());
        SetInMap(m_GlobalToFileID[size_t(active)], key.serializedFileIndex, id);
        SetInMap(m_FileIDToGlobal[size_t(active)], id, key.serializedFileIndex);
    }
    out.m_FileID = id;
    out.m_PathID = key.localID;
}

bool PathNamePersistentManager::InstanceIDToPathAndLocalID(int instanceID, EngineString& path, int32_t& localID) {
    MutexLock lock(GetMutex());
    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key) || key.serializedFileIndex < 0) return false;
    path = m_PathNames[size_t(key.serializedFileIndex)];
    localID = key.localID;
    return true;
}

bool PathNamePersistentManager::RemoveFileObjectIDs(const char* path) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, false);
    if (index < 0) return false;
    m_Remapper->RemoveFile(index);
    return true;
}

void PathNamePersistentManager::GetLoadedInstanceIDsAtPath(const char* path, std::set<int>& out) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, false);
    if (index < 0) return;
    ObjectCreationLock objects;
    m_Remapper->ForEachInstanceIDOfFile(index, [&](int instanceID) {
        if (Object::FindLoadedObject(instanceID)) out.insert(instanceID);
    });
}

void PathNamePersistentManager::MakeObjectUnpersistent(int instanceID, int mode) {
    Object* object = Object::LookupWithoutLoading(instanceID);
    if (object && !object->IsPersistent()) return;
    {
        MutexLock lock(GetMutex());
        SerializedObjectKey key;
        if (mode == 1 && m_Remapper->InstanceIDToKey(instanceID, key)) {
            if (SerializedFile* file = OpenFileOfKey(key)) file->DestroyObject(key.localID);
        }
        m_Remapper->RemoveInstanceID(instanceID);
    }
    if (object) object->SetIsPersistent(false);
}

void PathNamePersistentManager::RaiseInstanceIDCounters() {
    {
        MutexLock lock(GetMutex());
        if (m_Remapper->GetCounter() <= kFirstInstanceIDAfterManagers - 1)
            m_Remapper->SetCounter(kFirstInstanceIDAfterManagers);
    }
    RaiseInstanceIDFloor();
}

int PathNamePersistentManager::GetInstanceIDCounter() {
    MutexLock lock(GetMutex());
    return m_Remapper->GetCounter();
}

bool PathNamePersistentManager::BindInstanceIDToPath(int instanceID, const char* path, int32_t localID) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, true);
    if (index < 0) return false;
    return m_Remapper->Bind(instanceID, SerializedObjectKey{index, localID});
}

// --- Queries of the core's manager table ---

bool PathNamePersistentManager::IsSerializedFileLoaded(const char* fileName) {
    MutexLock lock(GetMutex());
    return GetSerializedFile(fileName) != nullptr;
}

bool PathNamePersistentManager::GetLocalIDsOfFile(const char* fileName, std::vector<int>& outLocalIDs) {
    outLocalIDs.clear();
    MutexLock lock(GetMutex());
    SerializedFile* file = GetSerializedFile(fileName);
    if (!file) return false;
    std::vector<int32_t> ids;
    file->GetLoadableLocalIDs(ids);
    outLocalIDs.assign(ids.begin(), ids.end());
    return true;
}

int PathNamePersistentManager::GetClassIDOfObject(const char* fileName, int localID) {
    return PathAndLocalIDToClassID(fileName, localID);
}

int PathNamePersistentManager::GetInstanceIDOfObject(const char* fileName, int localID) {
    MutexLock lock(GetMutex());
    SerializedFile* file = GetSerializedFile(fileName);
    if (!file || !file->IsAvailable(localID)) return 0;
    return PathAndLocalIDToInstanceID(fileName, localID);
}
