#include "UI/Core/Graphic.h"

#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/Layout/LayoutRebuilder.h"

namespace OrvanEngine::UI {

namespace {

// Kept for the whole run (never destroyed at exit, after the runtime).
struct Shared {
    sr::Ref<Material> defaultMaterial;
    sr::Ref<Texture> whiteTexture;
    RecyclePool<VertexList> vertexLists{
        RecyclePool<VertexList>::Action::FromFunction(+[](sr::Ref<VertexList> list) { list->EnsureCapacity(300); }),
        RecyclePool<VertexList>::Action::FromFunction(+[](sr::Ref<VertexList> list) { list->Clear(); })};
};

Shared& TheShared() {
    static Shared* shared = new Shared();
    return *shared;
}

}  // namespace

// --- ColorTweenDesc (the graphic is its one user)

Color ColorTweenDesc::ColorAt(float fraction) const {
    const float t = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    Color c(m_StartColor.r + (m_TargetColor.r - m_StartColor.r) * t,
            m_StartColor.g + (m_TargetColor.g - m_StartColor.g) * t,
            m_StartColor.b + (m_TargetColor.b - m_StartColor.b) * t,
            m_StartColor.a + (m_TargetColor.a - m_StartColor.a) * t);
    if (m_TweenMode == ColorTweenChannels::RGB) {
        c.a = m_StartColor.a;
    } else if (m_TweenMode == ColorTweenChannels::Alpha) {
        c.r = m_StartColor.r;
        c.g = m_StartColor.g;
        c.b = m_StartColor.b;
    }
    return c;
}

void ColorTweenDesc::TweenValue(float fraction) {
    if (!ValidTarget()) return;
    m_Target->Invoke(ColorAt(fraction));
}

void ColorTweenDesc::AddOnChangedCallback(const sr::Ref<ScriptAction<Color>>& callback) {
    if (!m_Target) m_Target = sr::New<ColorTweenEvent>();
    m_Target->AddListener(callback);
}

void WarnTweenWithoutHost() {
    Debug::LogWarning(sr::Str("A tween was started before its driver was given a host; nothing runs."));
}

// --- Graphic

void Graphic::Construct() {
    UIComponentBase::Construct();
    m_ColorTweenDriver.Init(this);
}

RecyclePool<VertexList>& Graphic::VertexListPool() { return TheShared().vertexLists; }

void Graphic::ResetShared() {
    TheShared().defaultMaterial = nullptr;
    TheShared().whiteTexture = nullptr;
    TheShared().vertexLists.Reset();
}

sr::Ref<Material> Graphic::get_defaultGraphicMaterial() {
    sr::Ref<Material>& material = TheShared().defaultMaterial;
    if (material == nullptr) material = Canvas::GetDefaultCanvasMaterial();
    return material;
}

sr::Ref<Texture> Graphic::get_mainTexture() { return TheShared().whiteTexture; }

void Graphic::set_color(Color value) {
    if (PropertyUpdate::SetColor(m_Color, value)) SetVerticesDirty();
}

int32_t Graphic::get_depth() { return get_canvasRenderer()->get_absoluteDepth(); }

sr::Ref<RectTransform> Graphic::get_rectTransform() {
    if (!m_RectTransform.get()) m_RectTransform = Object::As<RectTransform>(get_transform());
    return m_RectTransform;
}

sr::Ref<Canvas> Graphic::get_canvas() {
    if (m_Canvas == nullptr) CacheCanvas();
    return m_Canvas;
}

sr::Ref<CanvasRenderer> Graphic::get_canvasRenderer() {
    if (m_CanvasRenderer == nullptr) m_CanvasRenderer = GetComponent<CanvasRenderer>();
    return m_CanvasRenderer;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    if (m_OnDirtyLayoutCallback) m_OnDirtyLayoutCallback->Invoke();
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    m_VerticesDirty = true;
    CanvasRebuildRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyVerticesCallback) m_OnDirtyVerticesCallback->Invoke();
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    m_MaterialDirty = true;
    CanvasRebuildRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyMaterialCallback) m_OnDirtyMaterialCallback->Invoke();
}

sr::Ref<Material> Graphic::get_material() { return m_Material != nullptr ? m_Material : get_defaultMaterial(); }

void Graphic::set_material(const sr::Ref<Material>& value) {
    if (m_Material == value) return;
    m_Material = value;
    SetMaterialDirty();
}

sr::Ref<Material> Graphic::get_materialForRendering() {
    PooledComponents modifiers;
    GetComponentsOf<IMaterialModifier>(*this, modifiers.get());
    sr::Ref<Material> material = get_material();
    for (int32_t i = 0; i < modifiers->Count(); ++i)
        material = AsInterface<IMaterialModifier>((*modifiers)[i])->GetModifiedMaterial(material);
    return material;
}

void Graphic::Rebuild(RebuildPhase phase) {
    if (phase != RebuildPhase::BeforeRender) return;
    if (m_VerticesDirty) {
        UpdateGeometry();
        m_VerticesDirty = false;
    }
    if (m_MaterialDirty) {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateGeometry() {
    RecyclePool<VertexList>& pool = VertexListPool();
    sr::Ref<VertexList> vertices = pool.Get();
    struct GiveBack {
        RecyclePool<VertexList>& pool;
        const sr::Ref<VertexList>& list;
        ~GiveBack() { pool.Release(list); }
    } giveBack{pool, vertices};
    if (sr::Ref<RectTransform> rect = get_rectTransform(); rect != nullptr) {
        const Rect r = rect->get_rect();
        if (r.width >= 0 && r.height >= 0) FillVertices(*vertices);
    }
    PooledComponents modifiers;
    GetComponentsOf<IVertexModifier>(*this, modifiers.get());
    for (int32_t i = 0; i < modifiers->Count(); ++i)
        AsInterface<IVertexModifier>((*modifiers)[i])->ModifyVertices(*vertices);
    get_canvasRenderer()->SetVertices(vertices);
}

void Graphic::UpdateMaterial() {
    if (!IsActive()) return;
    get_canvasRenderer()->SetMaterial(get_materialForRendering(), get_mainTexture());
}

void Graphic::FillVertices(VertexList& vertices) {
    const Rect r = GetPixelAdjustedRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    UIVertex vertex = UIVertex::simpleVertex();
    vertex.color = Color32(m_Color);
    const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        vertex.position = corners[i];
        vertex.uv0 = uvs[i];
        vertices.Add(vertex);
    }
}

bool Graphic::Raycast(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) {
    PooledComponents filters;
    bool skipGroups = false;
    for (sr::Ref<Transform> t = get_transform(); t; t = t->get_parent()) {
        GetComponentsOf<ICanvasHitFilter>(*t, filters.get());
        for (int32_t i = 0; i < filters->Count(); ++i) {
            const sr::Ref<Component>& component = (*filters)[i];
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
                if (skipGroups) continue;
                skipGroups = group->get_ignoreParentGroups();
            }
            if (!AsInterface<ICanvasHitFilter>(component)->IsHitLocationValid(screenPoint, eventCamera)) return false;
        }
    }
    return true;
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) {
    sr::Ref<Canvas> canvas = get_canvas();
    if (canvas == nullptr || !canvas->get_pixelPerfect()) return point;
    return RectTransformUtility::PixelAdjustPoint(point, get_transform(), canvas);
}

Rect Graphic::GetPixelAdjustedRect() {
    sr::Ref<Canvas> canvas = get_canvas();
    if (canvas == nullptr || !canvas->get_pixelPerfect()) return get_rectTransform()->get_rect();
    return RectTransformUtility::PixelAdjustRect(get_rectTransform(), canvas);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha) {
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    sr::Ref<CanvasRenderer> renderer = get_canvasRenderer();
    if (renderer == nullptr || (!useRGB && !useAlpha)) return;
    const Color current = renderer->GetColor();
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    ColorTweenDesc tween;
    tween.m_TweenMode = useRGB && useAlpha ? ColorTweenChannels::All
                        : useRGB           ? ColorTweenChannels::RGB
                                           : ColorTweenChannels::Alpha;
    tween.m_Duration = duration;
    tween.m_StartColor = current;
    tween.m_TargetColor = targetColor;
    tween.m_IgnoreTimeScale = ignoreTimeScale;
    tween.AddOnChangedCallback(ScriptAction<Color>::FromMethod(renderer, &CanvasRenderer::SetColor));
    m_ColorTweenDriver.StartTween(tween);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(CreateColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::RegisterDirtyLayoutCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyLayoutCallback = sr::Combine(m_OnDirtyLayoutCallback, action);
}
void Graphic::UnregisterDirtyLayoutCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyLayoutCallback = sr::Remove(m_OnDirtyLayoutCallback, action);
}
void Graphic::RegisterDirtyVerticesCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyVerticesCallback = sr::Combine(m_OnDirtyVerticesCallback, action);
}
void Graphic::UnregisterDirtyVerticesCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyVerticesCallback = sr::Remove(m_OnDirtyVerticesCallback, action);
}
void Graphic::RegisterDirtyMaterialCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyMaterialCallback = sr::Combine(m_OnDirtyMaterialCallback, action);
}
void Graphic::UnregisterDirtyMaterialCallback(const sr::Ref<DirtyCallback>& action) {
    m_OnDirtyMaterialCallback = sr::Remove(m_OnDirtyMaterialCallback, action);
}

void Graphic::CacheCanvas() {
    PooledList<CanvasListPool> canvases;
    get_gameObject()->GetComponentsInParent<Canvas>(false, canvases.get());
    if (canvases->Count() > 0) m_Canvas = (*canvases)[0];
}

void Graphic::SendGraphicEnabledDisabled() {
    PooledComponents listeners;
    GetComponentsOf<IGraphicEnabledDisabled>(*this, listeners.get());
    for (int32_t i = 0; i < listeners->Count(); ++i)
        AsInterface<IGraphicEnabledDisabled>((*listeners)[i])->OnSiblingGraphicEnabledDisabled();
}

void Graphic::OnEnable() {
    UIComponentBase::OnEnable();
    CacheCanvas();
    CanvasGraphicRegistry::RegisterGraphicForCanvas(get_canvas(), sr::Ref<Graphic>(this));
    if (TheShared().whiteTexture == nullptr) TheShared().whiteTexture = Texture2D::get_whiteTexture();
    SetAllDirty();
    SendGraphicEnabledDisabled();
}

void Graphic::OnDisable() {
    CanvasGraphicRegistry::UnregisterGraphicForCanvas(m_Canvas, sr::Ref<Graphic>(this));
    CanvasRebuildRegistry::UnregisterCanvasElementForRebuild(this);
    if (sr::Ref<CanvasRenderer> renderer = get_canvasRenderer(); renderer != nullptr) renderer->Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    SendGraphicEnabledDisabled();
    UIComponentBase::OnDisable();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    const bool rebuildingLayout = CanvasRebuildRegistry::IsRebuildingLayout();
    SetVerticesDirty();
    if (!rebuildingLayout) SetLayoutDirty();
}

void Graphic::OnBeforeTransformParentChanged() {
    CanvasGraphicRegistry::UnregisterGraphicForCanvas(m_Canvas, sr::Ref<Graphic>(this));
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged() {
    if (!IsActive()) return;
    CacheCanvas();
    CanvasGraphicRegistry::RegisterGraphicForCanvas(m_Canvas, sr::Ref<Graphic>(this));
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!IsActive()) return;
    sr::Ref<Canvas> previous = m_Canvas;
    CacheCanvas();
    if (previous.get() != m_Canvas.get()) {
        CanvasGraphicRegistry::UnregisterGraphicForCanvas(previous, sr::Ref<Graphic>(this));
        CanvasGraphicRegistry::RegisterGraphicForCanvas(m_Canvas, sr::Ref<Graphic>(this));
    }
}

// --- CanvasGraphicRegistry

namespace {
const CanvasGraphicRegistry::Graphics& EmptyGraphics() {
    static auto* empty = new CanvasGraphicRegistry::Graphics();
    return *empty;
}
}  // namespace

CanvasGraphicRegistry& CanvasGraphicRegistry::instance() {
    static CanvasGraphicRegistry* registry = new CanvasGraphicRegistry();
    return *registry;
}

CanvasGraphicRegistry::CanvasGraphicRegistry() : m_Graphics(Map::New()) {}

void CanvasGraphicRegistry::RegisterGraphicForCanvas(const sr::Ref<Canvas>& canvas, const sr::Ref<Graphic>& graphic) {
    if (canvas == nullptr) return;
    Map& map = *instance().m_Graphics;
    Graphics* graphics = map.Find(canvas);
    if (!graphics) {
        map.Add(canvas, Graphics());
        graphics = map.Find(canvas);
    }
    graphics->AddUnique(graphic);
}

void CanvasGraphicRegistry::UnregisterGraphicForCanvas(const sr::Ref<Canvas>& canvas,
                                                       const sr::Ref<Graphic>& graphic) {
    if (canvas == nullptr) return;
    if (Graphics* graphics = instance().m_Graphics->Find(canvas)) graphics->Remove(graphic);
}

const CanvasGraphicRegistry::Graphics& CanvasGraphicRegistry::GetGraphicsForCanvas(const sr::Ref<Canvas>& canvas) {
    if (canvas == nullptr) return EmptyGraphics();
    const Graphics* graphics = instance().m_Graphics->Find(canvas);
    return graphics ? *graphics : EmptyGraphics();
}

void CanvasGraphicRegistry::Reset() { m_Graphics->Clear(); }

}  // namespace OrvanEngine::UI
