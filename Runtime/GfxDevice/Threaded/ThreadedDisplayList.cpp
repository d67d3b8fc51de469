#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

namespace {

using Patch = DisplayListPatchInfo::Patch;
using TexturePatch = DisplayListPatchInfo::TexturePatch;

// The texture binding is the resolved environment without its matrix.
constexpr int kBindingBytes = int(offsetof(TexEnvData, matrix));
constexpr int kFlagsOffset = int(offsetof(TexEnvData, flags));
constexpr uint16_t kKeptBindingFlag = 0x100;  // the list's own identity flag stays

enum class Item { Float, Vector, Matrix, Binding, TextureMatrix, Buffer };

TexEnvData CurrentTexEnv(const TexturePatch& patch) {
    const Tintwork::TexEnv* texEnv = patch.texEnv;
    if (!texEnv) {
        int source = kShaderValueNotFound;
        if (const ShaderPropertySource* global = GetGlobalShaderProperties())
            texEnv = global->GetTexEnv(patch.propertyID, patch.textureIndex, source);
    }
    TexEnvData data;
    data.matrix.SetIdentity();
    data.flags = TexEnvData::MakeFlags(kTexDim2D, 0, true);
    if (texEnv) texEnv->GetData(data);
    return data;
}

// The current value of a plain patch: from its storage, else from the global
// sheet by name.
void CurrentValue(Item item, const Patch& patch, uint8_t* out) {
    const ShaderPropertySource* global = patch.value ? nullptr : GetGlobalShaderProperties();
    int source = kShaderValueNotFound;
    switch (item) {
        case Item::Float: {
            const float* value = static_cast<const float*>(patch.value);
            if (!value && global) value = global->GetFloatValue(patch.propertyID, source);
            const float v = value ? value[0] : 0.f;
            std::memcpy(out, &v, 4);
            return;
        }
        case Item::Vector: {
            const float* value = static_cast<const float*>(patch.value);
            if (!value && global) value = global->GetVectorValue(patch.propertyID, source);
            if (value)
                std::memcpy(out, value, 16);
            else
                std::memset(out, 0, 16);
            return;
        }
        case Item::Matrix: {
            const float* value = static_cast<const float*>(patch.value);
            if (!value && global) {
                int count = 0;
                value = global->GetArrayValue(patch.propertyID, 16, count, source);
                if (source == kShaderValueNotFound || count < 16) value = nullptr;
            }
            if (value) {
                std::memcpy(out, value, 64);
            } else {
                Matrix4x4f identity;
                identity.SetIdentity();
                std::memcpy(out, identity.GetPtr(), 64);
            }
            return;
        }
        case Item::Buffer: {
            uint64_t v = 0;
            if (patch.value)
                std::memcpy(&v, patch.value, 8);
            else if (global)
                v = global->GetBufferValue(patch.propertyID, source);
            std::memcpy(out, &v, 8);
            return;
        }
        default: return;
    }
}

struct ItemShape {
    int size;
    int align;
};
constexpr ItemShape Shape(Item item) {
    switch (item) {
        case Item::Float: return {4, 4};
        case Item::Vector: return {16, 4};
        case Item::Binding: return {kBindingBytes, 8};
        case Item::Buffer: return {8, 8};
        default: return {64, 4};
    }
}

// Calls f(item, offset in the recorded data, write the current value into
// a destination) for every refreshed value, in stream order.
template <class F>
void ForEachValue(const DisplayListPatchInfo& info, F&& f) {
    for (const Patch& p : info.floatPatches)
        f(Item::Float, p.offset, [&](uint8_t* out) { CurrentValue(Item::Float, p, out); });
    for (const Patch& p : info.vectorPatches)
        f(Item::Vector, p.offset, [&](uint8_t* out) { CurrentValue(Item::Vector, p, out); });
    for (const Patch& p : info.matrixPatches)
        f(Item::Matrix, p.offset, [&](uint8_t* out) { CurrentValue(Item::Matrix, p, out); });
    for (const TexturePatch& p : info.texturePatches) {
        if (p.flags & 1)
            f(Item::Binding, p.offset, [&](uint8_t* out) {
                const TexEnvData data = CurrentTexEnv(p);
                std::memcpy(out, &data, size_t(kBindingBytes));
            });
        if (p.flags & 2)
            f(Item::TextureMatrix, p.offset + int(offsetof(TexEnvData, matrix)),
              [&](uint8_t* out) { std::memcpy(out, CurrentTexEnv(p).matrix.GetPtr(), 64); });
    }
    for (const Patch& p : info.bufferPatches)
        f(Item::Buffer, p.offset, [&](uint8_t* out) { CurrentValue(Item::Buffer, p, out); });
}

// Stores a refreshed value into the recorded data; a texture binding keeps
// the list's own identity flag.
void Store(Item item, uint8_t* destination, const uint8_t* value) {
    const ItemShape shape = Shape(item);
    if (item != Item::Binding) {
        std::memcpy(destination, value, size_t(shape.size));
        return;
    }
    uint16_t kept;
    std::memcpy(&kept, destination + kFlagsOffset, 2);
    std::memcpy(destination, value, size_t(shape.size));
    uint16_t flags;
    std::memcpy(&flags, destination + kFlagsOffset, 2);
    flags = uint16_t((flags & ~kKeptBindingFlag) | (kept & kKeptBindingFlag));
    std::memcpy(destination + kFlagsOffset, &flags, 2);
}

void PatchBuffer(std::vector<uint8_t>& data, const DisplayListPatchInfo& info) {
    ForEachValue(info, [&](Item item, int offset, auto&& current) {
        const ItemShape shape = Shape(item);
        if (offset < 0 || size_t(offset) + size_t(shape.size) > data.size()) return;
        alignas(16) uint8_t value[64];
        current(value);
        Store(item, data.data() + offset, value);
    });
}

// The patches whose value lies in [begin, begin + size), rebased to begin.
template <class P>
void CopyInside(const std::vector<P>& from, std::vector<P>& to, int begin, int size) {
    for (const P& p : from)
        if (p.offset >= begin && p.offset < begin + size) {
            P copy = p;
            copy.offset -= begin;
            to.push_back(copy);
        }
}

}  // namespace

void ClientRecordSlot::Reset() {
    patches.Clear();
    calledLists.clear();
    notRecordable = false;
    shadersSet = false;
    fogOffset = kFogUntouched;
}

ThreadedDisplayList::ThreadedDisplayList(const void* data, int size, ClientRecordSlot& slot,
                                         const bool stageFlags[kShaderTypeCount])
    : m_Data(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size),
      m_Patches(slot.patches),
      m_CalledLists(std::move(slot.calledLists)),
      m_ShadersSet(slot.shadersSet) {
    for (int stage = 0; stage < kShaderTypeCount; ++stage) m_StageFlags[stage] = stageFlags[stage];
    m_FogState = slot.fogOffset;
    if (slot.fogOffset >= 0 && slot.fogOffset + kFogRecordSize <= size) {
        m_StateData.assign(m_Data.begin() + slot.fogOffset, m_Data.begin() + slot.fogOffset + kFogRecordSize);
        CopyInside(m_Patches.floatPatches, m_StatePatches.floatPatches, slot.fogOffset, kFogRecordSize);
        CopyInside(m_Patches.vectorPatches, m_StatePatches.vectorPatches, slot.fogOffset, kFogRecordSize);
        m_FogState = 0;
    } else if (slot.fogOffset >= 0) {
        m_FogState = ClientRecordSlot::kFogUntouched;
    }
}

ThreadedDisplayList::~ThreadedDisplayList() {
    for (ThreadedDisplayList* called : m_CalledLists) called->Release();
}

void ThreadedDisplayList::Call() {
    auto* client = IsGfxDevicePresent() ? dynamic_cast<GfxDeviceClient*>(&GetGfxDevice()) : nullptr;
    if (!client) {
        ErrorString("A display list of the device client is called without a device client");
        return;
    }
    client->CallDisplayList(*this);
}

void ThreadedDisplayList::WritePatchValues(CommandStreamBuffer& stream) const {
    ForEachValue(m_Patches, [&](Item item, int, auto&& current) {
        const ItemShape shape = Shape(item);
        if (auto* out = static_cast<uint8_t*>(stream.GetWriteDataPointer(shape.size, shape.align))) current(out);
    });
}

void ThreadedDisplayList::ReadPatchValues(CommandStreamBuffer& stream) {
    ForEachValue(m_Patches, [&](Item item, int offset, auto&&) {
        const ItemShape shape = Shape(item);
        const auto* value = static_cast<const uint8_t*>(stream.GetReadDataPointer(shape.size, shape.align));
        if (value && offset >= 0 && size_t(offset) + size_t(shape.size) <= m_Data.size())
            Store(item, m_Data.data() + offset, value);
    });
}

void ThreadedDisplayList::PatchInPlace() { PatchBuffer(m_Data, m_Patches); }

GfxFogParams ThreadedDisplayList::RefreshFogRecord() {
    GfxFogParams fog;
    if (m_FogState != 0) return fog;
    PatchBuffer(m_StateData, m_StatePatches);
    std::memcpy(&fog, m_StateData.data(), sizeof(fog));
    return fog;
}
