#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/NavMesh/Library/NavTypes.h"

// Joins two places the walkable surface does not connect. A baked link is a
// static link of its tile (m_DtPolyRef) that the component only switches and
// prices; any other, or one that follows its moving ends, is added to the
// live mesh as a runtime link and rebuilt when dirty or moved.
class OffMeshLink : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    OffMeshLink(MemoryLabel label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    void OnAfterLoad(int mode) override;
    void Reset() override {}
    void ResetToDefaults() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    void RemoveRuntimeLink(bool unregister);
    void Rebuild();
    void CreateRuntimeLink();
    bool HasMoved() const;
    // Once per frame from the manager.
    void UpdateLink();
    // The mesh went away: the handle is dead.
    void ForgetRuntimeLink() { m_RuntimeLink = 0; }
    // The mesh was loaded or carved: runtime links were reset.
    void Invalidate() {
        m_RuntimeLink = 0;
        m_Dirty = true;
    }
    dtPolyHandle GetRuntimeLink() const { return m_RuntimeLink; }
    bool IsDirty() const { return m_Dirty; }
    int& ManagerIndex() { return m_ManagerIndex; }

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    bool m_AutoUpdatePositions = false;
    uint32_t m_DtPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;

private:
    void Register();

    bool m_Dirty = false;
    dtPolyHandle m_RuntimeLink = 0;
    int32_t m_ManagerIndex = -1;
};
