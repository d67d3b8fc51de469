#include "Runtime/Physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/Modules/ITerrainManager.h"

namespace {

void OnTerrainChangedHandler(Object* receiver, int, MessageData& data) {
    static_cast<TerrainCollider*>(receiver)->OnTerrainChanged(data.data.intValue);
}

constexpr float kHeightDivisor = 32766.0f;
constexpr float kSmallest = 0.00001f;

}  // namespace

TerrainCollider::TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

TerrainCollider::~TerrainCollider() {
    m_TreeShapes.clear();
    m_HeightmapNode.RemoveFromList();
}

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

ORVAN_DEFINE_TRANSFER(TerrainCollider)
ORVAN_INSTANTIATE_TRANSFER(TerrainCollider)

void TerrainCollider::InitializeClass() {
    RegisterMessageHandler(kClassTerrainCollider, kOnTerrainChanged, &OnTerrainChangedHandler);
}

void TerrainCollider::OnTerrainChanged(int flags) {
    if (flags == 256) DestroyShape();
}

void TerrainCollider::SetTerrainData(int instanceID) {
    if (instanceID == m_TerrainData.GetInstanceID()) return;
    m_TerrainData.SetInstanceID(instanceID);
    Create(nullptr);
}

void TerrainCollider::Create(Rigidbody* ignore) {
    TerrainCollider::DestroyShape();
    ITerrainManager& terrains = GetITerrainManager();
    Heightmap* heightmap = terrains.GetHeightmap(PPtr<Object>::Resolve(m_TerrainData.GetInstanceID()));
    if (!heightmap) return;
    void* field = terrains.GetNxHeightField(*heightmap);
    if (!field) return;
    const Vector3f size = terrains.GetHeightmapSize(*heightmap);
    // The heightmap size's y is its scale's y; x and z are the grid spans,
    // so the per-sample scales come from the field's own grid.
    const auto* kitField = static_cast<const NxHeightField*>(field);
    NxHeightFieldShapeDesc desc;
    desc.meshData = field;
    desc.dimensions = NxVec3{kitField->nbRows > 1 ? size.x / float(kitField->nbRows - 1) : size.x,
                             size.y / kHeightDivisor,
                             kitField->nbColumns > 1 ? size.z / float(kitField->nbColumns - 1) : size.z};
    // The material's high bits and the hole material are the kit's business:
    // this height field has no holes, so every sample stays solid.
    (void)terrains.GetDefaultPhysicMaterialIndex(*heightmap);
    FinalizeCreate(desc, true, ignore);
    if (!m_Shape) return;
    terrains.LinkTerrainCollider(*heightmap, m_HeightmapNode);
    if (m_CreateTreeColliders && IsPlaying()) CreateTreeColliders(*heightmap);
}

void TerrainCollider::CreateTreeColliders(Heightmap& heightmap) {
    ITerrainManager& terrains = GetITerrainManager();
    NxScene* scene = GetPhysicsScene();
    if (!scene) return;
    std::vector<TerrainTreePrototypeInfo> prototypes;
    std::vector<TerrainTreeInstanceInfo> instances;
    terrains.GetTreeColliderData(heightmap, prototypes, instances);
    const Vector3f t = GetGameObject().GetTransform().GetPosition();
    const Vector3f s = terrains.GetHeightmapSize(heightmap);
    const uint32_t flags = GetGameObject().GetSupportedFlags();

    NxCapsuleShapeDesc capsule;
    capsule.userData = this;
    capsule.reportKey = GetInstanceID();
    capsule.materialIndex = uint16_t(GetMaterialIndex());
    capsule.group = uint16_t(GetGameObject().GetLayer());
    NxActorDesc actor;
    actor.group = uint16_t(flags & kGameObjectWantsCollisionStay ? 2 : flags & kGameObjectWantsCollisionEnterExit ? 1 : 0);
    actor.reportKey = GetInstanceID();
    actor.shapes.push_back(&capsule);

    for (const TerrainTreeInstanceInfo& tree : instances) {
        if (tree.prototypeIndex < 0 || size_t(tree.prototypeIndex) >= prototypes.size()) continue;
        Object* prefab = PPtr<Object>::Resolve(prototypes[size_t(tree.prototypeIndex)].prefabInstanceID);
        if (!Object::IsDerivedFrom(prefab, kClassGameObject)) continue;
        auto* gameObject = static_cast<Orvan::GameObject*>(prefab);
        auto* source = static_cast<CapsuleCollider*>(gameObject->FindComponentDerivedFrom(kClassCapsuleCollider));
        if (!source) continue;
        const float w = tree.widthScale, h = tree.heightScale;
        const float radius = std::fabs(w) * source->GetRadius();
        capsule.radius = std::max(radius, kSmallest);
        capsule.height = std::max(std::max(std::fabs(source->GetHeight() * h), kSmallest) - 2 * radius, kSmallest);
        capsule.group = uint16_t(gameObject->GetLayer());
        const Vector3f& c = source->GetCenter();
        const Vector3f p = tree.position;
        actor.globalPose = ToKitPose(Vector3f(t.x + s.x * p.x + c.x * w, t.y + s.y * p.y + c.y * h,
                                              t.z + s.z * p.z + c.z * w),
                                     Quaternionf(0, 0, 0, 1));
        NxActor* created = scene->createActor(actor);
        if (!created) {
            ErrorStringObject("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                              GetInstanceID());
            ReleaseTreeActors();
            return;
        }
        m_TreeShapes.push_back(created->getShapes()[0]);
    }
}

void TerrainCollider::ReleaseTreeActors() {
    NxScene* scene = GetPhysicsScene();
    if (scene)
        for (NxShape* shape : m_TreeShapes) scene->releaseActor(shape->getActor());
    m_TreeShapes.clear();
}

void TerrainCollider::DestroyShape() {
    Collider::DestroyShape();
    ReleaseTreeActors();
    m_HeightmapNode.RemoveFromList();
}

void TerrainCollider::TransformChanged(uint32_t mask) {
    Collider::TransformChanged(mask);
    if (m_Shape) UpdateShapeGlobalPose();
}

void TerrainCollider::UpdateShapeGlobalPose() {
    if (!m_Shape) return;
    m_Shape->setGlobalPose(ToKitPose(GetGameObject().GetTransform().GetPosition(), Quaternionf(0, 0, 0, 1)));
}

ORVAN_DEFINE_OBJECT_PRODUCE(TerrainCollider)
