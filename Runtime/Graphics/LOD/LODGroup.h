#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/LOD/LODRegistry.h"
#include "Runtime/Graphics/Renderer.h"

struct LODRenderer {
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(renderer, "renderer");
    }
};

// One level of detail: used while the group covers more than this fraction
// of the screen height.
struct LOD {
    float screenRelativeHeight = 0.f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

// Levels of detail of a game object's renderers: each level a screen-height
// threshold and the renderers drawn at it. The LOD registry chooses each
// camera's levels; renderers of the other levels are culled. A disabled
// group registers with index 0, whose entry never chooses a level, so all
// its renderers are hidden.
class LODGroup : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(LODGroup, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    LODGroup(MemoryLabel label, ObjectCreationMode mode);
    ~LODGroup() override;

    void OnAfterLoad(int mode) override;
    // Cuts the levels to 8.
    void CheckConsistency() override;
    void Reset() override;
    // Three levels at 0.6, 0.3 and 0.1, without renderers.
    void ResetToDefaults() override;
    void Deactivate(int kind) override;

    static void InitializeClass();
    static void CleanupClass();

    void Register();
    void Unregister();
    void CollectRenderers();
    void ClearRenderers();
    // The manager index and the mask of the levels listing the renderer.
    void GetRendererLODInfo(const Renderer& renderer, int& index, int& mask) const;
    void RemoveRenderer(Renderer* renderer);
    Vector3f WorldCentre() const;
    float WorldSize() const;
    void OnTransformChanged(int changeMask);

    int GetManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int index) { m_ManagerIndex = index; }
    // Also the scene nodes of the registered renderers.
    void SetManagerIndexAndUpdateRenderers(int index);

    // The first levels' heights (at most max); answers how many were written.
    int GetScreenRelativeHeights(float* out, int max) const;
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    std::vector<LOD>& GetLODs() { return m_LODs; }
    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    const DynamicArray<Renderer*>& GetRegisteredRenderers() const { return m_Renderers; }

private:
    const char* GameObjectName() const;

    Vector3f m_LocalReferencePoint{0.f, 0.f, 0.f};
    float m_Size = 1.f;
    float m_ScreenRelativeTransitionHeight = 0.f;
    std::vector<LOD> m_LODs;
    bool m_Enabled = true;
    int m_ManagerIndex = -1;
    DynamicArray<Renderer*> m_Renderers{kMemRenderer};
};

// Start-up and shut-down of the LOD registry.
void InitializeLODGroupManager();
void CleanupLODGroupManager();
