#include "Runtime/Physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace {
std::vector<PhysicMaterial*>& LiveMaterials() {
    static std::vector<PhysicMaterial*> list;
    return list;
}
}  // namespace

const std::vector<PhysicMaterial*>& GetLivePhysicMaterials() { return LiveMaterials(); }

PhysicMaterial::PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {
    LiveMaterials().push_back(this);
}

PhysicMaterial::~PhysicMaterial() {
    ReleaseKitMaterial();
    auto& list = LiveMaterials();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(dynamicFriction, "dynamicFriction", kMetaFlagPlainField);
    transfer.Transfer(staticFriction, "staticFriction", kMetaFlagPlainField);
    transfer.Transfer(bounciness, "bounciness", kMetaFlagPlainField);
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}

ORVAN_DEFINE_TRANSFER(PhysicMaterial)
ORVAN_INSTANTIATE_TRANSFER(PhysicMaterial)

void PhysicMaterial::InitializeClass() { RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness"); }

void PhysicMaterial::Reset() {
    Super::Reset();
    dynamicFriction = staticFriction = 0.4f;
    bounciness = 0;
    frictionCombine = bounceCombine = 0;
    frictionDirection2 = Vector3f(0, 0, 0);
    dynamicFriction2 = staticFriction2 = 0;
}

NxMaterialDesc PhysicMaterial::MakeDesc() const {
    NxMaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.dirOfAnisotropy = NxVec3{1, 0, 0};
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    return desc;
}

void PhysicMaterial::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    const NxMaterialDesc desc = MakeDesc();
    if (m_Material) {
        m_Material->loadFromDesc(desc);
    } else if (NxScene* scene = GetPhysicsScene()) {
        m_Material = scene->createMaterial(desc);
        if (m_Material) m_MaterialIndex = m_Material->getMaterialIndex();
    }
    if (!m_Material) return;
    UpdateAnisotropy();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager && manager->GetDefaultMaterial() == this) CopyToSceneDefault();
}

void PhysicMaterial::UpdateAnisotropy() {
    const float length = Magnitude(frictionDirection2);
    if (length < 0.1f) {
        m_Material->setDirOfAnisotropy(NxVec3{0, 0, 0});
        m_Material->setFlags(m_Material->getFlags() & ~uint32_t(NX_MF_ANISOTROPIC));
    } else {
        const Vector3f d = frictionDirection2 / length;
        m_Material->setDirOfAnisotropy(NxVec3{d.x, d.y, d.z});
        m_Material->setFlags(m_Material->getFlags() | NX_MF_ANISOTROPIC);
    }
}

void PhysicMaterial::ReleaseKitMaterial() {
    if (!m_Material) return;
    if (NxScene* scene = GetPhysicsScene()) scene->releaseMaterial(*m_Material);
    m_Material = nullptr;
}

void PhysicMaterial::CopyToSceneDefault() const {
    NxScene* scene = GetPhysicsScene();
    if (!scene || !m_Material) return;
    NxMaterialDesc desc;
    m_Material->saveToDesc(desc);
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

ORVAN_DEFINE_OBJECT_PRODUCE(PhysicMaterial)
