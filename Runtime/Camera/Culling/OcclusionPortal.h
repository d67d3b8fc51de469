#pragma once
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Component.h"

// A box of the level marked for the occlusion bake (a view volume); no
// behaviour at run time.
class OcclusionArea : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(OcclusionArea, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    OcclusionArea(MemoryLabel label, ObjectCreationMode mode);
    ~OcclusionArea() override;
    void Reset() override;

    Vector3f m_Size{0.f, 0.f, 0.f};
    Vector3f m_Center{0.f, 0.f, 0.f};
    bool m_IsViewVolume = true;
};

// A door in the baked occlusion data: while closed it blocks visibility
// through its passage. Its state reaches the level's occlusion data when it
// is loaded and when it is deactivated.
class OcclusionPortal : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(OcclusionPortal, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    OcclusionPortal(MemoryLabel label, ObjectCreationMode mode);
    ~OcclusionPortal() override;

    // Install and remove the occlusion data's portal binding (a start-up pair).
    static void InitializeClass();
    static void CleanupClass();

    void OnAfterLoad(int mode) override;
    void Deactivate(int kind) override;

    // Open, or without an active game object (it then never blocks).
    bool IsOpenForCulling() const;
    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open) { m_Open = open; }
    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }

    Vector3f m_Center{0.f, 0.f, 0.f};
    Vector3f m_Size{1.f, 1.f, 1.f};

private:
    int m_PortalIndex = -1;
    bool m_Open = true;
};
