#pragma once
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"

class Camera;

// A camera's own sky: while enabled and holding a material, a camera on the
// same game object that clears with the skybox draws this material instead
// of the render settings' one.
class Skybox : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Skybox, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Skybox(MemoryLabel label, ObjectCreationMode mode);
    ~Skybox() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Null when the reference names no live material.
    Material* GetMaterial() const;
    PPtr<Material> GetMaterialPPtr() const { return m_CustomSkybox; }
    void SetMaterial(PPtr<Material> material) { m_CustomSkybox = material; }

private:
    PPtr<Material> m_CustomSkybox;
};

// The sky the camera draws: its game object's enabled Skybox when that has a
// material, else the render settings' skybox material; null for none.
Material* FindSkyboxMaterial(const Camera& camera);

// The sky cube around the camera, past everything else. A material whose
// active subshader has exactly six passes draws one face per pass; any other
// draws the whole cube, texture coordinates equal to positions, once per
// pass. The device's world, view and projection come back as they were.
void DrawSkybox(Material* material, const Camera& camera);
