#pragma once
// Byte streams for the transfer tests: an object's binary form and back, and
// hand-built streams in the engine's layout (little-endian int32 counts,
// strings padded to 4 bytes).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"

namespace CoreTest {

using Bytes = std::vector<uint8_t>;

inline Bytes WriteObject(Object& object, int options = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}

// Returns the reader's final position.
inline size_t ReadObject(Object& object, const Bytes& bytes, int options = 0) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(options);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

inline void PutInt(Bytes& out, int32_t value) {
    uint8_t b[4];
    std::memcpy(b, &value, 4);
    out.insert(out.end(), b, b + 4);
}

inline void PutString(Bytes& out, const std::string& text) {
    PutInt(out, int32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4 != 0) out.push_back(0);
}

struct SortingLayerData {
    std::string name;
    uint32_t userID;
    uint32_t uniqueID;
};

// The serialized tag manager: tags, the 32 layer names (missing ones empty),
// the sorting layers.
inline Bytes TagManagerStream(const std::vector<std::string>& tags, const std::vector<std::string>& layers,
                              const std::vector<SortingLayerData>& sortingLayers) {
    Bytes out;
    PutInt(out, int32_t(tags.size()));
    for (const std::string& tag : tags) PutString(out, tag);
    for (size_t layer = 0; layer < 32; ++layer) PutString(out, layer < layers.size() ? layers[layer] : "");
    PutInt(out, int32_t(sortingLayers.size()));
    for (const SortingLayerData& entry : sortingLayers) {
        PutString(out, entry.name);
        PutInt(out, int32_t(entry.userID));
        PutInt(out, int32_t(entry.uniqueID));
    }
    return out;
}

}  // namespace CoreTest
