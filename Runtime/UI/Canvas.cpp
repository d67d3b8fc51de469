#include "Runtime/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace UI {

namespace {

constexpr int kHideFlagsDontSave = 13;
constexpr int kMetaFlagReference = 2048;
constexpr int kMetaFlagSorting = 1;
constexpr float kMinimumScale = 0.0001f;

void OnCanvasTransformChanged(Object* receiver, int, MessageData& data) {
    static_cast<Canvas*>(receiver)->OnTransformChanged(data.data.intValue);
}

void OnCanvasHierarchyChanged(Object* receiver, int, MessageData&) {
    auto* canvas = static_cast<Canvas*>(receiver);
    if (canvas->IsAddedToManager()) canvas->UpdateParentCanvas();
}

void BroadcastToHierarchy(Orvan::Component& component, const MessageIdentifier& message) {
    if (Orvan::GameObject* gameObject = component.GetGameObjectPtr()) {
        MessageData data;
        gameObject->GetTransform().BroadcastMessage(message, data);
    }
}

int16_t SortingLayerValue(uint32_t id) {
    TagManager* tags = GetTagManagerPtr();
    return tags ? int16_t(tags->GetSortingLayerValueFromUniqueID(id)) : int16_t(0);
}

constexpr const char* kDefaultShaderName = "UI/Default";
constexpr const char* kDefaultTextShaderName = "UI/Default Font";

Shader* FindCanvasShader(const char* shaderName) {
    ScriptMapper* mapper = GetScriptMapper();
    return mapper ? mapper->FindShader(EngineString(shaderName)) : nullptr;
}

Material* MakeDefaultMaterial(const char* shaderName, const char* name) {
    Shader* shader = FindCanvasShader(shaderName);
    Material* material = Material::CreateMaterial(shader, kHideFlagsDontSave);
    if (material) material->SetName(name);
    return material;
}

void EraseCanvas(std::vector<Canvas*>& list, Canvas* canvas) {
    auto it = std::find(list.begin(), list.end(), canvas);
    if (it != list.end()) list.erase(it);
}

}  // namespace

Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) { m_OverlayProjection.SetIdentity(); }

Canvas::~Canvas() = default;

template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kMetaFlagReference);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaFlagSorting);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaFlagSorting);
}

ORVAN_DEFINE_TRANSFER(Canvas)

RectTransform* Canvas::GetRectTransform() const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    return IsRectTransform(transform) ? static_cast<RectTransform*>(transform) : nullptr;
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas) canvas = canvas->m_ParentCanvas;
    return canvas;
}

Camera* Canvas::GetCamera() const { return m_Camera; }
void Canvas::SetCamera(Camera* camera) { m_Camera = camera; }

int Canvas::GetRenderMode() {
    Canvas* root = GetRootCanvas();
    if (root->m_RenderMode == kRenderModeCamera && !static_cast<Camera*>(root->m_Camera)) return kRenderModeOverlay;
    return root->m_RenderMode;
}

bool Canvas::GetPixelPerfect() {
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas && !canvas->m_OverridePixelPerfect) canvas = canvas->m_ParentCanvas;
    return canvas->m_PixelPerfect;
}

float Canvas::GetScaleFactor() { return GetRootCanvas()->m_ScaleFactor; }
float Canvas::GetReferencePixelsPerUnit() { return GetRootCanvas()->m_ReferencePixelsPerUnit; }

void Canvas::SetScaleFactor(float value) {
    Canvas* root = GetRootCanvas();
    if (!std::isfinite(value)) return;
    value = std::max(value, kMinimumScale);
    if (value == root->m_ScaleFactor) return;
    root->m_ScaleFactor = value;
    UpdateCanvasRectTransform(*root, true);
    BroadcastToHierarchy(*root, kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    Canvas* root = GetRootCanvas();
    if (!std::isfinite(value)) return;
    value = std::max(value, kMinimumScale);
    if (value == root->m_ReferencePixelsPerUnit) return;
    root->m_ReferencePixelsPerUnit = value;
    BroadcastToHierarchy(*root, kOnRectTransformDimensionsChange);
}

float Canvas::GetCanvasAlpha() {
    Transform* own = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (m_ParentCanvas) {
        Transform* stop = m_ParentCanvas->GetGameObject().QueryTransform();
        return GetGroupAlpha(own, stop, m_ParentCanvas->GetCanvasAlpha());
    }
    return GetGroupAlpha(own, nullptr, 1.f);
}

void Canvas::MarkBoundsDirtyUpwards() {
    for (Canvas* c = this; c; c = c->m_ParentCanvas) c->m_BoundsDirty = true;
}

bool Canvas::PrepareBatches() {
    const float alpha = GetCanvasAlpha();
    SyncRenderList();
    if (CanvasManager* manager = GetCanvasManager()) manager->ApplyRendererChanges(this);
    if (m_RenderList.batchesDirty) {
        std::vector<CanvasRenderRecord>& records = m_RenderList.GetRecords();
        BuildCanvasBatches(records.data(), alpha > 0.f ? int(records.size()) : 0, alpha, m_Batches);
        m_RenderList.batchesDirty = false;
        MarkBoundsDirtyUpwards();
    }
    return CountBatchSubmeshes(m_Batches) > 0;
}

namespace {

void CollectRenderers(Transform& transform, std::vector<CanvasRenderer*>& out) {
    if (Orvan::GameObject* gameObject = transform.GetGameObjectPtr()) {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAtIndex(i) == kClassCanvasRenderer)
                if (auto* r = static_cast<CanvasRenderer*>(gameObject->GetComponentAtIndex(i))) out.push_back(r);
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i)) CollectRenderers(*child, out);
}

bool IsProperAncestor(Transform* ancestor, Transform* transform) {
    for (Transform* t = transform ? transform->GetParent() : nullptr; t; t = t->GetParent())
        if (t == ancestor) return true;
    return false;
}

bool CompareNestedCanvases(Canvas* a, Canvas* b) {
    if (a->GetRenderMode() != kRenderModeOverlay &&
        a->GetCachedSortingLayerValue() != b->GetCachedSortingLayerValue())
        return a->GetCachedSortingLayerValue() < b->GetCachedSortingLayerValue();
    if (a->GetSortingOrder() != b->GetSortingOrder()) return a->GetSortingOrder() < b->GetSortingOrder();
    if (a->GetPlaceholderIndex() == -1.f) return false;
    return a->GetPlaceholderIndex() < b->GetPlaceholderIndex() || b->GetPlaceholderIndex() == -1.f;
}

}  // namespace

void Canvas::SyncRenderList() {
    if (!m_RenderList.hierarchyDirty) return;
    std::vector<CanvasRenderer*> renderers;
    CollectRenderers(GetGameObject().GetTransform(), renderers);
    m_RenderList.Empty();
    for (Canvas* nested : m_NestedCanvases) nested->m_PlaceholderIndex = -1.f;
    std::vector<CanvasRenderer*> masks;
    int placeholders = 0;
    const Matrix4x4f& listMatrix = m_RenderList.matrix;
    for (CanvasRenderer* r : renderers) {
        Transform* rt = r->GetGameObject().QueryTransform();
        while (!masks.empty()) {
            CanvasRenderer* m = masks.back();
            if (m == r || IsProperAncestor(m->GetGameObject().QueryTransform(), rt)) break;
            m->AttachToCanvas(this, 2);
            masks.pop_back();
        }
        if (r->GetIsMask()) masks.push_back(r);
        Canvas* found = r->AttachToCanvas(this, r->GetIsMask() ? 1 : 0);
        if (found && found != this) {
            Canvas* n = found;
            while (n->m_ParentCanvas && n->m_ParentCanvas != this) n = n->m_ParentCanvas;
            if (n->m_PlaceholderIndex == -1.f) {
                CanvasRenderRecord& record = m_RenderList.AppendRecord();
                record = CanvasRenderRecord{};
                Transform& nt = n->GetGameObject().GetTransform();
                record.matrix = listMatrix * nt.GetLocalToWorldMatrix();
                Rectf rect;
                if (RectTransform* nr = n->GetRectTransform()) rect = nr->GetRect();
                record.boundsMin = Vector3f(std::min(rect.x, rect.x + rect.width), std::min(rect.y, rect.y + rect.height), 0);
                record.boundsMax = Vector3f(std::max(rect.x, rect.x + rect.width), std::max(rect.y, rect.y + rect.height), 0);
                AABB box;
                box.center = (record.boundsMin + record.boundsMax) * 0.5f;
                box.extent = (record.boundsMax - record.boundsMin) * 0.5f;
                AABB out;
                TransformAABBByCorners(box, record.matrix, out);
                const float x = out.center.x - out.extent.x, y = out.center.y - out.extent.y;
                record.canvasRect = Rectf(x, y, out.center.x + out.extent.x - x, out.center.y + out.extent.y - y);
                record.nestedCanvas = true;
                n->m_PlaceholderIndex = float(placeholders++);
            }
        }
    }
    while (!masks.empty()) {
        masks.back()->AttachToCanvas(this, 2);
        masks.pop_back();
    }
    std::sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &CompareNestedCanvases);
    AssignAbsoluteDepths();
    m_RenderList.batchesDirty = true;
    m_RenderList.hierarchyDirty = false;
}

namespace {

void NumberCanvas(Canvas& canvas, int& counter) {
    std::vector<CanvasRenderHandle*>& handles = canvas.GetRenderList().GetHandles();
    std::vector<Canvas*>& nested = canvas.GetNestedCanvases();
    size_t nextNested = 0;
    int expected = 0;
    for (size_t i = 0; i < handles.size();) {
        CanvasRenderHandle* handle = handles[i];
        if (!handle) {
            ++expected;
            ++i;
            continue;
        }
        if (handle->recordIndex > expected && nextNested < nested.size()) {
            NumberCanvas(*nested[nextNested++], counter);
            ++expected;
            continue;
        }
        handle->absoluteDepth = counter++;
        ++expected;
        ++i;
    }
    while (nextNested < nested.size()) NumberCanvas(*nested[nextNested++], counter);
}

}  // namespace

void Canvas::AssignAbsoluteDepths() {
    Canvas* root = this;
    while (root->m_ParentCanvas && !root->m_OverrideSorting) root = root->m_ParentCanvas;
    int counter = 0;
    NumberCanvas(*root, counter);
}

AABB Canvas::GetBounds() {
    if (m_BoundsDirty) {
        const float inf = CanvasRenderRecord::kInfinity;
        m_BoundsMin = Vector3f(inf, inf, inf);
        m_BoundsMax = Vector3f(-inf, -inf, -inf);
        auto grow = [this](const Vector3f& lo, const Vector3f& hi) {
            m_BoundsMin = Vector3f(std::min(m_BoundsMin.x, lo.x), std::min(m_BoundsMin.y, lo.y), std::min(m_BoundsMin.z, lo.z));
            m_BoundsMax = Vector3f(std::max(m_BoundsMax.x, hi.x), std::max(m_BoundsMax.y, hi.y), std::max(m_BoundsMax.z, hi.z));
        };
        for (auto& [index, batch] : m_Batches) {
            if (!batch.mesh) {
                grow(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
                continue;
            }
            const AABB& b = batch.mesh->GetBounds();
            grow(b.center - b.extent, b.center + b.extent);
        }
        for (Canvas* nested : m_NestedCanvases) {
            const AABB b = nested->GetBounds();
            grow(b.center - b.extent, b.center + b.extent);
        }
        m_BoundsDirty = false;
    }
    AABB out;
    out.center = (m_BoundsMin + m_BoundsMax) * 0.5f;
    out.extent = (m_BoundsMax - m_BoundsMin) * 0.5f;
    return out;
}

void Canvas::UpdateCanvasRectTransform(Canvas& canvas, bool placeInFrontOfCamera) {
    RectTransform* rect = canvas.GetRectTransform();
    if (rect && canvas.m_RenderMode != kRenderModeWorld && !canvas.m_ParentCanvas) {
        rect->SetAnchorMin(Vector2f(0, 0));
        rect->SetAnchorMax(Vector2f(0, 0));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        const int mode = canvas.GetRenderMode();
        float w = 0.f, h = 0.f, scale = canvas.m_ScaleFactor;
        uint32_t mask = 0;
        if (mode == kRenderModeCamera) {
            Camera* camera = canvas.m_Camera;
            const Rectf viewport = camera->GetPixelViewportRect();
            w = viewport.width;
            h = viewport.height;
            float unit = 1.f;
            if (h != 0.f && !std::isnan(h)) {
                const double height = camera->GetOrthographic()
                                          ? 2.0 * double(camera->GetOrthographicSize())
                                          : 2.0 * double(canvas.m_PlaneDistance) *
                                                std::tan(double(camera->GetFov()) * 0.5 / 360.0 * 2.0 * M_PI);
                unit = float(height / double(h));
            }
            scale = unit * canvas.m_ScaleFactor;
        } else {
            w = float(GetScreenManager().GetWidth());
            h = float(GetScreenManager().GetHeight());
        }
        rect->SetSizeDelta(Vector2f(w / canvas.m_ScaleFactor, h / canvas.m_ScaleFactor));
        const Vector3f& s = rect->GetLocalScale();
        if (s.x != scale || s.y != scale || s.z != scale) {
            rect->SetLocalScaleWithoutNotification(Vector3f(scale, scale, scale));
            rect->RecalculateTransformType();
            mask |= TransformChangeScale;
        }
        if (mode == kRenderModeOverlay) {
            rect->SetAnchoredPosition(Vector2f(w * 0.5f, h * 0.5f));
            const Quaternionf q = rect->GetRotation();
            if (!(q.x == 0.f && q.y == 0.f && q.z == 0.f && q.w == 1.f)) {
                rect->SetRotationWithoutNotification(Quaternionf::Identity());
                mask |= TransformChangeRotation;
            }
        } else if (mode == kRenderModeCamera && placeInFrontOfCamera) {
            mask |= canvas.PlaceInFrontOfCamera();
        }
        if (mask) rect->SendTransformChanged(mask);
    }
    for (Canvas* nested : canvas.m_NestedCanvases) UpdateCanvasRectTransform(*nested, true);
}

uint32_t Canvas::PlaceInFrontOfCamera() {
    if (GetRenderMode() != kRenderModeCamera || m_ParentCanvas) return 0;
    Camera* camera = m_Camera;
    Transform& own = GetGameObject().GetTransform();
    Transform& cameraTransform = camera->GetGameObject().GetTransform();
    if (cameraTransform.IsChildOf(&own)) return 0;
    Vector3f p;
    Quaternionf q;
    cameraTransform.GetPositionAndRotation(p, q);
    const Vector3f forward(2.f * (q.x * q.z + q.y * q.w), 2.f * (q.y * q.z - q.x * q.w),
                           1.f - 2.f * (q.x * q.x + q.y * q.y));
    const Vector3f target = p + forward * m_PlaneDistance;
    uint32_t mask = 0;
    if (!(own.GetPosition() == target)) {
        own.SetPositionWithoutNotification(target);
        mask |= TransformChangePosition;
    }
    const Quaternionf r = own.GetRotation();
    if (r.x != q.x || r.y != q.y || r.z != q.z || r.w != q.w) {
        own.SetRotationWithoutNotification(q);
        mask |= TransformChangeRotation;
    }
    return mask;
}

void Canvas::UpdateParentCanvas() {
    Canvas* parent = nullptr;
    Transform* search = GetGameObject().GetTransform().GetParent();
    while (search) {
        auto* found = static_cast<Canvas*>(search->GetGameObject().GetComponentInParents(kClassCanvas));
        if (!found) break;
        if (found->IsAddedToManager()) {
            parent = found;
            break;
        }
        search = found->GetGameObject().GetTransform().GetParent();
    }
    if (parent == m_ParentCanvas) return;
    MarkBoundsDirtyUpwards();
    if (parent) parent->MarkBoundsDirtyUpwards();
    CanvasManager* manager = GetCanvasManager();
    if (!m_ParentCanvas || m_OverrideSorting) {
        if (manager) manager->RemoveCanvas(this);
    } else {
        EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
        m_ParentCanvas->m_RenderList.hierarchyDirty = true;
    }
    if (!parent || m_OverrideSorting) {
        if (manager) manager->AddCanvas(this);
    } else {
        parent->m_NestedCanvases.push_back(this);
        parent->m_RenderList.hierarchyDirty = true;
    }
    m_ParentCanvas = parent;
}

void Canvas::OnTransformChanged(int mask) {
    if (!IsAddedToManager()) return;
    if (mask & TransformChangeParent) UpdateParentCanvas();
    if ((mask & TransformChangeSiblingOrder) && m_ParentCanvas) m_ParentCanvas->m_RenderList.hierarchyDirty = true;
    MarkRenderersForPixelCheck();
    UpdateCanvasMatrix();
}

void Canvas::UpdateCanvasMatrix() {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        m_RenderList.matrix = gameObject->GetTransform().GetWorldToLocalMatrix();
}

namespace {

void MarkPixelCheck(Transform& transform, Canvas& owner) {
    Orvan::GameObject* gameObject = transform.GetGameObjectPtr();
    if (!gameObject) return;
    auto* canvas = static_cast<Canvas*>(gameObject->FindComponentOfExactClass(kClassCanvas));
    if (canvas && canvas != &owner) return;
    if (auto* r = static_cast<CanvasRenderer*>(gameObject->FindComponentOfExactClass(kClassCanvasRenderer)))
        r->SetPixelCheckPending();
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i)) MarkPixelCheck(*child, owner);
}

}  // namespace

void Canvas::MarkRenderersForPixelCheck() { MarkPixelCheck(GetGameObject().GetTransform(), *this); }

void Canvas::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_RenderList.batchesDirty = true;
    m_RenderList.hierarchyDirty = true;
    if (IsActive() && m_RenderMode == kRenderModeOverlay) {
        UpdateCanvasRectTransform(*this, true);
        BroadcastToHierarchy(*this, kOnRectTransformDimensionsChange);
    }
    if (mode & (0x1 | 0x4 | 0x8)) m_CachedSortingLayerValue = SortingLayerValue(m_SortingLayerID);
}

void Canvas::CheckConsistency() {
    Super::CheckConsistency();
    if (m_ScaleFactor < 0.001f) m_ScaleFactor = 0.001f;
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas) {
        std::vector<Canvas*>& siblings = m_ParentCanvas->m_NestedCanvases;
        const bool listed = std::find(siblings.begin(), siblings.end(), this) != siblings.end();
        if (!listed && !m_OverrideSorting) {
            siblings.push_back(this);
            m_ParentCanvas->m_RenderList.hierarchyDirty = true;
            if (manager) manager->RemoveCanvas(this);
        } else if (listed && m_OverrideSorting) {
            EraseCanvas(siblings, this);
            m_ParentCanvas->m_RenderList.hierarchyDirty = true;
            if (manager) manager->AddCanvas(this);
        }
    }
    if (GetRenderMode() == kRenderModeOverlay && manager) manager->SortCanvases();
}

void Canvas::AddToManager() {
    if (CanvasManager* manager = GetCanvasManager()) manager->AddCanvas(this);
    // The default shaders of graphics without a material are loaded (and
    // their programs made) as the canvas comes in with its level, not by
    // the first frame that draws it.
    if (IsGfxDevicePresent()) {
        FindCanvasShader(kDefaultShaderName);
        FindCanvasShader(kDefaultTextShaderName);
    }
    BroadcastToHierarchy(*this, kOnCanvasHierarchyChanged);
    UpdateCanvasMatrix();
    m_RenderList.batchesDirty = true;
    m_RenderList.hierarchyDirty = true;
    if (m_ParentCanvas) {
        m_ParentCanvas->m_RenderList.batchesDirty = true;
        m_ParentCanvas->m_RenderList.hierarchyDirty = true;
    }
}

void Canvas::RemoveFromManager() {
    if (m_ParentCanvas && !m_OverrideSorting) {
        EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
        m_ParentCanvas->m_RenderList.hierarchyDirty = true;
    } else if (CanvasManager* manager = GetCanvasManager()) {
        manager->RemoveCanvas(this);
    }
    BroadcastToHierarchy(*this, kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    ClearCanvasBatches(m_Batches);
    m_RenderList.Reset();
}

// --- Drawing ---

void Canvas::SetupOverlayMatrices() {
    Matrix4x4f ortho;
    ortho.SetOrtho(0.f, float(GetScreenManager().GetWidth()), 0.f, float(GetScreenManager().GetHeight()), -1000.f,
                   1000.f);
    m_OverlayProjection = ortho * GetGameObject().GetTransform().GetLocalToWorldMatrix();
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(m_OverlayProjection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.m_Data);
    device.SetViewMatrix(identity.m_Data);
}

void Canvas::DrawBatchSubmesh(CanvasBatch& batch, int subMesh) {
    Material* material = PPtr<Material>(batch.materials[size_t(subMesh)]);
    if (!material || !batch.mesh || subMesh >= batch.mesh->GetSubMeshCount()) return;
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass) {
        const ChannelAssigns* channels = material->SetPass(pass);
        if (!channels) continue;
        if (MaterialPropertyBlock* block = batch.properties[size_t(subMesh)])
            GetGfxDevice().SetMaterialProperties(*block);
        DrawMeshSubmesh(*channels, *batch.mesh, subMesh);
    }
}

void Canvas::DrawOverlay() {
    const bool any = PrepareBatches();
    if (!any && m_NestedCanvases.empty()) return;
    // Overlays never draw as lines, whatever the colour space: the flag is
    // off during the draw and put back after.
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    if (!any) {
        for (Canvas* nested : m_NestedCanvases) nested->DrawOverlay();
    } else {
        size_t nextNested = 0;
        for (auto& [index, batch] : m_Batches) {
            for (size_t k = 0; k < batch.materials.size(); ++k) {
                if (k < batch.nestedFlags.size() && batch.nestedFlags[k] == 1 && nextNested < m_NestedCanvases.size()) {
                    m_NestedCanvases[nextNested++]->DrawOverlay();
                } else {
                    SetupOverlayMatrices();
                    DrawBatchSubmesh(batch, int(k));
                }
            }
        }
    }
    device.SetWireframe(wireframe);
}

void Canvas::QueueForCamera(Camera* camera, uint16_t& counter) {
    if (camera && !camera->IsAddedToManager()) return;
    const bool any = PrepareBatches();
    if (!any && m_NestedCanvases.empty()) return;
    if (!any) {
        for (Canvas* nested : m_NestedCanvases) nested->QueueForCamera(camera, counter);
        return;
    }
    const int layer = int(GetGameObject().GetLayer());
    const Matrix4x4f matrix = GetGameObject().GetTransform().GetLocalToWorldMatrix();
    size_t nextNested = 0;
    for (auto& [index, batch] : m_Batches) {
        for (size_t k = 0; k < batch.materials.size(); ++k) {
            if (k < batch.nestedFlags.size() && batch.nestedFlags[k] == 1 && nextNested < m_NestedCanvases.size()) {
                m_NestedCanvases[nextNested++]->QueueForCamera(camera, counter);
            } else {
                ++counter;
                QueueBatchSubmesh(batch, matrix, int(k), layer, camera, counter);
            }
        }
    }
}

void Canvas::QueueBatchSubmesh(CanvasBatch& batch, const Matrix4x4f& matrix, int subMesh, int layer, Camera* camera,
                               uint16_t counter) {
    if (!batch.mesh) return;
    const AABB bounds = GetRootCanvas()->GetBounds();
    auto* renderer = MeshIntermediateRendererWithDistanceSortingOrder::Create(
        matrix, batch.mesh, int16_t(counter), bounds, PPtr<Material>(batch.materials[size_t(subMesh)]), layer, false,
        false, subMesh, camera ? &camera->GetIntermediateRenderers() : nullptr,
        batch.properties[size_t(subMesh)]);
    if (!renderer) return;
    Canvas* sorting = this;
    while (sorting->m_ParentCanvas && !sorting->m_OverrideSorting) sorting = sorting->m_ParentCanvas;
    renderer->SetSortingWord(int32_t((uint32_t(uint16_t(sorting->m_SortingOrder)) << 16) |
                                     (uint32_t(SortingLayerValue(sorting->m_SortingLayerID)) & 0xffffu)));
}

Material* Canvas::GetDefaultCanvasMaterial() {
    static PPtr<Material> material;
    if (!static_cast<Material*>(material)) material = MakeDefaultMaterial(kDefaultShaderName, "Default UI Material");
    return material;
}

Material* Canvas::GetDefaultCanvasTextMaterial() {
    static PPtr<Material> material;
    if (!static_cast<Material*>(material))
        material = MakeDefaultMaterial(kDefaultTextShaderName, "Default Text Material");
    return material;
}

void Canvas::InitializeClass() {
    RegisterMessageHandler(kClassCanvas, kOnTransformChanged, &OnCanvasTransformChanged, 0);
    RegisterMessageHandler(kClassCanvas, kOnCanvasHierarchyChanged, &OnCanvasHierarchyChanged, 0);
    CreateCanvasManager();
}

void Canvas::CleanupClass() { DestroyCanvasManager(); }

ORVAN_DEFINE_OBJECT_PRODUCE(Canvas)

}  // namespace UI
