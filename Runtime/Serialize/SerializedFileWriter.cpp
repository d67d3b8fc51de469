#include "Runtime/Serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineVersion.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace {

// The options an object is read with from a serialized file, so that its
// transfer takes the same branches when it is written.
constexpr int kWriteOptions = kTransferReadWriteFromSerializedFile | kTransferLoadedFromSerializedFile;

size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

class ByteSink {
public:
    explicit ByteSink(DynamicArray<uint8_t>& out) : m_Out(out) {}
    void Bytes(const void* data, size_t size) {
        const size_t at = size_t(m_Out.size());
        m_Out.ResizeUninitialized(at + size);
        if (size) std::memcpy(m_Out.data() + at, data, size);
    }
    template <class T>
    void Value(T value) {
        Bytes(&value, sizeof(T));
    }
    void BigEndian32(uint32_t value) {
        const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
        Bytes(bytes, 4);
    }
    void String(const char* text) { Bytes(text, std::strlen(text) + 1); }
    void ZerosTo(size_t size) {
        const size_t at = size_t(m_Out.size());
        if (size <= at) return;
        m_Out.ResizeUninitialized(size);
        std::memset(m_Out.data() + at, 0, size - at);
    }

private:
    DynamicArray<uint8_t>& m_Out;
};

struct WrittenObject {
    int32_t localID;
    int classID;
    DynamicArray<uint8_t> data{kMemSerialization};
};

void BuildMetadata(const std::vector<WrittenObject>& objects, const std::vector<size_t>& starts,
                   const std::vector<ExternalReference>& externals, DynamicArray<uint8_t>& out) {
    ByteSink sink(out);
    sink.String(kEngineVersionText);
    sink.Value<int32_t>(kSerializedFileBuildTarget);
    sink.Value<uint32_t>(0);  // type count: no type trees
    sink.Value<uint32_t>(0);  // 4-byte path IDs
    sink.Value<int32_t>(int32_t(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        sink.Value<int32_t>(objects[i].localID);
        sink.Value<uint32_t>(uint32_t(starts[i]));
        sink.Value<uint32_t>(uint32_t(objects[i].data.size()));
        sink.Value<int32_t>(objects[i].classID);  // the type ID is only copied by the reader
        sink.Value<uint16_t>(uint16_t(objects[i].classID));
        sink.Value<uint16_t>(0);
    }
    sink.Value<int32_t>(int32_t(externals.size()));
    for (const ExternalReference& reference : externals) {
        sink.String("");
        for (uint32_t word : reference.guid) sink.Value<uint32_t>(word);
        sink.Value<int32_t>(reference.type);
        sink.String(reference.pathName.c_str());
    }
    sink.String("");
}

}  // namespace

bool SerializedFileWriter::WriteToMemory(PathNamePersistentManager& manager, const char* path,
                                         std::span<const SerializedFileObject> objects, DynamicArray<uint8_t>& out) {
    if (!path || !*path) {
        ErrorString("Cannot write a serialized file without a path.");
        return false;
    }
    std::vector<SerializedFileObject> sorted(objects.begin(), objects.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const SerializedFileObject& a, const SerializedFileObject& b) { return a.localID < b.localID; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        const bool repeated = i > 0 && sorted[i].localID == sorted[i - 1].localID;
        if (!sorted[i].object || sorted[i].object->GetInstanceID() == 0 || sorted[i].localID <= 0 || repeated) {
            ErrorString(Format("Cannot write serialized file '%s': local ID %d needs a registered object and a "
                               "positive local ID used once.",
                               path, sorted[i].localID));
            return false;
        }
    }

    MutexLock lock(manager.GetMutex());
    const int index = manager.GetOrAddPathIndex(path, true);
    InstanceIDRemapper& remapper = *manager.m_Remapper;
    for (const SerializedFileObject& entry : sorted) {
        const SerializedObjectKey key{index, entry.localID};
        const int instanceID = entry.object->GetInstanceID();
        const int bound = remapper.FindInstanceID(key);
        SerializedObjectKey boundKey;
        const bool hasKey = remapper.InstanceIDToKey(instanceID, boundKey);
        if ((bound != 0 && bound != instanceID) || (hasKey && !(boundKey == key))) {
            ErrorString(Format("Cannot write serialized file '%s': the object with instance ID %d or local ID %d is "
                               "already stored elsewhere.",
                               path, instanceID, entry.localID));
            return false;
        }
    }
    for (const SerializedFileObject& entry : sorted)
        remapper.Bind(entry.object->GetInstanceID(), SerializedObjectKey{index, entry.localID});

    // References convert relative to this file: it needs a stream record to
    // collect its externals while the objects are written.
    manager.CloseStream(index);
    manager.m_Streams[size_t(index)].file = ORVAN_NEW(SerializedFile, kMemSerialization);
    PathNamePersistentManager::SetInMap(manager.m_GlobalToFileID[size_t(index)], index, 0);
    PathNamePersistentManager::SetInMap(manager.m_FileIDToGlobal[size_t(index)], 0, index);

    std::vector<WrittenObject> written(sorted.size());
    manager.m_ActiveFileStack.push_back(index);
    for (size_t i = 0; i < sorted.size(); ++i) {
        written[i].localID = sorted[i].localID;
        written[i].classID = sorted[i].object->GetClassID();
        WriteObjectToVector(*sorted[i].object, written[i].data, kWriteOptions);
    }
    manager.m_ActiveFileStack.pop_back();

    const SerializedFile& record = *manager.m_Streams[size_t(index)].file;
    std::vector<ExternalReference> externals;
    for (size_t j = 0; j < record.GetExternalCount(); ++j) externals.push_back(record.GetExternalReference(j));
    // The stream reopens from the written file when it is next needed.
    manager.CloseStream(index);

    std::vector<size_t> starts(written.size());
    size_t dataEnd = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        starts[i] = AlignUp(dataEnd, kSerializedFileObjectAlignment);
        dataEnd = starts[i] + size_t(written[i].data.size());
    }
    DynamicArray<uint8_t> metadata(kMemSerialization);
    BuildMetadata(written, starts, externals, metadata);
    const size_t dataOffset = AlignUp(kSerializedFileHeaderSize + size_t(metadata.size()), kSerializedFileObjectAlignment);
    const uint64_t fileSize = uint64_t(dataOffset) + dataEnd;
    if (fileSize > UINT32_MAX) {
        ErrorString(Format("Cannot write serialized file '%s': it would be larger than 4 GB.", path));
        return false;
    }

    out.Clear();
    out.Reserve(size_t(fileSize));
    ByteSink sink(out);
    sink.BigEndian32(uint32_t(metadata.size()));
    sink.BigEndian32(uint32_t(fileSize));
    sink.BigEndian32(kSerializedFileVersion);
    sink.BigEndian32(uint32_t(dataOffset));
    sink.Value<uint32_t>(0);  // little-endian flag and reserved bytes
    sink.Bytes(metadata.data(), size_t(metadata.size()));
    for (size_t i = 0; i < written.size(); ++i) {
        sink.ZerosTo(dataOffset + starts[i]);
        sink.Bytes(written[i].data.data(), size_t(written[i].data.size()));
    }
    sink.ZerosTo(size_t(fileSize));
    return true;
}

bool SerializedFileWriter::WriteToFile(PathNamePersistentManager& manager, const char* path,
                                       std::span<const SerializedFileObject> objects, const char* diskPath) {
    DynamicArray<uint8_t> bytes(kMemSerialization);
    if (!WriteToMemory(manager, path, objects, bytes)) return false;
    if (!diskPath || !WriteFileBytes(bytes.data(), int64_t(bytes.size()), diskPath)) {
        ErrorString(Format("Could not write serialized file '%s'.", diskPath ? diskPath : ""));
        return false;
    }
    return true;
}
