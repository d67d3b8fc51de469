#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class LODGroup;

constexpr int kMaximumLODLevels = 8;

// What a camera's LOD choice reads.
struct CameraLODParameters {
    Vector3f position{0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // degrees
    float orthoSize = 5.f;
    bool isOrthographic = false;
};

// One registered LOD group as the per-camera choice reads it.
struct LODEntry {
    Vector3f worldReferencePoint{0.f, 0.f, 0.f};
    float cullDistanceSqr = 0.f;
    float distancesSqr[kMaximumLODLevels] = {};  // each level's distance, squared
    int levelCount = 0;
    float fadeWidth = 0.f;
    LODGroup* group = nullptr;
};

// The registered LOD groups, densely packed from entry 1 (entry 0 stands for
// disabled groups and never chooses a level), with the quality level's LOD
// bias and maximum LOD level. Main thread only.
class LODRegistry {
public:
    LODRegistry();

    // Appends an entry for the group, stores its index in the group and fills
    // it from the group's levels.
    int Add(LODGroup* group, const Vector3f& point, float size);
    void Refresh(int index, LODGroup* group, const Vector3f& point, float size);
    // The entry from level heights (most detailed first; at most 8 are read)
    // and the cross-fade band's height.
    void SetEntry(int index, const Vector3f& point, float size, const float* screenRelativeHeights, int levelCount,
                  float transitionHeight);
    // Only the entry's reference point.
    void SetReferencePoint(int index, const Vector3f& point);
    // The last entry moves into the group's place (its group and renderers
    // learn the new index); the group's index becomes -1.
    void Remove(LODGroup* group);
    // Appends an entry without a group (returns its index).
    int AddEntry();

    // One mask and one fade per entry: the levels this camera shows.
    void SelectLevels(const CameraLODParameters& camera, uint8_t* masks, float* fades) const;

    int GetEntryCount() const { return int(m_Entries.size()); }
    const LODEntry& GetEntry(int index) const { return m_Entries[size_t(index)]; }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }

private:
    DynamicArray<LODEntry> m_Entries{kMemRenderer};
    float m_LODBias = 1.f;
    int m_MaximumLODLevel = 0;
};

// Null before start-up made it.
LODRegistry* GetLODRegistry();
void CreateLODRegistry();
void DestroyLODRegistry();
