#include "Runtime/Physics/PhysicsModule.h"

#include <cmath>
#include <mutex>

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsClassRows.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshes.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IRaycast.h"


namespace {

// The services other modules ask of 3D physics.
class PhysicsModule final : public IPhysics {
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override {
        body.SetPosition(Vector3f(state.position[0], state.position[1], state.position[2]));
        body.SetRotation(Quaternionf(state.rotation[0], state.rotation[1], state.rotation[2], state.rotation[3]));
        body.SetVelocity(Vector3f(state.velocity[0], state.velocity[1], state.velocity[2]));
        body.SetAngularVelocity(Vector3f(state.angularVelocity[0], state.angularVelocity[1], state.angularVelocity[2]));
    }
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override {
        const Vector3f p = body.GetPosition(), v = body.GetVelocity(), w = body.GetAngularVelocity();
        const Quaternionf q = body.GetRotation();
        state = RigidbodyState{{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {v.x, v.y, v.z}, {w.x, w.y, w.z}};
    }
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override { return body.GetVelocity(); }
    Vector3f GetGravity() override {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        return manager ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
    }
    void* CreateNxMeshFromNxStream(bool convex, MemoryStream& cooked) override {
        return CreatePhysicsMeshFromStream(convex, cooked);
    }
    void ReleaseNxTriangleMesh(void* mesh) override { ReleasePhysicsTriangleMesh(mesh); }
    void ReleaseNxConvexMesh(void* mesh) override { ReleasePhysicsConvexMesh(mesh); }
    void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) override { collider.SetHeight(height); }
    System::Object* ConvertCollisionToScript(Collision& collision) override {
        return Collider::ConvertCollisionToScript(collision);
    }
    int GetColliderMaterial(Collider& collider) override { return collider.GetMaterial().GetInstanceID(); }
    int GetMeshColliderMesh(MeshCollider& collider) override { return collider.GetSharedMesh().GetInstanceID(); }
    bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags, MemoryStream& stream) override {
        return CookPhysicsMesh(mesh, convex, transform, flags, stream);
    }
    void* CreateNxMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) override {
        return CreatePhysicsMeshFromMesh(mesh, convex, transform, flags);
    }
    MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex) override {
        auto* stream = new MemoryStream(nullptr, 0);
        Matrix4x4f identity;
        identity.SetIdentity();
        CookPhysicsMesh(mesh, convex, identity, 0, *stream);
        return stream;
    }
    void DeleteNxStream(MemoryStream* stream) override { delete stream; }
    void ReleaseNxHeightField(void* field) override { ReleasePhysicsHeightField(field); }
    void* CreateNxHeightField(const HeightFieldDescription& description) override {
        return CreatePhysicsHeightField(description);
    }
    bool LoadNxHeightField(void* field, const HeightFieldDescription& description) override {
        return LoadPhysicsHeightField(field, description);
    }
    // The skinned renderer's output buffers for its skinned cloth.
    void SetSkinnedClothVertices(Orvan::Cloth& cloth, const void* positions, const void* normals,
                                 const void* tangents, int stride) override {
        if (cloth.GetClassID() != kClassSkinnedCloth) return;
        static_cast<Orvan::SkinnedCloth&>(cloth).SetSkinnedVertices(positions, normals, tangents, stride);
    }
};

void FillHit(const NxRaycastHit& kit, RaycastHit& hit) {
    auto* collider = static_cast<Collider*>(kit.shape->userData);
    hit.point = Vector3f(kit.worldImpact.x, kit.worldImpact.y, kit.worldImpact.z);
    hit.normal = Vector3f(kit.worldNormal.x, kit.worldNormal.y, kit.worldNormal.z);
    hit.colliderInstanceID = collider ? collider->GetInstanceID() : 0;
    Rigidbody* body = collider ? collider->GetAttachedRigidbody() : nullptr;
    hit.bodyInstanceID = body ? body->GetInstanceID() : hit.colliderInstanceID;
}

// Ray casts for other modules; the batched form may run on worker threads,
// its per-shape casts under one lock.
class PhysXRaycast final : public IRaycast {
public:
    bool Raycast(const RaycastRay& ray, uint32_t layerMask, float distance, RaycastHit& hit) override {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (!manager) return false;
        NxRaycastHit kit;
        const NxRay kitRay{{ray.origin.x, ray.origin.y, ray.origin.z}, {ray.direction.x, ray.direction.y, ray.direction.z}};
        if (!manager->Raycast(kitRay, layerMask, distance, kit)) return false;
        FillHit(kit, hit);
        return true;
    }

    int BatchedRaycast(const std::vector<RaycastSegment>& segments, std::vector<BatchedRaycastHit>& hits,
                       uint32_t layerMask, bool staticOnly) override {
        NxScene* scene = GetPhysicsScene();
        if (!scene || segments.empty()) return 0;
        constexpr float kGrow = 1e-5f;
        RaycastBox all = SegmentListBounds(segments.data(), int(segments.size()));
        NxBounds3 query{{all.min.x - kGrow, all.min.y - kGrow, all.min.z - kGrow},
                        {all.max.x + kGrow, all.max.y + kGrow, all.max.z + kGrow}};
        NxShape* shapes[256];
        RaycastBox boxes[256];
        const uint32_t count =
            scene->overlapAABBShapes(query, staticOnly ? NX_STATIC_SHAPES : NX_ALL_SHAPES, 256, shapes, layerMask);
        if (count == 0) return 0;
        for (uint32_t i = 0; i < count; ++i) {
            NxBounds3 b;
            shapes[i]->getWorldBounds(b);
            boxes[i] = RaycastBox{Vector3f(b.min.x - kGrow, b.min.y - kGrow, b.min.z - kGrow),
                                  Vector3f(b.max.x + kGrow, b.max.y + kGrow, b.max.z + kGrow)};
        }
        int results = 0;
        for (size_t r = 0; r < segments.size(); ++r) {
            const RaycastSegment& segment = segments[r];
            if (!SegmentBoxTouchesAny(segment, boxes, int(count))) continue;
            const Vector3f d = segment.end - segment.start;
            const float length = Magnitude(d);
            if (length <= 1e-6f) continue;
            const Vector3f dir = d / length;
            bool found = false;
            float best = 0;
            NxRaycastHit nearest;
            for (uint32_t i = 0; i < count; ++i) {
                if (!SegmentBoxTouchesAny(segment, &boxes[i], 1)) continue;
                auto* collider = static_cast<Collider*>(shapes[i]->userData);
                if (!collider || collider->GetIsTrigger()) continue;
                NxRaycastHit kit;
                const NxRay ray{{segment.start.x, segment.start.y, segment.start.z}, {dir.x, dir.y, dir.z}};
                std::lock_guard<std::mutex> lock(m_Lock);
                // The scene's closest cast restricted to this shape's group stands in for the shape's own cast.
                if (!ShapeRaycast(*scene, *shapes[i], ray, length, kit)) continue;
                const float d2 = kit.distance * kit.distance;
                if (!found || d2 < best) found = true, best = d2, nearest = kit;
            }
            if (found) {
                BatchedRaycastHit result;
                result.segmentIndex = uint32_t(r);
                FillHit(nearest, result.hit);
                hits.push_back(result);
                ++results;
            }
        }
        return results;
    }

private:
    static bool ShapeRaycast(NxScene& scene, NxShape& shape, const NxRay& ray, float length, NxRaycastHit& out) {
        struct One : NxUserRaycastReport {
            NxShape* wanted;
            NxRaycastHit hit;
            bool found = false;
            bool onHit(const NxRaycastHit& h) override {
                if (h.shape == wanted && !found) hit = h, found = true;
                return !found;
            }
        } one;
        one.wanted = &shape;
        scene.raycastAllShapes(ray, one, NX_ALL_SHAPES, 1u << shape.getGroup(), length, 6, nullptr);
        if (one.found) out = one.hit;
        return one.found;
    }

    std::mutex m_Lock;
};

PhysicsModule* s_Module = nullptr;
PhysXRaycast* s_Raycast = nullptr;

}  // namespace

void CreatePhysicsModule() {
    if (!s_Module) s_Module = new PhysicsModule;
    SetIPhysics(s_Module);
}
void DestroyPhysicsModule() {
    SetIPhysics(nullptr);
    delete s_Module;
    s_Module = nullptr;
}
void CreatePhysXRaycast() {
    if (!s_Raycast) s_Raycast = new PhysXRaycast;
    SetIRaycast(s_Raycast);
}
void DestroyPhysXRaycast() {
    SetIRaycast(nullptr);
    delete s_Raycast;
    s_Raycast = nullptr;
}

void RegisterPhysicsModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPhysicsClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Rigidbody>(&Rigidbody::InitializeClass, nullptr, &Rigidbody::CleanupClass);
    registry.AddClass<PhysicsManager>(&PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
    registry.AddClass<Collider>(&Collider::InitializeClass, nullptr, &Collider::CleanupClass);
    registry.AddClass<Joint>();
    registry.AddClass<HingeJoint>();
    registry.AddClass<BoxCollider>();
    registry.AddClass<ConstantForce>();
    registry.AddClass<PhysicMaterial>(&PhysicMaterial::InitializeClass, nullptr, &PhysicMaterial::CleanupClass);
    registry.AddClass<SphereCollider>();
    registry.AddClass<CapsuleCollider>();
    registry.AddClass<FixedJoint>();
    registry.AddClass<CharacterJoint>();
    registry.AddClass<SpringJoint>();
    registry.AddClass<ConfigurableJoint>(&ConfigurableJoint::InitializeClass, nullptr, &ConfigurableJoint::CleanupClass);
    registry.AddClass<MeshCollider>(&MeshCollider::InitializeClass, nullptr, &MeshCollider::CleanupClass);
    registry.AddClass<RaycastCollider>();
    registry.AddClass<WheelCollider>();
    registry.AddClass<CharacterController>(&CharacterController::InitializeClass);
    registry.AddClass<Orvan::Cloth>(&Orvan::Cloth::InitializeClass, nullptr, &Orvan::Cloth::CleanupClass);
    registry.AddClass<Orvan::InteractiveCloth>();
    registry.AddClass<ClothRenderer>();
    registry.AddClass<Orvan::SkinnedCloth>();
    registry.AddClass<TerrainCollider>(&TerrainCollider::InitializeClass, nullptr, &TerrainCollider::CleanupClass);
}
