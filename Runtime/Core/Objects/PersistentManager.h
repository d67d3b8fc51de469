#pragma once
#include <vector>

#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Threads/Mutex.h"

class Object;

// What the object model asks of the manager of objects that live in
// serialized files. The core defines it and answers "no file holds it" until
// the serialization layer installs the real manager at start-up.
class PersistentManager {
public:
    virtual ~PersistentManager() = default;

    // Recursive: the same thread may take it again. Taken around each
    // operation below.
    Mutex& GetMutex() { return m_Mutex; }
    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Reads the object with that positive ID from the file that holds it and
    // runs its after-load operation; null when no loaded file holds it.
    virtual Object* LoadObject(int instanceID) = 0;
    // The same read on a loading thread; the main-thread part is finished
    // later by FinishThreadedLoads.
    virtual Object* LoadObjectThreaded(int instanceID) = 0;
    virtual void FinishThreadedLoads() = 0;
    // Detaches a loaded object from its file (mode 1 also drops its entry
    // from the loaded file) and clears its persistent bit; it stays loaded.
    virtual void MakeObjectUnpersistent(int instanceID, int mode) = 0;
    // True when a loaded file holds an object of a registered, non-abstract
    // class under the ID.
    virtual bool IsObjectAvailable(int instanceID) = 0;
    // The pair in the file being written, and back; file ID 0 is the file
    // being read.
    virtual void InstanceIDToLocalIdentifier(int instanceID, FileAndPathID& out) = 0;
    virtual int LocalIdentifierToInstanceID(const FileAndPathID& id) = 0;
    // Moves the next persistent ID to 10000 when it is 9999 or below, then
    // raises the runtime floor (RaiseInstanceIDFloor).
    virtual void RaiseIDFloors() = 0;

    // The index of the loaded serialized files (the manager table reads the
    // main data file's). The defaults know no file.
    virtual bool IsSerializedFileLoaded(const char* fileName);
    // The local IDs of the named loaded file's objects, in file order; false
    // when no file of that name is loaded.
    virtual bool GetLocalIDsOfFile(const char* fileName, std::vector<int>& outLocalIDs);
    // The class ID the file records for the object; -1 when the file or the
    // object is unknown.
    virtual int GetClassIDOfObject(const char* fileName, int localID);
    // The persistent instance ID of the object (allocated on first request);
    // 0 when the file or the object is unknown.
    virtual int GetInstanceIDOfObject(const char* fileName, int localID);

private:
    Mutex m_Mutex;
};

// The installed manager, or the built-in one that knows no file.
PersistentManager& GetPersistentManager();
// Null restores the built-in one. The caller keeps ownership.
void SetPersistentManager(PersistentManager* manager);

// The manager that knows no file: nothing loads, nothing is available, IDs
// convert to (0, 0) and back to 0; detaching only clears the persistent bit
// of a loaded object.
class FilelessPersistentManager : public PersistentManager {
public:
    Object* LoadObject(int instanceID) override;
    Object* LoadObjectThreaded(int instanceID) override;
    void FinishThreadedLoads() override {}
    void MakeObjectUnpersistent(int instanceID, int mode) override;
    bool IsObjectAvailable(int instanceID) override;
    void InstanceIDToLocalIdentifier(int instanceID, FileAndPathID& out) override;
    int LocalIdentifierToInstanceID(const FileAndPathID& id) override;
    void RaiseIDFloors() override;
};
