#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Physics/PhysicsKitCloth.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class Mesh;

namespace Orvan {

// The base of the cloth components (class 183, abstract): the shared
// parameters, the mesh set-up (simulation arrays the kit writes its results
// into, and the render arrays the cloth renderer draws), cooking, pausing,
// the fixed-step accelerations and the render-side sync after tearing.
// Main thread only; the kit fills the receive buffers while it fetches a step.
class Cloth : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Cloth, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Cloth(MemoryLabel label, ObjectCreationMode mode);
    ~Cloth() override;

    static void InitializeClass();
    static void CleanupClass();

    // The cloth operations the concrete classes refine.
    virtual void SyncMeshData();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    virtual void Create() = 0;
    virtual void Cleanup();

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void Deactivate(int kind) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetThickness(float value);
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetUseGravity(bool value);
    void SetSelfCollision(bool value);
    float GetThickness() const { return m_Thickness; }
    float GetBendingStiffness() const { return m_BendingStiffness; }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    float GetDamping() const { return m_Damping; }
    bool GetUseGravity() const { return m_UseGravity; }
    bool GetSelfCollision() const { return m_SelfCollision; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }

    // One pause request more (true) or less (false); the renderer's visibility uses it.
    void ChangePauseCount(bool pause);
    int GetPauseCount() const { return m_PauseCount; }
    bool GetPausedByEngine() const { return m_PausedByEngine; }
    bool GetWakeNeeded() const { return m_WakeNeeded; }

    NxCloth* GetKitCloth() const { return m_Cloth; }
    // The kit is releasing the cloth's scene: the cloth goes with it.
    void ForgetKitCloth();
    NxScene* GetKitScene() const { return m_ClothScene; }
    PPtr<Mesh> GetMeshPPtr() const { return m_Mesh; }
    void SetMeshPPtr(PPtr<Mesh> mesh) { m_Mesh = mesh; }

    // The counts and arrays the renderer and tests read.
    uint32_t GetSimulationVertexCount() const { return m_NumVertices; }
    uint32_t GetReportedVertexCount() const { return m_NumVerticesFromKit; }
    void SetReportedVertexCount(uint32_t count) { m_NumVerticesFromKit = count; }
    uint32_t GetRenderVertexCount() const { return m_NumVerticesForRendering; }
    uint32_t GetSimulationIndexCount() const { return m_NumIndices; }
    uint32_t GetReportedIndexCount() const { return m_NumIndicesFromKit; }
    uint32_t GetRenderIndexCount() const { return m_NumIndicesForRendering; }
    const std::vector<Vector3f>& GetRenderPositions() const { return *m_RenderPositionsRef; }
    const std::vector<Vector3f>& GetRenderNormals() const { return *m_RenderNormalsRef; }
    const std::vector<uint16_t>& GetRenderIndices() const { return *m_RenderIndicesRef; }
    bool RenderArraysAreSimulationArrays() const { return m_RenderPositionsRef == &m_Vertices; }
    std::vector<Vector3f>& GetSimulationPositions() { return m_Vertices; }
    std::vector<Vector3f>& GetSimulationNormals() { return m_Normals; }
    std::vector<uint16_t>& GetSimulationIndices() { return m_Indices; }
    std::vector<uint16_t>& GetParentIndices() { return m_ParentIndices; }
    const std::vector<uint16_t>& GetWeldMap() const { return m_WeldMap; }
    std::vector<Vector2f>& GetUV0() { return m_UV; }
    std::vector<Vector2f>& GetUV1() { return m_UV1; }
    std::vector<ColorRGBA32>& GetColors() { return m_Colors; }
    std::vector<Vector4f>& GetTangents() { return m_Tangents; }

    // Restarts the shared random sequence (after every level load); one draw.
    static void ResetClothRandom();
    static uint32_t DrawClothRandom();
    // The next random acceleration for a per-axis bound (three draws).
    static Vector3f RandomAcceleration(const Vector3f& bound);

    bool SetupMeshData(bool transformToWorld, bool skinned, int bufferMultiplier);
    void SetupClothDesc(NxClothDesc& desc, bool tearable);
    NxClothMesh* CookClothMesh(bool tearable);

protected:
    // Flips one flag bit of the live kit cloth.
    void SetKitFlag(uint32_t flag, bool on);

    float m_BendingStiffness = 0;
    float m_StretchingStiffness = 1;
    float m_Damping = 0;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration{0, 0, 0};
    Vector3f m_RandomAcceleration{0, 0, 0};
    PPtr<Mesh> m_Mesh;

    NxCloth* m_Cloth = nullptr;
    NxScene* m_ClothScene = nullptr;
    int m_PauseCount = 0;
    bool m_DisabledRequest = false;  // the pause request held while disabled
    bool m_PausedByEngine = false;
    bool m_WakeNeeded = false;

    uint32_t m_NumVertices = 0;
    uint32_t m_NumVerticesFromKit = 0;
    uint32_t m_NumVerticesForRendering = 0;
    uint32_t m_NumIndices = 0;
    uint32_t m_NumIndicesFromKit = 0;
    uint32_t m_NumIndicesForRendering = 0;
    uint32_t m_NumParentIndicesFromKit = 0;
    uint32_t m_SetupVertexCount = 0;  // N and the weld map's size at the set-up
    uint32_t m_SetupWeldCount = 0;

    std::vector<Vector3f> m_Vertices, m_Normals;
    std::vector<uint16_t> m_Indices, m_ParentIndices, m_WeldMap;
    std::vector<Vector3f> m_RenderVertices, m_RenderNormals;
    std::vector<uint16_t> m_RenderIndices;
    std::vector<Vector3f>* m_RenderPositionsRef = &m_Vertices;
    std::vector<Vector3f>* m_RenderNormalsRef = &m_Normals;
    std::vector<uint16_t>* m_RenderIndicesRef = &m_Indices;
    std::vector<Vector2f> m_UV, m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<Vector4f> m_Tangents;
};

}  // namespace Orvan

// The cloth scenes of the skinned cloths, each stepped by one job a frame:
// the one a new cloth joins (empty slots filled on demand), the frame's
// step, and the release of them all.
NxScene* GetClothScene();
void StepClothScenes();
void ReleaseClothScenes();
const std::vector<NxScene*>& GetClothSceneSlots();
