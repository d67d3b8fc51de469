#include "Runtime/Graphics/LOD/LODRegistry.h"

#include <cmath>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/LOD/LODGroup.h"

namespace {
LODRegistry* s_Registry = nullptr;
constexpr float kPi = 3.14159265358979f;
}  // namespace

LODRegistry::LODRegistry() { m_Entries.push_back(LODEntry()); }

int LODRegistry::AddEntry() {
    m_Entries.push_back(LODEntry());
    return GetEntryCount() - 1;
}

int LODRegistry::Add(LODGroup* group, const Vector3f& point, float size) {
    const int index = AddEntry();
    group->SetManagerIndex(index);
    Refresh(index, group, point, size);
    return index;
}

void LODRegistry::Refresh(int index, LODGroup* group, const Vector3f& point, float size) {
    if (index <= 0 || index >= GetEntryCount()) return;
    float heights[kMaximumLODLevels];
    const int count = group ? group->GetScreenRelativeHeights(heights, kMaximumLODLevels) : 0;
    SetEntry(index, point, size, heights, count, group ? group->GetScreenRelativeTransitionHeight() : 0.f);
    m_Entries[size_t(index)].group = group;
}

void LODRegistry::SetEntry(int index, const Vector3f& point, float size, const float* heights, int levelCount,
                           float transition) {
    if (index <= 0 || index >= GetEntryCount()) return;
    LODEntry& entry = m_Entries[size_t(index)];
    if (levelCount > kMaximumLODLevels) levelCount = kMaximumLODLevels;
    if (levelCount < 0) levelCount = 0;
    entry.worldReferencePoint = point;
    entry.levelCount = levelCount;
    float largest = 0.f;
    for (int i = 0; i < levelCount; ++i) {
        const float distance = size / heights[i];
        entry.distancesSqr[i] = distance * distance;
        if (i == 0 || distance > largest) largest = distance;
    }
    entry.cullDistanceSqr = levelCount > 0 ? largest * largest : 0.f;
    entry.fadeWidth =
        transition > 1e-5f && levelCount > 0 ? size / (heights[0] - transition) - size / heights[0] : 0.f;
}

void LODRegistry::SetReferencePoint(int index, const Vector3f& point) {
    if (index > 0 && index < GetEntryCount()) m_Entries[size_t(index)].worldReferencePoint = point;
}

void LODRegistry::Remove(LODGroup* group) {
    const int index = group->GetManagerIndex();
    if (index <= 0 || index >= GetEntryCount()) return;
    const int last = GetEntryCount() - 1;
    if (index != last) {
        if (LODGroup* moved = m_Entries[size_t(last)].group) moved->SetManagerIndexAndUpdateRenderers(index);
        m_Entries[size_t(index)] = m_Entries[size_t(last)];
    }
    m_Entries.pop_back();
    group->SetManagerIndex(-1);
}

void LODRegistry::SelectLevels(const CameraLODParameters& camera, uint8_t* masks, float* fades) const {
    float view = camera.isOrthographic ? 2.f * camera.orthoSize
                                       : 2.f * std::tan(camera.fieldOfView / 360.f * 2.f * kPi * 0.5f);
    view /= m_LODBias;
    const float viewSqr = view * view;
    const int first = m_MaximumLODLevel;
    masks[0] = 0;
    fades[0] = 0.f;
    const int count = GetEntryCount();
    const LODEntry* entries = m_Entries.data();
    const Vector3f eye = camera.position;
    if (first < 0 || first >= kMaximumLODLevels) {
        for (int e = 1; e < count; ++e) {
            masks[e] = 0;
            fades[e] = 0.f;
        }
        return;
    }
    if (camera.isOrthographic) {
        for (int e = 1; e < count; ++e) {
            const LODEntry& entry = entries[e];
            uint8_t mask = 0;
            float fade = 0.f;
            unsigned bit = 1u << first;
            for (int i = first; i < entry.levelCount; ++i, bit <<= 1) {
                const float di = std::sqrt(entry.distancesSqr[i]);
                if (!(view < di)) continue;
                mask = uint8_t(bit);
                fade = 1.f;
                const float margin = di - view;
                if (entry.fadeWidth != 0.f && entry.fadeWidth > margin) {
                    mask = uint8_t(bit | (bit << 1));
                    fade = margin / entry.fadeWidth;
                }
                break;
            }
            masks[e] = mask;
            fades[e] = fade;
        }
        return;
    }
    // The squared view-scaled distance against each level's squared distance.
    for (int e = 1; e < count; ++e) {
        const LODEntry& entry = entries[e];
        const float dx = entry.worldReferencePoint.x - eye.x, dy = entry.worldReferencePoint.y - eye.y,
                    dz = entry.worldReferencePoint.z - eye.z;
        const float r = viewSqr * (dx * dx + dy * dy + dz * dz);
        uint8_t mask = 0;
        float fade = 0.f;
        if (!(r > entry.cullDistanceSqr)) {
            unsigned bit = 1u << first;
            for (int i = first; i < entry.levelCount; ++i, bit <<= 1) {
                if (!(r < entry.distancesSqr[i])) continue;
                mask = uint8_t(bit);
                fade = 1.f;
                if (entry.fadeWidth != 0.f) {
                    const float margin = std::sqrt(entry.distancesSqr[i]) - std::sqrt(r);
                    if (entry.fadeWidth > margin) {
                        mask = uint8_t(bit | (bit << 1));
                        fade = margin / entry.fadeWidth;
                    }
                }
                break;
            }
        }
        masks[e] = mask;
        fades[e] = fade;
    }
}

LODRegistry* GetLODRegistry() { return s_Registry; }

void CreateLODRegistry() {
    if (!s_Registry) s_Registry = ORVAN_NEW(LODRegistry, kMemRenderer);
}

void DestroyLODRegistry() {
    ORVAN_DELETE(s_Registry, kMemRenderer);
    s_Registry = nullptr;
}
