#pragma once
#include "Runtime/Camera/BitField.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"

// What one projector draw uses: the three matrices its shader receives (per
// renderer, times the renderer's world matrix), the frustum's matrix, and the
// material's shader and pass count.
struct ProjectorRenderData {
    Matrix4x4f textureMatrix;
    Matrix4x4f distanceMatrix;
    Matrix4x4f clipMatrix;
    Matrix4x4f projectionView;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = 0;
    int passCount = 0;
};

// Projects its material onto the visible renderers inside its frustum: each
// is drawn once more with the material. Registered with the render manager
// at the material's queue (2000 becomes 2501) while enabled in an active
// game object.
class Projector : public Behaviour, public Renderable {
    ORVAN_DECLARE_OBJECT_CLASS(Projector, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Projector(MemoryLabel label, ObjectCreationMode mode);
    ~Projector() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Matrix4x4f GetProjectionMatrix() const;
    // Null material when the reference resolves to none.
    ProjectorRenderData ComputeMatrices(Material* material) const;
    void RenderRenderable(const CullResults& cullResults) override;

    // The queue the projector registers at for a material (none: 2501).
    static int RenderQueueFor(Material* material);

    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float value) { m_NearClipPlane = value; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float value) { m_FarClipPlane = value; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float value) { m_FieldOfView = value; }
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float value) { m_AspectRatio = value; }
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value) { m_OrthographicSize = value; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }
    PPtr<Material> GetMaterial() const { return m_Material; }
    // Registers again at the new material's queue when registered.
    void SetMaterial(PPtr<Material> material);

private:
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.f;
    float m_FieldOfView = 60.f;
    float m_AspectRatio = 1.f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.f;
    BitField m_IgnoreLayers{0};
    PPtr<Material> m_Material;
};
