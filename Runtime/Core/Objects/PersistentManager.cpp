#include "Runtime/Core/Objects/PersistentManager.h"

#include "Runtime/Core/Objects/Object.h"

namespace {

PersistentManager* s_Installed = nullptr;

FilelessPersistentManager& GetFilelessManager() {
    static FilelessPersistentManager manager;
    return manager;
}

}  // namespace

PersistentManager& GetPersistentManager() { return s_Installed ? *s_Installed : GetFilelessManager(); }

void SetPersistentManager(PersistentManager* manager) { s_Installed = manager; }

bool PersistentManager::IsSerializedFileLoaded(const char*) { return false; }
bool PersistentManager::GetLocalIDsOfFile(const char*, std::vector<int>& outLocalIDs) {
    outLocalIDs.clear();
    return false;
}
int PersistentManager::GetClassIDOfObject(const char*, int) { return -1; }
int PersistentManager::GetInstanceIDOfObject(const char*, int) { return 0; }

Object* FilelessPersistentManager::LoadObject(int) { return nullptr; }
Object* FilelessPersistentManager::LoadObjectThreaded(int) { return nullptr; }

void FilelessPersistentManager::MakeObjectUnpersistent(int instanceID, int) {
    MutexLock lock(GetMutex());
    if (Object* object = Object::LookupWithoutLoading(instanceID)) object->SetIsPersistent(false);
}

bool FilelessPersistentManager::IsObjectAvailable(int) { return false; }

void FilelessPersistentManager::InstanceIDToLocalIdentifier(int, FileAndPathID& out) { out = FileAndPathID{}; }

int FilelessPersistentManager::LocalIdentifierToInstanceID(const FileAndPathID&) { return 0; }

void FilelessPersistentManager::RaiseIDFloors() { RaiseInstanceIDFloor(); }
