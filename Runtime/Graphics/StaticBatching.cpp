#include "Runtime/Graphics/StaticBatching.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

bool HasTilingOffset(const Vector4f& t) { return !(t.x == 1.f && t.y == 1.f && t.z == 0.f && t.w == 0.f); }

// A channel of floats (the layout meshes built from code and data use).
template <int N>
void ReadFloats(const Mesh& mesh, int channel, std::vector<float>& out) {
    const uint32_t count = mesh.GetVertexCount();
    out.assign(size_t(count) * N, 0.f);
    uint32_t stride = 0;
    const uint8_t* in = mesh.GetVertexData().GetChannelBegin<uint8_t>(channel, stride);
    if (!in || !mesh.GetVertexData().GetDataPtr()) return;
    for (uint32_t v = 0; v < count; ++v) std::memcpy(&out[size_t(v) * N], in + size_t(v) * stride, sizeof(float) * N);
}

// Normal matrices: the 3x3 part scaled by 1/s without scale or with uniform
// scale s; the inverse transpose (then renormalised) otherwise.
Matrix4x4f NormalMatrix(const Matrix4x4f& m, bool& nonUniform) {
    const float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    const float longest = std::max({lengths[0], lengths[1], lengths[2]});
    nonUniform = false;
    float scale = 1.f;
    const bool noScale = shortest >= 1.f - 1e-5f && longest <= 1.f + 1e-5f;
    if (!noScale) {
        if (shortest != 0.f && longest / shortest < 1.f + 1e-5f) {
            scale = shortest;
        } else {
            nonUniform = true;
            Matrix4x4f inverse;
            m.InvertAffine(inverse);
            inverse.Transpose();
            return inverse;
        }
    }
    Matrix4x4f out = m;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out.Get(r, c) = m.Get(r, c) / scale;
    return out;
}

Vector3f Normalized(const Vector3f& v) {
    const float length = Magnitude(v);
    return length > 0.f ? v / length : v;
}

}  // namespace

bool IsValidCombineInstance(const CombineInstance& instance) {
    const Mesh* mesh = instance.mesh;
    return mesh && mesh->GetVertexCount() > 0 && mesh->GetVertexData().GetDataPtr() && instance.subMeshIndex >= 0 &&
           instance.subMeshIndex < mesh->GetSubMeshCount();
}

namespace {

// The combined mesh's skin: each instance's influences with its bone
// indices moved past the bind poses before it, the bind poses and bone name
// hashes one after the other.
void CombineSkins(const std::vector<CombineInstance>& instances, size_t n, size_t bindPoses, Mesh& combined) {
    auto& skin = combined.GetSkin();
    skin.assign(n, BoneInfluence());
    auto& poses = combined.GetBindPose();
    poses.resize(bindPoses);
    auto& hashes = combined.GetBoneNameHashes();
    hashes.assign(bindPoses, 0u);
    size_t vertex = 0, pose = 0;
    for (const CombineInstance& instance : instances) {
        if (!IsValidCombineInstance(instance)) continue;
        Mesh& mesh = *instance.mesh;
        const auto& source = mesh.GetSkin();
        if (!source.empty())
            for (size_t v = 0; v < mesh.GetVertexCount() && v < source.size(); ++v) {
                BoneInfluence influence = source[v];
                for (int k = 0; k < 4; ++k) influence.boneIndex[k] += int32_t(pose);
                skin[vertex + v] = influence;
            }
        const auto& sourcePoses = mesh.GetBindPose();
        for (size_t p = 0; p < sourcePoses.size(); ++p) poses[pose + p] = sourcePoses[p];
        if (mesh.GetBoneNameHashes().size() == sourcePoses.size())
            for (size_t p = 0; p < sourcePoses.size(); ++p) hashes[pose + p] = mesh.GetBoneNameHashes()[p];
        pose += sourcePoses.size();
        vertex += mesh.GetVertexCount();
    }
    if (!instances.empty() && instances[0].mesh) combined.SetRootBoneNameHash(instances[0].mesh->GetRootBoneNameHash());
}

}  // namespace

bool CombineMeshVertices(const std::vector<CombineInstance>& instances, const char* name, Mesh& combined,
                         bool transform) {
    uint64_t vertexCount = 0;
    uint32_t channels = kVertexPositionBit;
    bool skinned = false;
    size_t bindPoses = 0;
    for (const CombineInstance& instance : instances) {
        if (!IsValidCombineInstance(instance)) continue;
        Mesh& mesh = *instance.mesh;
        vertexCount += mesh.GetVertexCount();
        channels |= mesh.GetAvailableChannels() & (kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexTangentBit);
        if ((mesh.GetAvailableChannels() & kVertexUV1Bit) || HasTilingOffset(instance.lightmapTilingOffset))
            channels |= kVertexUV1Bit;
        if (!mesh.GetSkin().empty() && !mesh.GetBindPose().empty()) skinned = true;
        bindPoses += mesh.GetBindPose().size();
    }

    combined.Clear(false);
    combined.SetName(name ? name : "");
    // 16-bit indices cannot reach past this many vertices.
    if (vertexCount > kMaxCombinedVertices) {
        LogMessage("Static batch combine refused: the meshes hold more vertices than 16-bit indices reach (65535)",
                   0, __FILE__, __LINE__, kLogError, combined.GetInstanceID(), 0);
        return false;
    }
    const size_t n = size_t(vertexCount);
    if (n == 0) return true;
    combined.ResizeVertices(uint32_t(n), channels);

    std::vector<Vector3f> positions(n), normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    if (channels & kVertexNormalBit) normals.resize(n);
    if (channels & kVertexTangentBit) tangents.resize(n);
    if (channels & kVertexUV0Bit) uv0.resize(n);
    if (channels & kVertexUV1Bit) uv1.resize(n);
    if (channels & kVertexColorBit) colors.resize(n);

    std::vector<float> scratch;
    size_t at = 0;
    for (const CombineInstance& instance : instances) {
        if (!IsValidCombineInstance(instance)) continue;
        const Mesh& mesh = *instance.mesh;
        const uint32_t count = mesh.GetVertexCount();
        const uint32_t has = mesh.GetAvailableChannels();
        bool nonUniform = false;
        const Matrix4x4f normalMatrix = (channels & (kVertexNormalBit | kVertexTangentBit)) && transform
                                            ? NormalMatrix(instance.transform, nonUniform)
                                            : Matrix4x4f();

        ReadFloats<3>(mesh, kVertexChannelPosition, scratch);
        for (uint32_t v = 0; v < count; ++v) {
            const Vector3f p(scratch[v * 3], scratch[v * 3 + 1], scratch[v * 3 + 2]);
            positions[at + v] = transform ? instance.transform.MultiplyPoint3(p) : p;
        }
        if (!normals.empty()) {
            if (has & kVertexNormalBit) {
                ReadFloats<3>(mesh, kVertexChannelNormal, scratch);
                for (uint32_t v = 0; v < count; ++v) {
                    Vector3f normal(scratch[v * 3], scratch[v * 3 + 1], scratch[v * 3 + 2]);
                    if (transform) {
                        normal = normalMatrix.MultiplyVector3(normal);
                        if (nonUniform) normal = Normalized(normal);
                    }
                    normals[at + v] = normal;
                }
            } else {
                std::fill(normals.begin() + ptrdiff_t(at), normals.begin() + ptrdiff_t(at + count), Vector3f(0.f, 1.f, 0.f));
            }
        }
        if (!tangents.empty()) {
            if (has & kVertexTangentBit) {
                ReadFloats<4>(mesh, kVertexChannelTangent, scratch);
                for (uint32_t v = 0; v < count; ++v) {
                    Vector3f t(scratch[v * 4], scratch[v * 4 + 1], scratch[v * 4 + 2]);
                    if (transform) {
                        t = normalMatrix.MultiplyVector3(t);
                        if (nonUniform) t = Normalized(t);
                    }
                    tangents[at + v] = Vector4f(t.x, t.y, t.z, scratch[v * 4 + 3]);
                }
            } else {
                std::fill(tangents.begin() + ptrdiff_t(at), tangents.begin() + ptrdiff_t(at + count),
                          Vector4f(1.f, 0.f, 0.f, 1.f));
            }
        }
        if (!uv0.empty()) {
            if (has & kVertexUV0Bit) {
                ReadFloats<2>(mesh, kVertexChannelTexCoord0, scratch);
                for (uint32_t v = 0; v < count; ++v) uv0[at + v] = Vector2f(scratch[v * 2], scratch[v * 2 + 1]);
            }  // else (0, 0), as made
        }
        if (!uv1.empty()) {
            const int source = (has & kVertexUV1Bit) ? kVertexChannelTexCoord1
                               : (has & kVertexUV0Bit) ? kVertexChannelTexCoord0
                                                       : -1;
            if (source >= 0) {
                ReadFloats<2>(mesh, source, scratch);
                const Vector4f& t = instance.lightmapTilingOffset;
                const bool tiled = HasTilingOffset(t);
                for (uint32_t v = 0; v < count; ++v) {
                    const float u = scratch[v * 2], w = scratch[v * 2 + 1];
                    uv1[at + v] = tiled ? Vector2f(t.z + t.x * u, t.w + t.y * w) : Vector2f(u, w);
                }
            }
        }
        if (!colors.empty()) {
            uint32_t stride = 0;
            const uint8_t* in = (has & kVertexColorBit) ? mesh.GetVertexData().GetChannelBegin<uint8_t>(kVertexChannelColor, stride) : nullptr;
            for (uint32_t v = 0; v < count; ++v) {
                if (in)
                    std::memcpy(&colors[at + v], in + size_t(v) * stride, 4);
                else
                    colors[at + v] = ColorRGBA32(255, 255, 255, 255);
            }
        }
        at += count;
    }

    combined.SetVertices(positions.data(), uint32_t(n));
    if (!normals.empty()) combined.SetNormals(normals.data(), uint32_t(n));
    if (!tangents.empty()) combined.SetTangents(tangents.data(), uint32_t(n));
    if (!uv0.empty()) combined.SetUv(0, uv0.data(), uint32_t(n));
    if (!uv1.empty()) combined.SetUv(1, uv1.data(), uint32_t(n));
    if (!colors.empty()) combined.SetColors32(colors.data(), uint32_t(n));

    if (skinned) CombineSkins(instances, n, bindPoses, combined);
    return true;
}

int CombineInstanceIndices(std::vector<uint32_t>& scratch, const CombineInstance& instance, bool useInstanceOffsets,
                           int& runningOffset, std::vector<uint16_t>& out) {
    scratch.clear();
    const Mesh* mesh = instance.mesh;
    if (!mesh || instance.subMeshIndex < 0 || instance.subMeshIndex >= mesh->GetSubMeshCount()) return 0;
    const int base = useInstanceOffsets ? instance.vertexOffset : runningOffset;
    runningOffset += int(mesh->GetVertexCount());
    mesh->AppendTriangles(instance.subMeshIndex, scratch);
    const Matrix4x4f& m = instance.transform;
    const double determinant = double(m.Get(0, 0)) * (double(m.Get(1, 1)) * m.Get(2, 2) - double(m.Get(1, 2)) * m.Get(2, 1)) -
                               double(m.Get(0, 1)) * (double(m.Get(1, 0)) * m.Get(2, 2) - double(m.Get(1, 2)) * m.Get(2, 0)) +
                               double(m.Get(0, 2)) * (double(m.Get(1, 0)) * m.Get(2, 1) - double(m.Get(1, 1)) * m.Get(2, 0));
    const size_t start = out.size();
    out.resize(start + scratch.size());
    for (size_t i = 0; i < scratch.size(); ++i) {
        // A mirroring transform flips every winding: the list runs backwards.
        const uint32_t index = determinant >= 0 ? scratch[i] : scratch[scratch.size() - 1 - i];
        out[start + i] = uint16_t(uint32_t(base) + index);
    }
    return int(scratch.size());
}

void CombineMeshIndices(const std::vector<CombineInstance>& instances, Mesh& mesh, bool merge, bool useInstanceOffsets) {
    std::vector<uint32_t> scratch;
    std::vector<uint16_t> indices;
    int running = 0;
    if (merge) {
        mesh.SetSubMeshCount(1, false);
        for (const CombineInstance& instance : instances) CombineInstanceIndices(scratch, instance, useInstanceOffsets, running, indices);
        mesh.SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::k16BitIndices);
        return;
    }
    mesh.SetSubMeshCount(int(instances.size()), false);
    for (size_t i = 0; i < instances.size(); ++i) {
        if (!instances[i].mesh) continue;
        indices.clear();
        CombineInstanceIndices(scratch, instances[i], useInstanceOffsets, running, indices);
        if (!indices.empty())
            mesh.SetIndices(indices.data(), uint32_t(indices.size()), int(i), kPrimitiveTriangles, Mesh::k16BitIndices);
    }
}

namespace {

int32_t ReadInt(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void ReadMatrix(const uint8_t* p, Matrix4x4f& m) { std::memcpy(m.GetPtr(), p, 64); }

Mesh* ResolveMesh(int instanceID) {
    Object* object = ResolveInstanceID(instanceID);
    return Object::IsDerivedFrom(object, kClassMesh) ? static_cast<Mesh*>(object) : nullptr;
}

}  // namespace

std::vector<CombineInstance> ReadMeshInstanceRecords(const uint8_t* records, size_t count) {
    std::vector<CombineInstance> out(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records + i * kMeshInstanceRecordSize;
        out[i].mesh = ResolveMesh(ReadInt(r));
        ReadMatrix(r + 4, out[i].transform);
        float t[4];
        std::memcpy(t, r + 68, 16);
        out[i].lightmapTilingOffset = Vector4f(t[0], t[1], t[2], t[3]);
    }
    return out;
}

std::vector<CombineInstance> ReadSubMeshInstanceRecords(const uint8_t* records, size_t count) {
    std::vector<CombineInstance> out(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records + i * kSubMeshInstanceRecordSize;
        out[i].mesh = ResolveMesh(ReadInt(r));
        out[i].vertexOffset = ReadInt(r + 4);
        out[i].subMeshIndex = ReadInt(r + 12);
        ReadMatrix(r + 16, out[i].transform);
    }
    return out;
}

Mesh* InternalCombineVertices(const uint8_t* records, size_t count, const char* name) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    if (!mesh) return nullptr;
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    CombineMeshVertices(ReadMeshInstanceRecords(records, count), name, *mesh, true);
    return mesh;
}

void InternalCombineIndices(const uint8_t* records, size_t count, Mesh& combined) {
    CombineMeshIndices(ReadSubMeshInstanceRecords(records, count), combined, false, true);
    // The static-batch draw reads the index list from memory.
    combined.SetIsReadable(false);
    combined.SetKeepIndices(true);
    combined.OnAfterLoad(0);
}
