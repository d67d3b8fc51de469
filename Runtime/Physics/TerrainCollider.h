#pragma once
#include <vector>

#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Physics/Collider.h"

class Heightmap;

// The terrain data as this collider names it: by class only, so that physics
// includes no terrain header (it reaches terrain through ITerrainManager).
struct TerrainDataReference {
    static constexpr int kClassID = kClassTerrainData;
    static constexpr const char* kClassName = "TerrainData";
};

// Makes a terrain solid (class 154): a height-field shape over the heightmap
// of `m_TerrainData`, placed at the game object's position without rotation
// or scale, and one static capsule actor per tree whose prototype prefab has
// a CapsuleCollider.
class TerrainCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(TerrainCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    TerrainCollider(MemoryLabel label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignore) override;
    // Scale never reaches a height field.
    void ScaleChanged() override {}
    void DestroyShape() override;
    void TransformChanged(uint32_t mask) override;
    void UpdateShapeGlobalPose() override;

    int GetTerrainDataInstanceID() const { return m_TerrainData.GetInstanceID(); }
    // A different ID is stored and the shape made again at once.
    void SetTerrainData(int instanceID);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    const std::vector<NxShape*>& GetTreeShapes() const { return m_TreeShapes; }
    bool IsLinkedToHeightmap() const { return m_HeightmapNode.IsInList(); }

    // "OnTerrainChanged": only kTerrainDataDestroyed (256) releases the shape.
    void OnTerrainChanged(int flags);

private:
    void CreateTreeColliders(Heightmap& heightmap);
    void ReleaseTreeActors();

    PPtr<TerrainDataReference> m_TerrainData;
    bool m_CreateTreeColliders = true;
    ListNode<TerrainCollider> m_HeightmapNode{this};
    std::vector<NxShape*> m_TreeShapes;
};
