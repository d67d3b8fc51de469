// The seven module slots, each with its null object. Written once at
// start-up and once at shut-down on the main thread and read without locks;
// a slot owns nothing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Player/Modules/IAnimation.h"
#include "Runtime/Player/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IPhysics2D.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/Modules/ITerrainManager.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

class NullPhysics final : public IPhysics {
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState& state) override { state = {}; }
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return Vector3f(0, 0, 0); }
    Vector3f GetGravity() override { return Vector3f(0, 0, 0); }
    void* CreateNxMeshFromNxStream(bool, MemoryStream&) override { return nullptr; }
    void ReleaseNxTriangleMesh(void*) override {}
    void ReleaseNxConvexMesh(void*) override {}
    void SetCapsuleColliderHeight(CapsuleCollider&, float) override {}
    System::Object* ConvertCollisionToScript(Collision&) override { return nullptr; }
    int GetColliderMaterial(Collider&) override { return 0; }
    int GetMeshColliderMesh(MeshCollider&) override { return 0; }
    bool CookMesh(Mesh&, bool, const Matrix4x4f&, int, MemoryStream&) override { return false; }
    void* CreateNxMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    MemoryStream* CookMeshToNewStream(Mesh&, bool) override { return nullptr; }
    void DeleteNxStream(MemoryStream*) override {}
    void ReleaseNxHeightField(void*) override {}
    void* CreateNxHeightField(const HeightFieldDescription&) override { return nullptr; }
    bool LoadNxHeightField(void*, const HeightFieldDescription&) override { return false; }
    void SetSkinnedClothVertices(Orvan::Cloth&, const void*, const void*, const void*, int) override {}
};

class NullRaycast final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>&, std::vector<BatchedRaycastHit>&, uint32_t, bool) override {
        return 0;
    }
    bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return false; }
};

class NullPhysics2D final : public IPhysics2D {
public:
    void FixedUpdate() override {}
    void DynamicUpdate() override {}
    System::Object* ConvertCollision2DToScript(ContactRecord2D&) override { return nullptr; }
};

class NullTerrainManager final : public ITerrainManager {
public:
    void* GetNxHeightField(Heightmap&) override { return nullptr; }
    int GetDefaultPhysicMaterialIndex(Heightmap&) override { return 0; }
    Vector3f GetHeightmapSize(Heightmap&) override { return Vector3f(0, 0, 0); }
    bool GetInterpolatedHeight(Object*, const Vector3f&, const Vector3f&, float&) override { return false; }
    void CullAllTerrains(uint32_t) override {}
    void SetLightmapIndexOnAllTerrains(int) override {}
    void AddTerrain(NativeTerrain&) override {}
    void RemoveTerrain(NativeTerrain&) override {}
    NativeTerrain* GetActiveTerrain() override { return nullptr; }
    const std::vector<NativeTerrain*>& GetActiveTerrains() override { return m_None; }
    void UnloadTerrainsFromGfxDevice() override {}
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(DynamicArray<BaseRenderer*>&, DynamicArray<AABB>&) override {}
    Heightmap* GetHeightmap(Object*) override { return nullptr; }
    void GetTreeColliderData(Heightmap&, std::vector<TerrainTreePrototypeInfo>&,
                             std::vector<TerrainTreeInstanceInfo>&) override {}
    void LinkTerrainCollider(Heightmap&, ListNode<TerrainCollider>&) override {}

private:
    const std::vector<NativeTerrain*> m_None{};
};

class NullAnimation final : public IAnimation {
public:
    const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Animator&) override { return nullptr; }
    bool CalculateSkinMatrices(Animator&, const uint16_t*, int, Matrix4x4f*) override { return false; }
    SkinMatricesTask GetCalculateSkinMatricesTask() override { return nullptr; }
    bool PathHashesToIndices(Animator&, const uint32_t*, int, uint16_t*) override { return false; }
};

class NullAnimationStateNetworkProvider final : public IAnimationStateNetworkProvider {
public:
    int GetNetworkedAnimationStateCount(Animation&) override { return 0; }
    void RetrieveNetworkedAnimationStates(Animation&, NetworkedAnimationState*, int) override {}
    void AssignNetworkedAnimationStates(Animation&, const NetworkedAnimationState*, int) override {}
};

NullAudio s_NullAudio;
NullPhysics s_NullPhysics;
NullRaycast s_NullRaycast;
NullPhysics2D s_NullPhysics2D;
NullTerrainManager s_NullTerrainManager;
NullAnimation s_NullAnimation;
NullAnimationStateNetworkProvider s_NullAnimationStateNetworkProvider;

ServiceSlot<IAudio> s_Audio(s_NullAudio);
ServiceSlot<IPhysics> s_Physics(s_NullPhysics);
ServiceSlot<IRaycast> s_Raycast(s_NullRaycast);
ServiceSlot<IPhysics2D> s_Physics2D(s_NullPhysics2D);
ServiceSlot<ITerrainManager> s_TerrainManager(s_NullTerrainManager);
ServiceSlot<IAnimation> s_Animation(s_NullAnimation);
ServiceSlot<IAnimationStateNetworkProvider> s_AnimationStateNetworkProvider(s_NullAnimationStateNetworkProvider);

}  // namespace

IAudio& GetIAudio() { return s_Audio.Get(); }
IAudio* SetIAudio(IAudio* audio) { return s_Audio.Set(audio); }
bool HasIAudio() { return s_Audio.IsInstalled(); }
IPhysics& GetIPhysics() { return s_Physics.Get(); }
IPhysics* SetIPhysics(IPhysics* physics) { return s_Physics.Set(physics); }
bool HasIPhysics() { return s_Physics.IsInstalled(); }
IRaycast& GetIRaycast() { return s_Raycast.Get(); }
IRaycast* SetIRaycast(IRaycast* raycast) { return s_Raycast.Set(raycast); }
bool HasIRaycast() { return s_Raycast.IsInstalled(); }
IPhysics2D& GetIPhysics2D() { return s_Physics2D.Get(); }
IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D) { return s_Physics2D.Set(physics2D); }
bool HasIPhysics2D() { return s_Physics2D.IsInstalled(); }
ITerrainManager& GetITerrainManager() { return s_TerrainManager.Get(); }
ITerrainManager* SetITerrainManager(ITerrainManager* terrainManager) { return s_TerrainManager.Set(terrainManager); }
bool HasITerrainManager() { return s_TerrainManager.IsInstalled(); }
IAnimation& GetIAnimation() { return s_Animation.Get(); }
IAnimation* SetIAnimation(IAnimation* animation) { return s_Animation.Set(animation); }
bool HasIAnimation() { return s_Animation.IsInstalled(); }
IAnimationStateNetworkProvider& GetIAnimationStateNetworkProvider() { return s_AnimationStateNetworkProvider.Get(); }
IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) {
    return s_AnimationStateNetworkProvider.Set(provider);
}
bool HasIAnimationStateNetworkProvider() { return s_AnimationStateNetworkProvider.IsInstalled(); }

RaycastBox SegmentListBounds(const RaycastSegment* segments, int count) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    RaycastBox box{Vector3f(kInf, kInf, kInf), Vector3f(-kInf, -kInf, -kInf)};
    for (int i = 0; i < count; ++i) {
        for (const Vector3f& p : {segments[i].start, segments[i].end}) {
            box.min = Vector3f(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
            box.max = Vector3f(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
        }
    }
    return box;
}

bool SegmentBoxTouchesAny(const RaycastSegment& segment, const RaycastBox* boxes, int count) {
    const Vector3f d(segment.end.x - segment.start.x, segment.end.y - segment.start.y,
                     segment.end.z - segment.start.z);
    const Vector3f centre(segment.start.x + d.x * 0.5f, segment.start.y + d.y * 0.5f, segment.start.z + d.z * 0.5f);
    const Vector3f half(std::fabs(d.x) * 0.5f, std::fabs(d.y) * 0.5f, std::fabs(d.z) * 0.5f);
    for (int i = 0; i < count; ++i) {
        const RaycastBox& b = boxes[i];
        if (centre.x + half.x >= b.min.x && centre.x - half.x <= b.max.x && centre.y + half.y >= b.min.y &&
            centre.y - half.y <= b.max.y && centre.z + half.z >= b.min.z && centre.z - half.z <= b.max.z)
            return true;
    }
    return false;
}
