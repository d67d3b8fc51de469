#pragma once
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/NavMesh/Library/NavTypes.h"
#include "Runtime/NavMesh/NavMesh.h"

class dtNavMesh;

// The level's navigation (manager slot 21): names the level's NavMesh and
// hands its runtime mesh to the navigation manager when the level loads.
class NavMeshSettings : public LevelGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    void OnAfterLoad(int mode) override;
    void Reset() override {}

    static void InitializeClass();
    static void CleanupClass();

    NavMesh* GetNavMeshAsset() const { return m_NavMesh.Get(); }
    void SetNavMeshAsset(NavMesh* asset) { m_NavMesh = PPtr<NavMesh>(asset); }
    // The asset's runtime mesh, or null.
    dtNavMesh* GetNavMesh() const;

    bool SetOffMeshLinkUserValue(dtPolyHandle handle, uint32_t value);
    dtResult SetOffMeshLinkCostOverride(dtPolyHandle handle, float cost);
    dtResult SetOffMeshLinkActive(dtPolyHandle handle, bool active);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The manager in slot 21, or null.
NavMeshSettings* GetNavMeshSettings();
