#pragma once
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/NamedObject.h"

// Friction and bounce of collider shapes (class 134): owns one kit material
// of the main scene, which colliders name by its index.
class PhysicMaterial : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    void Reset() override;
    // Creates or refreshes the kit material.
    void OnAfterLoad(int mode) override;
    static void InitializeClass();
    static void CleanupClass() {}

    int GetMaterialIndex() const { return m_MaterialIndex; }
    NxMaterial* GetKitMaterial() const { return m_Material; }
    // The level-load reset hands the kit material over.
    void SetKitMaterial(NxMaterial* material, int index) { m_Material = material, m_MaterialIndex = index; }
    void ReleaseKitMaterial();
    void CopyToSceneDefault() const;
    NxMaterialDesc MakeDesc() const;

    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0;
    int frictionCombine = 0;
    int bounceCombine = 0;
    Vector3f frictionDirection2{0, 0, 0};
    float dynamicFriction2 = 0;
    float staticFriction2 = 0;

private:
    void UpdateAnisotropy();

    int m_MaterialIndex = -1;
    NxMaterial* m_Material = nullptr;
};

// Every PhysicMaterial alive, in creation order.
const std::vector<PhysicMaterial*>& GetLivePhysicMaterials();
