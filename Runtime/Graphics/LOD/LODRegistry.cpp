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
        entry.distances[i] = size / heights[i];
        if (i == 0 || entry.distances[i] > largest) largest = entry.distances[i];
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
    for (int e = 1; e < count; ++e) {
        const LODEntry& entry = entries[e];
        uint8_t mask = 0;
        float fade = 0.f;
        if (first < entry.levelCount && first >= 0) {
            float measure;  // compared with each level's distance
            bool inRange = true;
            if (camera.isOrthographic) {
                measure = view;
            } else {
                const Vector3f d = entry.worldReferencePoint - camera.position;
                const float r = viewSqr * (d.x * d.x + d.y * d.y + d.z * d.z);
                inRange = !(r > entry.cullDistanceSqr);
                measure = r;
            }
            unsigned bit = 1u << first;
            for (int i = first; inRange && i < entry.levelCount; ++i, bit <<= 1) {
                const float di = entry.distances[i];
                const bool chosen = camera.isOrthographic ? measure < di : measure < di * di;
                if (!chosen) continue;
                const float margin = di - (camera.isOrthographic ? measure : std::sqrt(measure));
                if (entry.fadeWidth != 0.f && entry.fadeWidth > margin) {
                    mask = uint8_t(bit | (bit << 1));
                    fade = margin / entry.fadeWidth;
                } else {
                    mask = uint8_t(bit);
                    fade = 1.f;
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
