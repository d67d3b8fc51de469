#include "Runtime/UI/CanvasRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"

namespace UI {

namespace {

constexpr int kHideFlagsDontSave = 13;

void OnRendererTransformChanged(Object* receiver, int, MessageData& data) {
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(data.data.intValue);
}

void OnRendererGroupChanged(Object* receiver, int, MessageData&) {
    static_cast<CanvasRenderer*>(receiver)->OnCanvasGroupChanged();
}

Canvas* FindCanvasInParents(const Orvan::Component& component) {
    Orvan::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject ? static_cast<Canvas*>(gameObject->GetComponentInParents(kClassCanvas)) : nullptr;
}

Material* ResolveMaterial(int id) {
    Object* object = id ? PPtr<Object>::Resolve(id) : nullptr;
    return object && Object::IsDerivedFrom(object, kClassMaterial) ? static_cast<Material*>(object) : nullptr;
}

}  // namespace

CanvasRenderer::CanvasRenderer(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

CanvasRenderer::~CanvasRenderer() {
    CanvasRenderList::DetachHandle(m_MainHandle);
    CanvasRenderList::DetachHandle(m_PopHandle);
    Clear();
    if (CanvasManager* manager = GetCanvasManager()) manager->ForgetRendererChange(m_Canvas, this);
}

template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(CanvasRenderer)

void CanvasRenderer::MarkCanvasChainHierarchyDirty(Canvas* found) {
    found->GetRenderList().hierarchyDirty = true;
    for (Canvas* parent = found->GetParentCanvas(); parent; parent = parent->GetParentCanvas()) {
        parent->GetRenderList().hierarchyDirty = true;
        if (parent->GetRenderList().GetRecordCount() > 0) break;
    }
}

void CanvasRenderer::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive() || m_MainHandle.IsAttached() || (mode & 1)) return;
    m_Canvas = FindCanvasInParents(*this);
    if (m_Canvas) MarkCanvasChainHierarchyDirty(m_Canvas);
}

void CanvasRenderer::CheckConsistency() {
    Super::CheckConsistency();
    if (m_MainHandle.IsAttached()) m_MainHandle.list->hierarchyDirty = true;
}

void CanvasRenderer::RecordChange() {
    if (CanvasManager* manager = GetCanvasManager()) manager->RecordRendererChange(m_Canvas, this);
}

void CanvasRenderer::SetVertices(const UIVertex* vertices, int count) {
    if (count < 0) count = 0;
    if (count != m_VertexCount) {
        ORVAN_FREE(GetMemoryLabel(), m_Vertices);
        m_Vertices = count ? static_cast<UIVertex*>(ORVAN_MALLOC(GetMemoryLabel(), sizeof(UIVertex) * size_t(count))) : nullptr;
        m_VertexCount = count;
    }
    if (count) std::memcpy(m_Vertices, vertices, sizeof(UIVertex) * size_t(count));
    m_DirtyFlags |= kDirtyStructure | kDirtyVertices | kDirtyBounds | kDirtyRect;
    RecordChange();
}

void CanvasRenderer::SetColor(const ColorRGBAf& color) {
    if (!(color == m_Color)) m_Color = color;
    m_DirtyFlags |= kDirtyStructure | kDirtyColor;
    RecordChange();
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
    const int32_t materialID = material ? reinterpret_cast<Object*>(material)->GetInstanceID() : 0;
    const int32_t textureID = texture ? reinterpret_cast<Object*>(texture)->GetInstanceID() : 0;
    const bool materialChanged = materialID != m_Material;
    m_Material = materialID;
    if (materialChanged) {
        DestroyStencilMaterials();
        if (m_IsMask) CreateStencilMaterials();
    }
    const bool textureChanged = textureID != m_Texture;
    m_Texture = textureID;
    if (materialChanged || textureChanged) {
        m_DirtyFlags |= kDirtyStructure | kDirtyMaterial;
        RecordChange();
    }
}

void CanvasRenderer::SetIsMask(bool mask) {
    if (mask == m_IsMask) return;
    m_IsMask = mask;
    if (mask)
        CreateStencilMaterials();
    else
        DestroyStencilMaterials();
    OnTransformChanged(TransformChangeSiblingOrder);
    m_DirtyFlags |= kDirtyStructure | kDirtyMaterial;
    RecordChange();
}

void CanvasRenderer::Clear() {
    ORVAN_FREE(GetMemoryLabel(), m_Vertices);
    m_Vertices = nullptr;
    m_VertexCount = 0;
    if (m_Color.r != 1.f || m_Color.g != 1.f || m_Color.b != 1.f || m_Color.a != 1.f)
        m_Color = ColorRGBAf(1.f, 1.f, 1.f, 1.f);
    const int32_t previous = m_Material;
    m_Material = 0;
    if (previous) {
        DestroyStencilMaterials();
        if (m_IsMask) CreateStencilMaterials();
    }
    m_Texture = 0;
    m_DirtyFlags |= 0x66d;
    RecordChange();
}

void CanvasRenderer::CreateStencilMaterials() {
    Material* source = ResolveMaterial(m_Material);
    if (!source) return;
    const int stencilOp = GetShaderPropertyID("_StencilOp");
    const int stencil = GetShaderPropertyID("_Stencil");
    const int readMask = GetShaderPropertyID("_StencilReadMask");
    const int writeMask = GetShaderPropertyID("_StencilWriteMask");
    const int colorMask = GetShaderPropertyID("_ColorMask");
    const bool hasStencil = source->HasProperty(stencil);
    const float sourceStencil = hasStencil ? source->GetFloat(stencil) : 0.f;
    const int s = int(sourceStencil);
    Material* mask = Material::CreateMaterialCopy(*source, kHideFlagsDontSave);
    Material* unmask = Material::CreateMaterialCopy(*source, kHideFlagsDontSave);
    if (source->HasProperty(stencilOp)) mask->SetFloat(stencilOp, 2.f);
    unmask->SetFloat(stencilOp, 1.f);
    unmask->SetFloat(colorMask, 0.f);
    if (hasStencil && source->HasProperty(readMask)) {
        mask->SetFloat(readMask, sourceStencil);
        unmask->SetFloat(readMask, float(s | (s + 1)));
    }
    if (hasStencil && source->HasProperty(writeMask)) {
        mask->SetFloat(writeMask, float(s + 1));
        unmask->SetFloat(writeMask, float(s + 1));
    }
    if (hasStencil) {
        mask->SetFloat(stencil, float(s | (s + 1)));
        unmask->SetFloat(stencil, float(s | (s + 1)));
    }
    m_MaskMaterial = mask->GetInstanceID();
    m_UnmaskMaterial = unmask->GetInstanceID();
}

void CanvasRenderer::DestroyStencilMaterials() {
    for (int32_t* id : {&m_MaskMaterial, &m_UnmaskMaterial}) {
        if (Material* material = ResolveMaterial(*id)) DestroyObjectWithChecks(material, false);
        *id = 0;
    }
}

Canvas* CanvasRenderer::AttachToCanvas(Canvas* canvas, int flags) {
    m_Canvas = FindCanvasInParents(*this);
    if (m_Canvas && m_Canvas == canvas) canvas->GetRenderList().AddHandle((flags & 2) ? m_PopHandle : m_MainHandle);
    m_DirtyFlags |= 0x5ff;
    RecordChange();
    return m_Canvas;
}

void CanvasRenderer::OnCanvasGroupChanged() {
    m_DirtyFlags |= kDirtyStructure | kDirtyAlpha;
    RecordChange();
}

void CanvasRenderer::OnTransformChanged(int mask) {
    if (m_PixelCheckPending) {
        m_PixelCheckPending = false;
        const bool pixelPerfect = m_Canvas && m_Canvas->GetRenderMode() != kRenderModeWorld && m_Canvas->GetPixelPerfect();
        if ((mask & TransformChangeFromAncestor) && !pixelPerfect) {
            m_DirtyFlags |= kDirtyRect | kDirtyMatrix;
            RecordChange();
            return;
        }
    }
    if (mask & TransformChangeParent) {
        if (CanvasManager* manager = GetCanvasManager()) manager->ForgetRendererChange(m_Canvas, this);
        CanvasRenderList* oldList = m_MainHandle.list;
        m_Canvas = FindCanvasInParents(*this);
        if (m_Canvas) {
            m_Canvas->GetRenderList().hierarchyDirty = true;
            if (oldList && oldList != &m_Canvas->GetRenderList()) oldList->hierarchyDirty = true;
            for (Canvas* parent = m_Canvas->GetParentCanvas(); parent; parent = parent->GetParentCanvas()) {
                parent->GetRenderList().hierarchyDirty = true;
                if (parent->GetRenderList().GetRecordCount() > 0) break;
            }
        } else if (oldList) {
            oldList->hierarchyDirty = true;
        }
    }
    if ((mask & TransformChangeSiblingOrder) && m_MainHandle.IsAttached()) m_MainHandle.list->hierarchyDirty = true;
    if ((mask & (TransformChangePosition | TransformChangeRotation | TransformChangeScale)) && m_Canvas &&
        m_Canvas->GetRenderMode() != kRenderModeWorld && m_Canvas->GetPixelPerfect())
        SendMessage(kOnRectTransformDimensionsChange);
    if (m_MainHandle.IsAttached() && m_MainHandle.list->hierarchyDirty) return;
    m_DirtyFlags |= kDirtyStructure | kDirtyRect | kDirtyMatrix;
    RecordChange();
}

void CanvasRenderer::ApplyToRecord(CanvasRenderHandle& handle, bool pop, uint16_t bit) {
    CanvasRenderList& list = *handle.list;
    CanvasRenderRecord& record = list.GetRecord(handle.recordIndex);
    switch (bit) {
        case kDirtyOrder:
            record.orderIndex = m_MainHandle.IsAttached() ? m_MainHandle.recordIndex : -1;
            break;
        case kDirtyMatrix: {
            Transform* transform = GetGameObject().QueryTransform();
            record.matrix = list.matrix * transform->GetLocalToWorldMatrix();
            record.matrix.Get(3, 0) = 0.f;
            record.matrix.Get(3, 1) = 0.f;
            record.matrix.Get(3, 2) = 0.f;
            record.matrix.Get(3, 3) = 1.f;
            break;
        }
        case kDirtyVertices:
            record.vertices = m_Vertices;
            record.vertexCount = m_VertexCount;
            break;
        case kDirtyBounds: {
            const float inf = CanvasRenderRecord::kInfinity;
            record.boundsMin = Vector3f(inf, inf, inf);
            record.boundsMax = Vector3f(-inf, -inf, -inf);
            for (int i = 0; i < record.vertexCount; ++i) {
                const Vector3f& p = record.vertices[i].position;
                record.boundsMin = Vector3f(std::min(record.boundsMin.x, p.x), std::min(record.boundsMin.y, p.y),
                                            std::min(record.boundsMin.z, p.z));
                record.boundsMax = Vector3f(std::max(record.boundsMax.x, p.x), std::max(record.boundsMax.y, p.y),
                                            std::max(record.boundsMax.z, p.z));
            }
            break;
        }
        case kDirtyRect: {
            AABB box;
            box.center = (record.boundsMin + record.boundsMax) * 0.5f;
            box.extent = (record.boundsMax - record.boundsMin) * 0.5f;
            AABB out;
            TransformAABBByCorners(box, record.matrix, out);
            const float x = out.center.x - out.extent.x;
            const float y = out.center.y - out.extent.y;
            record.canvasRect = Rectf(x, y, (out.center.x + out.extent.x) - x, (out.center.y + out.extent.y) - y);
            break;
        }
        case kDirtyMaskMode:
            record.mode = pop ? kRecordMaskPop : (m_IsMask ? kRecordMaskPush : kRecordNormal);
            break;
        case kDirtyColor:
            record.color[0] = m_Color.r;
            record.color[1] = m_Color.g;
            record.color[2] = m_Color.b;
            record.color[3] = m_Color.a;
            break;
        case kDirtyAlpha: {
            Transform* stop = m_Canvas ? m_Canvas->GetGameObject().QueryTransform() : nullptr;
            record.groupAlpha = GetGroupAlpha(GetGameObject().QueryTransform(), stop, 1.f);
            break;
        }
        case kDirtyMaterial:
            record.material = record.mode == kRecordMaskPop   ? m_UnmaskMaterial
                              : record.mode == kRecordMaskPush ? m_MaskMaterial
                                                               : m_Material;
            record.texture = m_Texture;
            break;
        default:
            break;
    }
}

void CanvasRenderer::ApplyChanges() {
    if (m_DirtyFlags == 0 || (!m_MainHandle.IsAttached() && !m_PopHandle.IsAttached())) return;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || (!gameObject->IsActive() && !(m_DirtyFlags & kDirtyUpdateWhileInactive))) return;
    static constexpr uint16_t kOrder[] = {kDirtyOrder,     kDirtyMatrix, kDirtyVertices, kDirtyBounds,  kDirtyRect,
                                          kDirtyMaskMode,  kDirtyColor,  kDirtyAlpha,    kDirtyMaterial};
    const bool structure = (m_DirtyFlags & kDirtyStructure) != 0;
    for (uint16_t bit : kOrder) {
        if (!(m_DirtyFlags & bit)) continue;
        const bool dirtiesBatches = structure || (bit != kDirtyMatrix && bit != kDirtyRect);
        for (int h = 0; h < 2; ++h) {
            CanvasRenderHandle& handle = h == 0 ? m_MainHandle : m_PopHandle;
            if (!handle.IsAttached()) continue;
            ApplyToRecord(handle, h == 1, bit);
            if (dirtiesBatches) handle.list->batchesDirty = true;
        }
    }
    m_DirtyFlags = 0;
}

void CanvasRenderer::InitializeClass() {
    RegisterMessageHandler(kClassCanvasRenderer, kOnTransformChanged, &OnRendererTransformChanged, 0);
    RegisterMessageHandler(kClassCanvasRenderer, kOnCanvasGroupChanged, &OnRendererGroupChanged, 0);
}

void CanvasRenderer::CleanupClass() {}

ORVAN_DEFINE_OBJECT_PRODUCE(CanvasRenderer)

}  // namespace UI
