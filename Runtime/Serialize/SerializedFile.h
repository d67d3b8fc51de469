#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

class CacheReaderBase;
class Object;

// One entry of a file's object table. byteStart is absolute within the file
// (data offset + stored start).
struct ObjectTableEntry {
    int32_t localID = 0;
    uint32_t byteStart = 0;
    uint32_t byteSize = 0;
    int32_t typeID = 0;
    uint16_t classID = 0;
    uint16_t isDestroyed = 0;
};

// A reference to another serialized file; its position in the table, counted
// from 1, is the file ID references in the file use for it (0 is the file
// itself). The GUID and the type are only copied.
struct ExternalReference {
    EngineString pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// Load modes of SerializedFile::ReadObject.
enum SerializedFileLoadMode : int {
    kLoadOnMainThread = 0,
    kLoadOnLoadingThread = 1,
};

// One open serialized file: its header and metadata checked, its object
// table, its external references and the block source it reads through.
// Owned by the persistent manager; every operation runs under the manager's
// main lock. The record owns its block source and its resource images.
class SerializedFile {
public:
    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // A file on disk through a block cache; the images are taken over.
    bool InitializeRead(const char* path, const ResourceImageGroup& images, size_t blockSize, size_t blockCount,
                        uint32_t options, size_t baseOffset);
    // Data already in memory as blocks of kSerializedFileMemoryBlockSize
    // bytes (not owned); the file starts at baseOffset in them.
    bool InitializeMemoryBlocks(uint8_t** blocks, size_t dataLength, size_t baseOffset, uint32_t options);
    // Header faults fail silently; metadata faults after "Failed to read file
    // '%s' because it is corrupted.". Either way GetReadError says why.
    bool ReadHeader();
    // Why the last ReadHeader refused the file (empty after one that passed).
    const EngineString& GetReadError() const { return m_ReadError; }

    // Produces the object when none is given (class registry, label
    // BaseObject; mode 0 enters it in the instance-ID map, mode 1 leaves that
    // to the loader) and reads its data. Nothing for an unknown or destroyed
    // local ID. The caller runs the after-load hooks.
    void ReadObject(int32_t localID, int instanceID, int loadMode, bool persistent, Object*& object);
    // The production step of ReadObject alone ("Could not produce class with
    // ID " on failure); null for an unknown or destroyed local ID.
    Object* ProduceObject(int32_t localID, int instanceID, int loadMode);

    bool IsAvailable(int32_t localID) const;
    // Ask IsAvailable first; -1 for an unknown ID.
    int GetClassID(int32_t localID) const;
    // Table order; only entries whose class has a factory.
    void GetLoadableLocalIDs(std::vector<int32_t>& out) const;
    int32_t GetHighestLocalID() const;
    // Marks the entry destroyed (true); an unknown ID gets a destroyed entry
    // at its sorted place (false). Sets the dirty flag either way.
    bool DestroyObject(int32_t localID);
    const ObjectTableEntry* FindEntry(int32_t localID) const;
    size_t GetObjectCount() const { return m_Objects.size(); }

    // The new reference's file ID is the new external count.
    void AddExternalReference(const ExternalReference& reference);
    size_t GetExternalCount() const { return m_Externals.size(); }
    // index 0 is file ID 1.
    const ExternalReference& GetExternalReference(size_t index) const { return m_Externals[index]; }

    bool IsDirty() const { return m_IsDirty != 0; }
    bool IsMemoryBacked() const { return m_IsMemoryBacked != 0; }
    bool IsExplicitlyLoaded() const { return m_IsExplicitlyLoaded != 0; }
    void SetExplicitlyLoaded(bool value) { m_IsExplicitlyLoaded = value ? 1 : 0; }
    uint32_t GetOptions() const { return m_Options; }
    int32_t GetBuildTarget() const { return m_BuildTarget; }
    const EngineString& GetEngineVersion() const { return m_EngineVersion; }
    CacheReaderBase* GetCacheReader() const { return m_Reader; }
    const ResourceImageGroup& GetResourceImages() const { return m_Images; }
    // The block source's name ("none" for memory).
    const char* GetPathName() const;

private:
    bool ParseMetadata(const uint8_t* data, size_t size, uint32_t version, uint64_t dataOffset, uint64_t limit);
    void ReleaseImages();
    // Notes why the file is refused; false.
    bool Refuse(const EngineString& why);

    template <class T>
    using SerializeAllocator = STLAllocator<T, kMemSerialization>;

    size_t m_BaseOffset = 0;
    std::vector<ObjectTableEntry, SerializeAllocator<ObjectTableEntry>> m_Objects;
    uint8_t m_IsBigEndian = 0;
    uint8_t m_IsDirty = 0;
    uint8_t m_IsMemoryBacked = 0;
    uint8_t m_IsExplicitlyLoaded = 0;
    uint32_t m_Options = 0;
    int32_t m_BuildTarget = kSerializedFileNoBuildTarget;
    // Entries never move once added.
    std::deque<ExternalReference, SerializeAllocator<ExternalReference>> m_Externals;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_Images;
    EngineString m_EngineVersion;
    EngineString m_ReadError;
};

// The metadata string reader: bytes up to a zero byte or the end; the
// position moves one past the terminator (to the end when there is none).
bool ReadCString(size_t& position, size_t end, const uint8_t* data, EngineString& out);
