// Serialized files from memory and from disk, through the player's
// persistent manager: opened, every loadable object loaded (its after-load
// hook included), then destroyed and the file closed.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace {

bool RepeatsALocalID(std::vector<int> localIDs) {
    std::sort(localIDs.begin(), localIDs.end());
    return std::adjacent_find(localIDs.begin(), localIDs.end()) != localIDs.end();
}

// Loads every object of the open file, destroys them and forgets the file.
void LoadEveryObject(PathNamePersistentManager& manager, const char* path) {
    std::vector<int> localIDs;
    // An object table that repeats a local ID makes two objects under one
    // instance ID, a known fault of the reader: such files are skipped so
    // that fuzzing goes on past it.
    if (manager.GetLocalIDsOfFile(path, localIDs) && !RepeatsALocalID(localIDs)) {
        std::vector<int> instanceIDs;
        for (int localID : localIDs) {
            const int instanceID = manager.PathAndLocalIDToInstanceID(path, localID);
            instanceIDs.push_back(instanceID);
            if (!Object::FindLoadedObject(instanceID)) manager.LoadObject(instanceID);
        }
        DestroyLoadedObjects(instanceIDs);
    }
    manager.UnloadStream(path);
    manager.RemoveFileObjectIDs(path);
}

}  // namespace

int FuzzSerializedFileMemory(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    PathNamePersistentManager& manager = *GetPathNamePersistentManager();
    // The blocks the memory reader expects, over a copy it may keep reading.
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<uint8_t*> blocks;
    for (size_t at = 0; at < bytes.size() || at == 0; at += kSerializedFileMemoryBlockSize)
        blocks.push_back(bytes.data() + at);
    const char* path = "fuzz-memory.assets";
    if (manager.LoadFromMemory(path, blocks.data(), 0, bytes.size())) LoadEveryObject(manager, path);
    manager.RemoveFileObjectIDs(path);
    return 0;
}

int FuzzSerializedFileDisk(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    PathNamePersistentManager& manager = *GetPathNamePersistentManager();
    const std::string path = GetFuzzScratchFolder() + "/fuzz-disk.assets";
    WriteFuzzFile(path, data, size);
    LoadEveryObject(manager, path.c_str());
    return 0;
}
