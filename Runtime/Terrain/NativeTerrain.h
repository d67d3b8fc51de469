#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"

class BaseRenderer;
class Camera;
class DetailRenderer;
class Light;
class TreeRenderer;
struct TreeInstance;
class TerrainData;
class TerrainQuadTree;
namespace Orvan {
class GameObject;
}

// The renderers one camera keeps of one terrain, made and destroyed
// together.
struct CameraTerrainRenderers {
    PPtr<Camera> camera;
    TerrainQuadTree* quadTree = nullptr;  // one reference held
    TreeRenderer* treeRenderer = nullptr;  // owned
    DetailRenderer* detailRenderer = nullptr;  // owned
    int lastUsedFrame = 0;
};

// The native object behind the script class Terrain: its display settings,
// its terrain data and its per-camera renderers, with their expiry and the
// changes reported between cullings. The manager drives it once per camera
// and frame through the four steps below. Main thread only.
class NativeTerrain {
public:
    // Editor render flags.
    enum : int { kRenderHeightmap = 1, kRenderTrees = 2, kRenderDetails = 4 };
    static constexpr int kStaleFrames = 100;

    explicit NativeTerrain(Orvan::GameObject* gameObject = nullptr);
    // Drops every neighbour link to it and leaves the manager's lists.
    virtual ~NativeTerrain();
    NativeTerrain(const NativeTerrain&) = delete;
    NativeTerrain& operator=(const NativeTerrain&) = delete;

    // --- The manager's four steps for the current camera.
    // The layer of the terrain's game object (0 to 31).
    virtual uint32_t GetLayer() const;
    // Position, stale entries, pending changes, the camera entry, the base
    // map and the level of detail.
    virtual void UpdateForCurrentCamera();
    // Links the quad tree to the neighbours' (all terrains have updated).
    virtual void LinkNeighbors();
    // Enforces the level constraint across neighbours (all are linked).
    virtual void EnforceNeighborConstraint();
    // Draws the heightmap, the details and the trees for the current camera.
    virtual void RenderForCurrentCamera();
    virtual void SetLightmapIndex(int index);
    virtual void UnloadFromGfxDevice();
    // Adds the full-tree renderers of the current camera's entry.
    virtual void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds);

    // --- The terrain renderer's operations.
    void Flush();
    Vector3f GetPosition() const;
    void RegisterWithTerrainData();
    void UnregisterFromTerrainData();
    void OnTerrainChanged(int flags);
    void ApplyPendingChanges();
    void RemoveStaleCameraRenderers();
    CameraTerrainRenderers* GetOrCreateCameraRenderers();
    // Loads the shaders its renderers find by name (the splat passes its
    // material template leaves to the built-in ones, the base map's, the
    // detail shaders and, when trees draw, the billboards'), so that their
    // programs are made as the terrain comes in with its level rather than
    // by the first frame that draws it. Nothing without a device.
    void LoadRendererShaders() const;
    TerrainQuadTree* FindCameraQuadTree() const;
    // The entry of the current camera, none when there is none (never made).
    CameraTerrainRenderers* FindCameraRenderers() const;
    // Adds a tree through the database and brings every tree renderer along.
    bool AddTreeInstance(const TreeInstance& instance);
    // Removes the matching trees; the count removed.
    int RemoveTrees(float x, float z, float radius, int prototypeIndex);
    // The directional lights that reach the terrain's layer.
    void CollectLights(std::vector<Light*>& lights) const;
    void SetDetailObjectDensity(float density);
    // Any may be null; the order is -x, +z, +x, -z.
    void SetNeighbors(NativeTerrain* negativeX, NativeTerrain* positiveZ, NativeTerrain* positiveX,
                      NativeTerrain* negativeZ);
    // Forgets every link to the terrain (it is disabled or going away).
    void ForgetNeighbor(const NativeTerrain* terrain);
    float SampleHeight(const Vector3f& worldPosition) const;
    void ApplyDelayedHeightmapModification();

    Orvan::GameObject* GetGameObject() const { return m_GameObject; }
    TerrainData* GetTerrainDataPtr() const;
    const std::vector<CameraTerrainRenderers>& GetCameraRenderers() const { return m_CameraRenderers; }
    std::vector<CameraTerrainRenderers>& GetCameraRenderers() { return m_CameraRenderers; }
    NativeTerrain* GetNeighbor(int side) const { return m_Neighbors[side & 3]; }

    // --- Settings, read and written by the script calls.
    int m_TerrainData = 0;
    Vector3f m_CachedPosition{0, 0, 0};
    float m_HeightmapPixelError = 5;
    int m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_TreeDistance = 5000;
    float m_TreeBillboardDistance = 50;
    float m_TreeCrossFadeLength = 5;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80;
    float m_DetailObjectDensity = 1;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    int m_MaterialTemplate = 0;
    int m_EditorRenderFlags = kRenderHeightmap | kRenderTrees | kRenderDetails;
    int m_PendingChanges = 0;

private:
    enum NeighborSide { kNegativeX = 0, kPositiveX = 1, kNegativeZ = 2, kPositiveZ = 3 };
    CameraTerrainRenderers* FindEntry(Camera* camera);
    static void DestroyEntry(CameraTerrainRenderers& entry);

    Orvan::GameObject* m_GameObject;
    NativeTerrain* m_Neighbors[4] = {};
    std::vector<CameraTerrainRenderers> m_CameraRenderers;
};
