#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/UI/CanvasBatches.h"
#include "Runtime/UI/CanvasRenderList.h"

class Camera;
class Material;

namespace UI {

class RectTransform;

enum CanvasRenderMode : int { kRenderModeOverlay = 0, kRenderModeCamera = 1, kRenderModeWorld = 2 };

// The root of a UI tree: decides where its elements are shown, drives its
// rect transform to cover the screen or the camera view, and owns the render
// list and batches its elements draw through. Nested canvases join their
// parent's drawing unless they override sorting.
class Canvas : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Canvas, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Canvas(MemoryLabel label, ObjectCreationMode mode);
    ~Canvas() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The root's mode; a camera-mode root without a camera counts as overlay.
    int GetRenderMode();
    int GetOwnRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    bool GetPixelPerfect();
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    Canvas* GetRootCanvas();
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    int16_t GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }

    // Both live on the root; the setters refuse NaN and infinite values and
    // raise values below 0.0001.
    float GetScaleFactor();
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit();
    void SetReferencePixelsPerUnit(float value);

    float GetCanvasAlpha();
    // Sync, apply changes, rebuild batches when dirty; true when a submesh exists.
    bool PrepareBatches();
    void SyncRenderList();
    void AssignAbsoluteDepths();
    AABB GetBounds();

    static void UpdateCanvasRectTransform(Canvas& canvas, bool placeInFrontOfCamera);
    uint32_t PlaceInFrontOfCamera();
    void UpdateParentCanvas();
    void OnTransformChanged(int mask);
    void UpdateCanvasMatrix();
    void MarkRenderersForPixelCheck();

    void DrawOverlay();
    void SetupOverlayMatrices();
    void DrawBatchSubmesh(CanvasBatch& batch, int subMesh);
    void QueueForCamera(Camera* camera, uint16_t& counter);

    CanvasRenderList& GetRenderList() { return m_RenderList; }
    CanvasBatchMap& GetBatches() { return m_Batches; }
    std::vector<Canvas*>& GetNestedCanvases() { return m_NestedCanvases; }
    float GetPlaceholderIndex() const { return m_PlaceholderIndex; }
    void SetPlaceholderIndex(float index) { m_PlaceholderIndex = index; }
    RectTransform* GetRectTransform() const;

    // Made on first use and kept for the run.
    static Material* GetDefaultCanvasMaterial();
    static Material* GetDefaultCanvasTextMaterial();

    static void InitializeClass();
    static void CleanupClass();

private:
    void QueueBatchSubmesh(CanvasBatch& batch, const Matrix4x4f& matrix, int subMesh, int layer, Camera* camera,
                           uint16_t counter);
    void MarkBoundsDirtyUpwards();

    int32_t m_RenderMode = kRenderModeWorld;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance = 100.f;
    bool m_PixelPerfect = false;
    bool m_ReceivesEvents = true;
    bool m_OverrideSorting = false;
    bool m_OverridePixelPerfect = false;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;

    Matrix4x4f m_OverlayProjection;
    CanvasRenderList m_RenderList;
    CanvasBatchMap m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_PlaceholderIndex = 0.f;
    float m_ScaleFactor = 1.f;
    float m_ReferencePixelsPerUnit = 100.f;
    Vector3f m_BoundsMin{CanvasRenderRecord::kInfinity, CanvasRenderRecord::kInfinity, CanvasRenderRecord::kInfinity};
    Vector3f m_BoundsMax{-CanvasRenderRecord::kInfinity, -CanvasRenderRecord::kInfinity,
                         -CanvasRenderRecord::kInfinity};
    bool m_BoundsDirty = true;
    int16_t m_CachedSortingLayerValue = 0;
    std::vector<Canvas*> m_NestedCanvases;
};

}  // namespace UI
