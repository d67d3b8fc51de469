#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

#include "Runtime/Graphics/Renderer.h"
namespace occlusion {
class Database;
}  // namespace occlusion

// Only the class name and ID of an occlusion portal, for the references the
// level's occlusion data keeps; the portals themselves resolve as objects.
struct OcclusionPortalRef {
    static constexpr const char* kClassName = "OcclusionPortal";
    static constexpr int kClassID = 41;
};

// The level's baked occlusion data: the occlusion database (loaded from
// "m_PVSData" through the occlusion kit) and the renderers and portals its
// object and portal user IDs stand for. One per level (manager-table slot
// 17). Loading asks the culling scene to attach the data before the next
// camera culls; destroying detaches it first when the scene holds it.
class SceneSettings : public LevelGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    SceneSettings(MemoryLabel label, ObjectCreationMode mode);
    ~SceneSettings() override;

    void OnAfterLoad(int mode) override;

    // Create and destroy the culling scene.
    static void InitializeClass();
    static void CleanupClass();

    // Loads a database from the bytes (empty: none). An old format logs the
    // deprecation warning and keeps none. Answers whether a database is held.
    bool SetOcclusionData(const uint8_t* bytes, size_t size);
    const occlusion::Database* GetOcclusionDatabase() const { return m_Database; }
    uint64_t GetCompanionWord() const { return m_Companion; }

    using RendererArray = DynamicArray<PPtr<Renderer>>;
    using PortalArray = DynamicArray<PPtr<OcclusionPortalRef>>;
    RendererArray& GetPVSObjectsArray() { return m_PVSObjectsArray; }
    PortalArray& GetPVSPortalsArray() { return m_PVSPortalsArray; }
    const RendererArray& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    const PortalArray& GetPVSPortalsArray() const { return m_PVSPortalsArray; }

private:
    void ReleaseDatabase();

    occlusion::Database* m_Database = nullptr;
    uint64_t m_Companion = 0;
    RendererArray m_PVSObjectsArray{kMemCulling};
    PortalArray m_PVSPortalsArray{kMemCulling};
};

// The loaded level's scene settings; null when there are none.
SceneSettings* GetSceneSettings();

// How a resolved occlusion portal object learns its portal index and tells
// its open state; installed by the module that implements portals. Without
// it portals stay closed.
using OcclusionPortalBindFunction = bool (*)(Object& portal, int portalIndex);
void SetOcclusionPortalBindFunction(OcclusionPortalBindFunction function);
OcclusionPortalBindFunction GetOcclusionPortalBindFunction();
