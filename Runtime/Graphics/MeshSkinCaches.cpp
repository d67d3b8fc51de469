// The mesh's skin caches: reduced influences for one- and two-bone skinning,
// the bone-index range, and each bone's box in its own space.
#include <cmath>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

Vector3f LoadPosition(const uint8_t* p) {
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// Small arrays on the stack, larger ones under the temporary label.
class TempPositions {
public:
    explicit TempPositions(size_t count) {
        if (count * sizeof(Vector3f) + 15 <= 1999) {
            m_Data = m_Local;
        } else {
            m_Data = static_cast<Vector3f*>(
                MallocWithLabel(count * sizeof(Vector3f), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
            m_Owned = true;
        }
    }
    ~TempPositions() {
        if (m_Owned) FreeWithLabel(m_Data, kMemTempAlloc);
    }
    TempPositions(const TempPositions&) = delete;
    TempPositions& operator=(const TempPositions&) = delete;
    Vector3f* Get() { return m_Data; }

private:
    Vector3f m_Local[166];
    Vector3f* m_Data = nullptr;
    bool m_Owned = false;
};

}  // namespace

const void* Mesh::GetSkinInfluence(int bonesPerVertex) {
    if (m_Skin.empty()) return nullptr;
    switch (bonesPerVertex) {
        case 4: return m_Skin.data();
        case 2:
            if (m_TwoBoneSkinCache.empty()) {
                m_TwoBoneSkinCache.Resize(m_Skin.size());
                for (size_t i = 0; i < m_Skin.size(); ++i) {
                    const BoneInfluence& in = m_Skin[i];
                    TwoBoneInfluence& out = m_TwoBoneSkinCache[i];
                    const float sum = in.weight[0] + in.weight[1];
                    out.weight[0] = in.weight[0] / sum;
                    out.weight[1] = in.weight[1] / sum;
                    // Two zero weights leave the vertex on its first bone.
                    if (!std::isfinite(out.weight[0]) || !std::isfinite(out.weight[1])) {
                        out.weight[0] = 1.f;
                        out.weight[1] = 0.f;
                    }
                    out.boneIndex[0] = in.boneIndex[0];
                    out.boneIndex[1] = in.boneIndex[1];
                }
            }
            return m_TwoBoneSkinCache.data();
        case 1:
            if (m_OneBoneSkinCache.empty()) {
                m_OneBoneSkinCache.Resize(m_Skin.size());
                for (size_t i = 0; i < m_Skin.size(); ++i) m_OneBoneSkinCache[i] = m_Skin[i].boneIndex[0];
            }
            return m_OneBoneSkinCache.data();
        default: return nullptr;
    }
}

int32_t Mesh::GetMaxBoneIndex() {
    if (m_MaxBoneIndexCache == -1) {
        int32_t highest = 0, lowest = 0;
        for (const BoneInfluence& influence : m_Skin)
            for (int32_t index : influence.boneIndex) {
                highest = std::max(highest, index);
                lowest = std::min(lowest, index);
            }
        m_MaxBoneIndexCache = highest;
        m_MinBoneIndexCache = lowest;
    }
    return m_MaxBoneIndexCache;
}

int32_t Mesh::GetMinBoneIndex() {
    GetMaxBoneIndex();
    return m_MinBoneIndexCache;
}

const DynamicArray<BoundsMinMax>& Mesh::GetBoneBounds() {
    const size_t boneCount = m_BindPose.size();
    if (m_BoneBoundsCache.size() == boneCount) return m_BoneBoundsCache;
    m_BoneBoundsCache.Clear();
    m_BoneBoundsCache.Resize(boneCount);
    if (boneCount == 0) return m_BoneBoundsCache;

    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride);
    if (!positions || !m_VertexData.GetDataPtr()) return m_BoneBoundsCache;
    const size_t vertexCount = std::min<size_t>(GetVertexCount(), m_Skin.size());

    // Grows the box of every bone that moves vertex i with the points.
    auto grow = [&](size_t i, const Vector3f* points, int pointCount) {
        const BoneInfluence& influence = m_Skin[i];
        for (int k = 0; k < 4; ++k) {
            const int32_t bone = influence.boneIndex[k];
            if (!(influence.weight[k] > 0.f) || bone < 0 || size_t(bone) >= boneCount) continue;
            const Matrix4x4f& bindPose = m_BindPose[size_t(bone)];
            for (int p = 0; p < pointCount; ++p)
                m_BoneBoundsCache[size_t(bone)].Encapsulate(bindPose.MultiplyPoint3(points[p]));
        }
    };

    if (m_Shapes.vertices.empty()) {
        for (size_t i = 0; i < vertexCount; ++i) {
            const Vector3f p = LoadPosition(positions + i * stride);
            grow(i, &p, 1);
        }
        return m_BoneBoundsCache;
    }

    // With blend shapes each vertex spans every position its shapes move it to.
    TempPositions lows(vertexCount), highs(vertexCount);
    Vector3f* lo = lows.Get();
    Vector3f* hi = highs.Get();
    if (!lo || !hi) return m_BoneBoundsCache;
    for (size_t i = 0; i < vertexCount; ++i) lo[i] = hi[i] = LoadPosition(positions + i * stride);
    for (const BlendShapeVertex& shape : m_Shapes.vertices) {
        if (shape.index >= vertexCount) continue;
        const Vector3f moved = LoadPosition(positions + size_t(shape.index) * stride) + shape.vertex;
        for (int axis = 0; axis < 3; ++axis) {
            lo[shape.index][axis] = std::min(lo[shape.index][axis], moved[axis]);
            hi[shape.index][axis] = std::max(hi[shape.index][axis], moved[axis]);
        }
    }
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vector3f corners[2] = {lo[i], hi[i]};
        grow(i, corners, 2);
    }
    return m_BoneBoundsCache;
}
