#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/EngineVersion.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/FileCacherRead.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace {

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Reads little-endian integers from the metadata without ever leaving it:
// every table is read by a count that comes from the file.
class MetadataCursor {
public:
    MetadataCursor(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    size_t Remaining() const { return m_Position < m_Size ? m_Size - m_Position : 0; }

    template <class T>
    bool Read(T& value) {
        if (Remaining() < sizeof(T)) return false;
        std::memcpy(&value, m_Data + m_Position, sizeof(T));
        m_Position += sizeof(T);
        return true;
    }
    bool ReadBytes(void* destination, size_t size) {
        if (Remaining() < size) return false;
        std::memcpy(destination, m_Data + m_Position, size);
        m_Position += size;
        return true;
    }
    void ReadString(EngineString& out) { ReadCString(m_Position, m_Size, m_Data, out); }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

bool IsAcceptedEngineVersion(const EngineString& version) {
    const size_t lineFeed = version.find('\n');
    if (lineFeed != EngineString::npos) return version.compare(lineFeed + 1, EngineString::npos, "1") == 0;
    return version == kEngineVersionText;
}

}  // namespace

bool ReadCString(size_t& position, size_t end, const uint8_t* data, EngineString& out) {
    out.clear();
    size_t p = position;
    while (p < end && data[p] != 0) ++p;
    out.assign(reinterpret_cast<const char*>(data) + position, p - position);
    position = p < end ? p + 1 : end;
    return true;
}

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile() {
    if (m_Reader) ORVAN_DELETE(m_Reader, kMemFile);
    m_Reader = nullptr;
    ReleaseImages();
}

void SerializedFile::ReleaseImages() {
    for (ResourceImage*& image : m_Images.images) {
        if (image) ORVAN_DELETE(image, kMemResource);
        image = nullptr;
    }
}

const char* SerializedFile::GetPathName() const { return m_Reader ? m_Reader->GetPathName() : ""; }

bool SerializedFile::InitializeRead(const char* path, const ResourceImageGroup& images, size_t blockSize,
                                    size_t blockCount, uint32_t options, size_t baseOffset) {
    m_Reader = ORVAN_NEW(FileCacherRead, kMemFile, path, blockSize, blockCount);
    ReleaseImages();
    m_Images = images;
    m_Options = options | kTransferLoadedFromSerializedFile;
    m_BaseOffset = baseOffset;
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(uint8_t** blocks, size_t dataLength, size_t baseOffset,
                                            uint32_t options) {
    m_IsMemoryBacked = 1;
    m_Reader = ORVAN_NEW(MemoryCacherReadBlocks, kMemFile, blocks, dataLength, kSerializedFileMemoryBlockSize);
    m_Options = options | kTransferLoadedFromSerializedFile;
    m_BaseOffset = baseOffset;
    return ReadHeader();
}

bool SerializedFile::ReadHeader() {
    m_ReadError.clear();
    if (!m_Reader) return Refuse("it cannot be read");
    // Sizes come from the file: every sum is taken in 64 bits so that nothing
    // wraps into an accepted value.
    const uint64_t length = m_Reader->GetFileLength();
    const uint64_t base = m_BaseOffset;
    if (length < kSerializedFileHeaderSize || base + kSerializedFileHeaderSize > length)
        return Refuse(Format("it is %llu bytes long, too short for a serialized file's header",
                             (unsigned long long)(length > base ? length - base : 0)));

    uint8_t header[kSerializedFileHeaderSize];
    ReadThroughCache(*m_Reader, header, size_t(base), sizeof(header));
    const uint32_t metadataSize = ReadBigEndian32(header + 0);
    const uint64_t fileSize = ReadBigEndian32(header + 4);
    const uint32_t version = ReadBigEndian32(header + 8);
    uint64_t dataOffset = ReadBigEndian32(header + 12);
    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > kSerializedFileVersion)
        return Refuse(Format("it is no serialized file this player reads (format version %u)", version));

    uint8_t bigEndianFlag = 0;
    uint64_t metadataStart = 0;
    uint64_t metadataLength = 0;
    uint64_t limit = 0;
    if (base + fileSize > length)
        return Refuse(Format("it is truncated: its header gives %llu bytes, the file holds %llu",
                             (unsigned long long)fileSize, (unsigned long long)(length - base)));
    if (version == kSerializedFileVersion) {
        // The metadata must lie inside the file it describes.
        if (dataOffset > fileSize || kSerializedFileHeaderSize + uint64_t(metadataSize) > fileSize)
            return Refuse("its header is corrupted");
        bigEndianFlag = header[16];
        metadataStart = kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        limit = fileSize;
    } else {
        if (metadataSize == 0 || metadataSize > fileSize) return Refuse("its header is corrupted");
        ReadThroughCache(*m_Reader, &bigEndianFlag, size_t(base + fileSize - metadataSize), 1);
        metadataStart = fileSize - metadataSize + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
        limit = fileSize - metadataSize;
    }
    if (bigEndianFlag > 1) return Refuse("its header is corrupted");
    m_IsBigEndian = bigEndianFlag;
    if (m_IsBigEndian) {
        // The binary transfers read little-endian data only: such a file
        // could produce objects but never fill them.
        ErrorString(Format("Failed to read file '%s' because it is big-endian; only little-endian files can be read.",
                           GetPathName()));
        return Refuse("it is big-endian");
    }

    DynamicArray<uint8_t> metadata(kMemTempAlloc);
    metadata.ResizeUninitialized(size_t(metadataLength));
    if (metadataLength) ReadThroughCache(*m_Reader, metadata.data(), size_t(base + metadataStart), size_t(metadataLength));
    if (!ParseMetadata(metadata.data(), size_t(metadataLength), version, dataOffset, limit)) {
        ErrorString(Format("Failed to read file '%s' because it is corrupted.", GetPathName()));
        return Refuse("its object table is corrupted");
    }
    return true;
}

bool SerializedFile::Refuse(const EngineString& why) {
    m_ReadError = why;
    return false;
}

bool SerializedFile::ParseMetadata(const uint8_t* data, size_t size, uint32_t version, uint64_t dataOffset,
                                   uint64_t limit) {
    MetadataCursor cursor(data, size);
    if (version >= 7) cursor.ReadString(m_EngineVersion);
    if (version >= 8) {
        int32_t target = 0;
        if (!cursor.Read(target)) return false;
        m_BuildTarget = target;
        if (target != kSerializedFileBuildTarget) {
            ErrorString(Format("The file can not be loaded because it was created for another build target that is "
                               "not compatible with this platform.\nPlease make sure to build asset bundles using the "
                               "build target platform that it is used by.\nFile's Build target is: %d\n",
                               target));
            return false;
        }
    }
    uint32_t typeCount = 0;
    if (!cursor.Read(typeCount)) return false;
    if (typeCount != 0) {
        // The type records that follow are not parsed, so nothing after them
        // can be trusted either.
        ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");
        return false;
    }
    uint32_t longIDs = 0;
    if (version >= 7 && !cursor.Read(longIDs)) return false;

    int32_t objectCount = 0;
    if (!cursor.Read(objectCount) || objectCount < 0) return false;
    const size_t recordSize = (longIDs ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
    if (uint64_t(objectCount) * recordSize > cursor.Remaining()) return false;
    m_Objects.clear();
    m_Objects.reserve(size_t(objectCount));
    for (int32_t i = 0; i < objectCount; ++i) {
        ObjectTableEntry entry;
        if (longIDs) {
            // Only the low half is kept: the first four bytes of a
            // little-endian 8-byte ID.
            uint32_t halves[2] = {0, 0};
            cursor.Read(halves[0]);
            cursor.Read(halves[1]);
            entry.localID = int32_t(halves[0]);
        } else {
            cursor.Read(entry.localID);
        }
        uint32_t byteStart = 0;
        cursor.Read(byteStart);
        cursor.Read(entry.byteSize);
        cursor.Read(entry.typeID);
        cursor.Read(entry.classID);
        cursor.Read(entry.isDestroyed);
        if (entry.typeID == kSerializedFileRetiredClassID) entry.typeID = kSerializedFileMergedClassID;
        if (entry.classID == kSerializedFileRetiredClassID) entry.classID = kSerializedFileMergedClassID;
        const uint64_t start = dataOffset + byteStart;
        if (start > uint64_t(INT32_MAX) || entry.byteSize > uint32_t(INT32_MAX)) return false;
        if (start + entry.byteSize > limit) return false;
        entry.byteStart = uint32_t(start);
        // Lookups search the table by local ID, and every ID names one
        // object: a repeat (or a 64-bit ID whose low half repeats another's)
        // would make two objects under one instance ID.
        if (!m_Objects.empty() && entry.localID <= m_Objects.back().localID) return false;
        m_Objects.push_back(entry);
    }

    if (!m_Objects.empty() && !(m_Options & kTransferBuiltinResourcesFile) && !IsAcceptedEngineVersion(m_EngineVersion)) {
        ErrorString(Format("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                           GetPathName(), kEngineVersionText, m_EngineVersion.c_str()));
        return false;
    }

    int32_t externalCount = 0;
    if (!cursor.Read(externalCount) || externalCount < 0) return false;
    // The least an external record can take: the terminators of its strings,
    // the GUID and the type.
    const size_t minimumRecord = (version >= 6 ? 1 : 0) + (version >= 5 ? 20 : 0) + 1;
    if (uint64_t(externalCount) * minimumRecord > cursor.Remaining()) return false;
    m_Externals.clear();
    m_Externals.resize(size_t(externalCount));
    EngineString skipped;
    for (ExternalReference& reference : m_Externals) {
        if (version >= 6) cursor.ReadString(skipped);
        if (version >= 5) {
            for (uint32_t& word : reference.guid)
                if (!cursor.Read(word)) return false;
            if (!cursor.Read(reference.type)) return false;
        }
        cursor.ReadString(reference.pathName);
    }
    if (version >= 5) cursor.ReadString(skipped);
    return true;
}

const ObjectTableEntry* SerializedFile::FindEntry(int32_t localID) const {
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const ObjectTableEntry& e, int32_t id) { return e.localID < id; });
    return it != m_Objects.end() && it->localID == localID ? &*it : nullptr;
}

bool SerializedFile::IsAvailable(int32_t localID) const {
    const ObjectTableEntry* entry = FindEntry(localID);
    return entry && !entry->isDestroyed;
}

int SerializedFile::GetClassID(int32_t localID) const {
    const ObjectTableEntry* entry = FindEntry(localID);
    return entry ? int(entry->classID) : -1;
}

void SerializedFile::GetLoadableLocalIDs(std::vector<int32_t>& out) const {
    out.reserve(out.size() + m_Objects.size());
    for (const ObjectTableEntry& entry : m_Objects) {
        if (entry.isDestroyed) continue;
        const ClassInfo* info = Object::GetClassInfo(entry.classID);
        if (info && info->factory) out.push_back(entry.localID);
    }
}

int32_t SerializedFile::GetHighestLocalID() const { return m_Objects.empty() ? 0 : m_Objects.back().localID; }

bool SerializedFile::DestroyObject(int32_t localID) {
    m_IsDirty = 1;
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const ObjectTableEntry& e, int32_t id) { return e.localID < id; });
    if (it != m_Objects.end() && it->localID == localID) {
        it->isDestroyed = 1;
        return true;
    }
    ObjectTableEntry entry;
    entry.localID = localID;
    entry.isDestroyed = 1;
    m_Objects.insert(it, entry);
    return false;
}

void SerializedFile::AddExternalReference(const ExternalReference& reference) { m_Externals.push_back(reference); }

Object* SerializedFile::ProduceObject(int32_t localID, int instanceID, int loadMode) {
    const ObjectTableEntry* entry = FindEntry(localID);
    if (!entry || entry->isDestroyed) return nullptr;
    const ObjectCreationMode mode =
        loadMode == kLoadOnLoadingThread ? kCreateObjectFromNonMainThread : kCreateObjectDefault;
    Object* object = Object::CreateByClassID(entry->classID, instanceID, kMemBaseObject, mode);
    if (!object) ErrorString(EngineString("Could not produce class with ID ") + IntToString(entry->classID));
    return object;
}

void SerializedFile::ReadObject(int32_t localID, int instanceID, int loadMode, bool persistent, Object*& object) {
    const ObjectTableEntry* entry = FindEntry(localID);
    if (!entry || entry->isDestroyed) return;
    if (!object) {
        object = ProduceObject(localID, instanceID, loadMode);
        if (!object) return;
    }
    object->SetIsPersistent(persistent);

    // Big-endian files are refused at open, so the data is always readable.
    int flags = int(m_Options) | kTransferReadWriteFromSerializedFile;
    if (loadMode == kLoadOnLoadingThread) flags |= kTransferLoadingThread;
    BinaryReadTransfer transfer(flags);
    CachedReader& reader = transfer.GetCachedReader();
    const size_t start = m_BaseOffset + entry->byteStart;
    reader.InitRead(*m_Reader, start, entry->byteSize);
    reader.SetResourceImages(m_Images);
    object->TransferRead(transfer);
    const size_t end = reader.End();
    const int consumed = int(end - start);
    const int expected = int(entry->byteSize);
    if (consumed != expected) {
        if (entry->classID == kClassScriptBehaviour) {
            ErrorString(Format("A script behaviour has a different serialization layout when loading. (Read %d bytes "
                               "but expected %d bytes)\nDid you #ifdef ORVAN_EDITOR a section of your serialized "
                               "properties in any of your scripts?",
                               consumed, expected));
        } else {
            ErrorString(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                               Object::ClassIDToString(entry->classID), consumed, expected));
        }
    }
    if (m_Options & kTransferBuiltinResourcesFile) object->SetHideFlags(0xF);
}
