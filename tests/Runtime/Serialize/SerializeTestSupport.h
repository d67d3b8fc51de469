#pragma once
// Classes, files and managers for the serialization tests.
//
// The binary implements three classes the core does not: Material (an asset
// with one field of every shape), TimeManager (a global manager) and Animator
// (a behaviour). Each records its after-load hooks.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

namespace SerializeTest {

using Bytes = std::vector<uint8_t>;

// "<class>[<name>].<hook><mode>" of every recording object ("<class>.<hook><mode>"
// without a name), main thread only.
std::vector<std::string>& HookLog();
void ClearHookLog();
// Threaded after-load hooks run so far (any thread).
std::atomic<int>& ThreadedHookCount();

// An asset with a field of every shape the transfers know.
class Material : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Material, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    using NamedObject::NamedObject;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;

    int32_t m_Value = 7;
    std::string m_Text = "abc";
    std::vector<int32_t> m_Numbers = {1, 2, 3};
    PPtr<Object> m_Follow;  // followed by the dependency collector
    PPtr<Object> m_Plain;
    std::vector<uint8_t> m_Blob = {9, 8, 7, 6, 5};
    bool m_Flag = true;

    // Test hooks, run after the recording.
    static std::function<void(Material&, int mode)> s_OnAfterLoad;
    static std::function<void(Material&)> s_OnAfterLoadThreaded;
};

class TimeManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    using GlobalGameManager::GlobalGameManager;
    void OnAfterLoad(int mode) override;

    float m_FixedTimestep = 0.02f;
};

class Animator : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Animator, Behaviour)

public:
    using Behaviour::Behaviour;
    void OnAfterLoad(int mode) override;
    static void InitializeClass() {}
    static void CleanupClass() {}
};

// A fresh Material with a runtime ID.
Material* NewMaterial(const char* name, int value = 7);
// Destroys the loaded objects with these IDs, when loaded.
void DestroyLoaded(const std::vector<int>& instanceIDs);

// The instance-ID conversion and persistent manager installed right now, put
// back when this goes out of scope (a second manager installs itself).
class InstalledManagerScope {
public:
    InstalledManagerScope() : m_Manager(&GetPersistentManager()), m_Conversion(&GetInstanceIDConversion()) {}
    ~InstalledManagerScope() {
        SetPersistentManager(m_Manager);
        SetInstanceIDConversion(m_Conversion);
    }
    InstalledManagerScope(const InstalledManagerScope&) = delete;
    InstalledManagerScope& operator=(const InstalledManagerScope&) = delete;

private:
    PersistentManager* m_Manager;
    InstanceIDConversion* m_Conversion;
};

// Writes files with a scratch manager of its own that is destroyed (after
// the objects it wrote) when the writer goes; the manager installed before
// is put back then.
class ScratchWriter {
public:
    ScratchWriter();
    ~ScratchWriter();
    PathNamePersistentManager& Manager() { return *m_Manager; }
    // Created here, destroyed with the writer.
    Material* NewMaterial(const char* name, int value = 7);
    Bytes Write(const char* path, std::initializer_list<SerializedFileObject> objects);

private:
    InstalledManagerScope m_Scope;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    std::vector<Object*> m_Objects;
};

// One file of three Materials (local IDs 1, 2, 5) named "one", "two" and
// "five", values 10, 20, 50; "one" follows "two" and plainly refers to "five".
Bytes ThreeMaterialFile(const char* path);

// Byte layout of a file from the writer with n objects and no externals.
constexpr size_t kHeaderSize = 20;
constexpr size_t kVersionStringAt = 20;  // "4.7.2f1\0"
constexpr size_t kBuildTargetAt = 28;
constexpr size_t kTypeCountAt = 32;
constexpr size_t kLongIDFlagAt = 36;
constexpr size_t kObjectCountAt = 40;
constexpr size_t kFirstRecordAt = 44;
constexpr size_t kRecordSize = 20;
inline size_t RecordField(size_t record, size_t field) { return kFirstRecordAt + record * kRecordSize + field; }
constexpr size_t kRecordByteStart = 4, kRecordByteSize = 8, kRecordTypeID = 12, kRecordClassID = 16;
inline size_t ExternalCountAt(size_t objects) { return kFirstRecordAt + objects * kRecordSize; }

uint32_t GetBE32(const Bytes& bytes, size_t at);
void PutBE32(Bytes& bytes, size_t at, uint32_t value);
uint32_t GetLE32(const Bytes& bytes, size_t at);
void PutLE32(Bytes& bytes, size_t at, uint32_t value);
void PutLE16(Bytes& bytes, size_t at, uint16_t value);
DynamicArray<uint8_t> ToArray(const Bytes& bytes);

// A scratch folder under the test folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string File(const char* name) const { return m_Path + "/" + name; }
    std::string Write(const char* name, const Bytes& bytes) const;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Memory blocks of the size the serialized file reads memory in, over bytes
// kept alive by the object.
class MemoryBlocks {
public:
    explicit MemoryBlocks(const Bytes& bytes, size_t leadingBytes = 0);
    uint8_t** Blocks() { return m_Blocks.data(); }
    size_t Length() const { return m_Data.size(); }

private:
    Bytes m_Data;
    std::vector<uint8_t*> m_Blocks;
};

}  // namespace SerializeTest
