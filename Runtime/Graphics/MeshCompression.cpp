#include "Runtime/Graphics/MeshCompression.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Graphics/CompressedMesh.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

// Full-precision formats: compression reads and decompression writes floats;
// the mesh re-lays them into its own formats when it uploads.
constexpr VertexChannelFormatEntry kFloatFormats[kMaxVertexChannels] = {
    {kVertexChannelFormatFloat, 3}, {kVertexChannelFormatFloat, 3}, {kVertexChannelFormatColor, 1},
    {kVertexChannelFormatFloat, 2}, {kVertexChannelFormatFloat, 2}, {kVertexChannelFormatFloat, 4}};
constexpr uint32_t kOneStream[4] = {kAllVertexChannelsMask, 0, 0, 0};

struct LevelWidths {
    int positions, uvs, normals;
};
LevelWidths GetLevelWidths(int level) {
    switch (level) {
        case 1: return {20, 16, 8};
        case 2: return {16, 10, 8};
        case 3: return {10, 8, 6};
        default: return {0, 0, 0};
    }
}

template <class T>
using Temp = std::vector<T>;

// Decodes a unit vector's z from x and y; outside the unit circle x and y are
// scaled back onto it and z is 0.
void DecodeUnit(float& x, float& y, float& z, bool positive) {
    const float rest = 1.f - x * x - y * y;
    if (rest < 0.f) {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
        z = 0.f;
    } else {
        z = std::sqrt(rest);
    }
    if (!positive) z = -z;
}

}  // namespace

void CompressMeshData(CompressedMesh& out, const Mesh& mesh, int level) {
    out = CompressedMesh();
    const LevelWidths widths = GetLevelWidths(level);
    const uint32_t n = mesh.GetVertexCount();
    const uint32_t channels = mesh.GetAvailableChannels();

    // A float copy in one stream, whatever the mesh's own formats.
    VertexData vertices(mesh.GetVertexData());
    if (vertices.GetDataPtr()) vertices.Resize(n, channels, kOneStream, kFloatFormats);
    const bool hasBytes = vertices.GetDataPtr() != nullptr;
    auto channel = [&](int index, uint32_t& stride) -> const uint8_t* {
        if (!hasBytes || !vertices.HasChannel(index)) return nullptr;
        return vertices.GetChannelBegin<uint8_t>(index, stride);
    };

    uint32_t stride = 0;
    if (const uint8_t* p = channel(kVertexChannelPosition, stride))
        out.m_Vertices.Pack(reinterpret_cast<const float*>(p), 3, int(stride), int(n), widths.positions, false);

    const Mesh::IndexContainer& indexBytes = mesh.GetIndexBuffer();
    Temp<uint16_t> indices(indexBytes.size() / 2);
    if (!indices.empty()) std::memcpy(indices.data(), indexBytes.data(), indices.size() * 2);
    out.m_Triangles.Pack(indices.data(), uint32_t(indices.size()));

    uint32_t uv0Stride = 0, uv1Stride = 0;
    const uint8_t* uv0 = channel(kVertexChannelTexCoord0, uv0Stride);
    const uint8_t* uv1 = channel(kVertexChannelTexCoord1, uv1Stride);
    if (uv0 && uv1) {
        Temp<float> both(size_t(n) * 4);
        for (uint32_t v = 0; v < n; ++v) {
            std::memcpy(&both[size_t(v) * 2], uv0 + size_t(v) * uv0Stride, 8);
            std::memcpy(&both[size_t(n + v) * 2], uv1 + size_t(v) * uv1Stride, 8);
        }
        out.m_UV.Pack(both.data(), 2, 8, int(2 * n), widths.uvs, true);
    } else if (uv0) {
        out.m_UV.Pack(reinterpret_cast<const float*>(uv0), 2, int(uv0Stride), int(n), widths.uvs, true);
    } else if (uv1) {
        ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                    "will be dropped.");
    }

    if (const uint8_t* normals = channel(kVertexChannelNormal, stride)) {
        out.m_Normals.Pack(reinterpret_cast<const float*>(normals), 2, int(stride), int(n), widths.normals, false);
        Temp<uint32_t> signs(n);
        for (uint32_t v = 0; v < n; ++v) {
            float z;
            std::memcpy(&z, normals + size_t(v) * stride + 8, 4);
            signs[v] = z > 0.f ? 1 : 0;
        }
        out.m_NormalSigns.Pack(signs.data(), n);
    }
    if (const uint8_t* tangents = channel(kVertexChannelTangent, stride)) {
        out.m_Tangents.Pack(reinterpret_cast<const float*>(tangents), 2, int(stride), int(n), widths.normals, false);
        Temp<uint32_t> signs(size_t(n) * 2);
        for (uint32_t v = 0; v < n; ++v) {
            float zw[2];
            std::memcpy(zw, tangents + size_t(v) * stride + 8, 8);
            signs[size_t(v) * 2] = zw[0] > 0.f ? 1 : 0;
            signs[size_t(v) * 2 + 1] = zw[1] > 0.f ? 1 : 0;
        }
        out.m_TangentSigns.Pack(signs.data(), n * 2);
    }
    if (const uint8_t* colors = channel(kVertexChannelColor, stride)) {
        Temp<uint32_t> packed(n);
        for (uint32_t v = 0; v < n; ++v) std::memcpy(&packed[v], colors + size_t(v) * stride, 4);
        out.m_Colors.Pack(packed.data(), n);
    }

    const auto& skin = mesh.GetSkin();
    if (!skin.empty()) {
        Temp<uint32_t> weights, bones;
        weights.reserve(skin.size() * 3);
        bones.reserve(skin.size() * 4);
        for (const BoneInfluence& influence : skin) {
            int highest = 0;
            for (int j = 0; j < 4; ++j)
                if (influence.weight[j] != 0.f) highest = j;
            uint32_t sum = 0;
            int stored = 0;
            for (int j = 0; j < 3 && j <= highest && sum <= 30; ++j) {
                // In 31ths; a weight outside [0, 1] from a bad file is clamped.
                const float scaled = std::clamp(influence.weight[j] * 31.f, 0.f, 31.f);
                const uint32_t value = uint32_t(scaled);
                weights.push_back(value);
                bones.push_back(uint32_t(influence.boneIndex[j]));
                sum += value;
                ++stored;
            }
            if (highest == 3 && sum <= 30) {
                bones.push_back(uint32_t(influence.boneIndex[3]));
            } else if (highest <= 2 && sum <= 30 && stored > 0) {
                weights.back() += 31 - sum;
            }
        }
        out.m_Weights.Pack(weights.data(), uint32_t(weights.size()));
        out.m_BoneIndices.Pack(bones.data(), uint32_t(bones.size()));
    }
}

namespace {

// How many stored weights and bone indices n vertices take; false when the
// stored items run out first.
bool CountSkinItems(const PackedBitVectorInt& weights, const Temp<uint32_t>& values, uint32_t n,
                    uint32_t& outBones) {
    size_t w = 0;
    uint32_t bones = 0;
    for (uint32_t v = 0; v < n; ++v) {
        uint32_t sum = 0;
        for (int k = 0; k < 3 && sum < 31; ++k) {
            if (w >= weights.m_NumItems) return false;
            sum += values[w++];
            ++bones;
        }
        if (sum < 31) ++bones;
    }
    outBones = bones;
    return true;
}

// Stored data the mesh cannot take: the error, and nothing of it kept.
void EmptyMesh(Mesh& mesh, const EngineString& error) {
    ErrorStringObject(error.c_str(), mesh.GetInstanceID());
    mesh.Clear(false);
}

// A count of constant (bit size 0) vectors needs no data to claim.
void RefuseVertexCount(Mesh& mesh, uint32_t n) {
    EmptyMesh(mesh,
              Format("Mesh '%s': %u vertices do not fit in one vertex buffer; the mesh was emptied.", mesh.GetName(), n));
}

// The first vector that claims more items than the mesh of n vertices can
// use, or null.
const char* FindLongField(const CompressedMesh& c, uint32_t n) {
    const bool normals = c.m_Normals.m_NumItems > 0;
    const bool tangents = c.m_Tangents.m_NumItems > 0;
    const bool colors = c.m_Colors.m_NumItems > 0;
    const bool skinned = c.m_Weights.m_NumItems > 0;
    // No vector the compressor writes holds more items than n vertices read
    // (signs and colours one or two a vertex, at most three weights and four
    // bone indices a vertex); a constant (bit size 0) vector claims any count
    // without data, and each of these is unpacked whole.
    if (normals && c.m_NormalSigns.m_NumItems > n) return "m_NormalSigns";
    if (tangents && uint64_t(c.m_TangentSigns.m_NumItems) > 2ull * n) return "m_TangentSigns";
    if (colors && c.m_Colors.m_NumItems > n) return "m_Colors";
    if (skinned && uint64_t(c.m_Weights.m_NumItems) > 3ull * n) return "m_Weights";
    if (skinned && uint64_t(c.m_BoneIndices.m_NumItems) > 4ull * n) return "m_BoneIndices";
    // The positions give the vertex count: of no bits (every vertex at one
    // point, which the compressor never writes) they would claim any count
    // without data, and every other vector's count with them.
    if (c.m_Vertices.m_NumItems > 0 && c.m_Vertices.m_BitSize == 0) return "m_Vertices";
    // Indices and bind poses are not counted by the vertices; they must fit
    // in one block each. Indices of no bits (every one 0: triangles that draw
    // nothing) claim any count without data.
    if ((c.m_Triangles.m_NumItems > 0 && c.m_Triangles.m_BitSize == 0) ||
             uint64_t(c.m_Triangles.m_NumItems) * sizeof(uint16_t) > AllocationHeader::kMaxBlockSize)
        return "m_Triangles";
    if (uint64_t(c.m_BindPoses.m_NumItems / 16) * sizeof(Matrix4x4f) > AllocationHeader::kMaxBlockSize)
        return "m_BindPoses";
    return nullptr;
}

}  // namespace

void DecompressMeshData(const CompressedMesh& c, Mesh& mesh) {
    const uint32_t n = c.m_Vertices.m_NumItems / 3;
    const bool uv0 = c.m_UV.m_NumItems > 0;
    const bool uv1 = uv0 && c.m_UV.m_NumItems == 4 * n;
    const bool normals = c.m_Normals.m_NumItems > 0;
    const bool tangents = c.m_Tangents.m_NumItems > 0;
    const bool colors = c.m_Colors.m_NumItems > 0;
    const bool skinned = c.m_Weights.m_NumItems > 0;

    // The vertices (positions at least) and a skin of them must each fit in
    // one block before anything of theirs is unpacked.
    if (uint64_t(n) * sizeof(Vector3f) > AllocationHeader::kMaxBlockSize ||
        (skinned && uint64_t(n) * sizeof(BoneInfluence) > AllocationHeader::kMaxBlockSize)) {
        RefuseVertexCount(mesh, n);
        return;
    }
    const char* longField = FindLongField(c, n);
    if (longField) {
        EmptyMesh(mesh, Format("Mesh '%s': its compressed %s holds more items than the mesh can use; the mesh was "
                               "emptied.",
                               mesh.GetName(), longField));
        return;
    }

    // Every vector must hold what n vertices read from it.
    Temp<uint32_t> weightValues;
    uint32_t boneItems = 0;
    const char* shortField = nullptr;
    if (!c.m_Vertices.HasDataFor(3 * n)) shortField = "m_Vertices";
    else if (!c.m_Triangles.HasDataFor(c.m_Triangles.m_NumItems)) shortField = "m_Triangles";
    else if (uv0 && !c.m_UV.HasDataFor(2 * n)) shortField = "m_UV";
    else if (!c.m_BindPoses.HasDataFor(c.m_BindPoses.m_NumItems)) shortField = "m_BindPoses";
    else if (normals && !c.m_Normals.HasDataFor(2 * n)) shortField = "m_Normals";
    else if (normals && !c.m_NormalSigns.HasDataFor(n)) shortField = "m_NormalSigns";
    else if (tangents && !c.m_Tangents.HasDataFor(2 * n)) shortField = "m_Tangents";
    else if (tangents && !c.m_TangentSigns.HasDataFor(2 * n)) shortField = "m_TangentSigns";
    else if (colors && !c.m_Colors.HasDataFor(n)) shortField = "m_Colors";
    else if (skinned) {
        if (!c.m_Weights.HasDataFor(c.m_Weights.m_NumItems)) {
            shortField = "m_Weights";
        } else {
            weightValues.resize(c.m_Weights.m_NumItems);
            c.m_Weights.Unpack(weightValues.data());
            if (!CountSkinItems(c.m_Weights, weightValues, n, boneItems)) shortField = "m_Weights";
            else if (!c.m_BoneIndices.HasDataFor(boneItems)) shortField = "m_BoneIndices";
        }
    }
    if (shortField) {
        EmptyMesh(mesh, Format("Mesh '%s': its compressed %s is too short for %u vertices; the mesh was emptied.",
                               mesh.GetName(), shortField, n));
        return;
    }

    Temp<uint16_t> indices(c.m_Triangles.m_NumItems);
    c.m_Triangles.Unpack(indices.data());
    mesh.m_IndexBuffer.resize(indices.size() * 2);
    if (!indices.empty()) std::memcpy(mesh.m_IndexBuffer.data(), indices.data(), indices.size() * 2);

    // The skin first: it decides the stream layout.
    auto& skin = mesh.m_Skin;
    skin.clear();
    if (skinned) {
        Temp<uint32_t> bones(c.m_BoneIndices.m_NumItems);
        c.m_BoneIndices.Unpack(bones.data());
        skin.resize(n);
        size_t w = 0, b = 0;
        for (uint32_t v = 0; v < n; ++v) {
            BoneInfluence& influence = skin[v];
            uint32_t sum = 0;
            for (int k = 0; k < 3 && sum < 31; ++k) {
                const uint32_t value = weightValues[w++];
                influence.weight[k] = float(value) / 31.f;
                influence.boneIndex[k] = int32_t(bones[b++]);
                sum += value;
            }
            if (sum < 31) {
                influence.weight[3] = float(31 - sum) / 31.f;
                influence.boneIndex[3] = int32_t(bones[b++]);
            }
        }
    }
    mesh.FreeSkinCaches();

    uint32_t mask = 0;
    if (n > 0) mask |= kVertexPositionBit;
    if (normals) mask |= kVertexNormalBit;
    if (uv0) mask |= kVertexUV0Bit;
    if (uv1) mask |= kVertexUV1Bit;
    if (tangents) mask |= kVertexTangentBit;
    if (colors) mask |= kVertexColorBit;
    VertexStreamsLayout streams;
    mesh.GetStreamsLayout(streams);
    mesh.m_VertexData = VertexData();
    mesh.m_VertexData.Resize(n, mask, streams, kFloatFormats);
    VertexData& vertices = mesh.m_VertexData;
    if (vertices.GetVertexCount() != n) {
        RefuseVertexCount(mesh, n);
        return;
    }
    uint32_t stride = 0;

    if (uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride); p && n)
        c.m_Vertices.Unpack(reinterpret_cast<float*>(p), 3, int(stride));
    if (uv0) {
        uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, stride);
        c.m_UV.Unpack(reinterpret_cast<float*>(p), 2, int(stride), 0, int(n));
    }
    if (uv1) {
        uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, stride);
        c.m_UV.Unpack(reinterpret_cast<float*>(p), 2, int(stride), int(2 * n), int(n));
    }
    if (c.m_BindPoses.m_NumItems >= 16) {
        auto& poses = mesh.m_BindPose;
        poses.resize(c.m_BindPoses.m_NumItems / 16);
        c.m_BindPoses.Unpack(poses.data()->GetPtr(), 16, sizeof(Matrix4x4f), 0, int(poses.size()));
    }
    if (normals) {
        uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
        c.m_Normals.Unpack(reinterpret_cast<float*>(p), 2, int(stride), 0, int(n));
        Temp<uint32_t> signs(c.m_NormalSigns.m_NumItems);
        c.m_NormalSigns.Unpack(signs.data());
        for (uint32_t v = 0; v < n; ++v) {
            float xyz[3];
            std::memcpy(xyz, p + size_t(v) * stride, 8);
            DecodeUnit(xyz[0], xyz[1], xyz[2], signs[v] != 0);
            std::memcpy(p + size_t(v) * stride, xyz, 12);
        }
    }
    if (tangents) {
        uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelTangent, stride);
        c.m_Tangents.Unpack(reinterpret_cast<float*>(p), 2, int(stride), 0, int(n));
        Temp<uint32_t> signs(c.m_TangentSigns.m_NumItems);
        c.m_TangentSigns.Unpack(signs.data());
        for (uint32_t v = 0; v < n; ++v) {
            float xyzw[4];
            std::memcpy(xyzw, p + size_t(v) * stride, 8);
            DecodeUnit(xyzw[0], xyzw[1], xyzw[2], signs[size_t(v) * 2] != 0);
            xyzw[3] = signs[size_t(v) * 2 + 1] != 0 ? 1.f : -1.f;
            std::memcpy(p + size_t(v) * stride, xyzw, 16);
        }
    }
    if (colors) {
        uint8_t* p = vertices.GetChannelBegin<uint8_t>(kVertexChannelColor, stride);
        Temp<uint32_t> packed(c.m_Colors.m_NumItems);
        c.m_Colors.Unpack(packed.data());
        for (uint32_t v = 0; v < n; ++v) std::memcpy(p + size_t(v) * stride, &packed[v], 4);
    }
}
