#include "Kits/Panelkit/UIPanel.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Kits/Panelkit/PanelkitShaders.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

using OrvanEngine::Material;
using OrvanEngine::Mesh;
using OrvanEngine::Shader;
using OrvanEngine::Texture;
using OrvanEngine::Transform;

namespace {

template <class T>
bool SameBytes(const sr::Array<T>* a, const std::vector<T>& b) {
    return a != nullptr && size_t(a->Length()) == b.size() &&
           (b.empty() || std::memcmp(a->Data(), b.data(), b.size() * sizeof(T)) == 0);
}

// Keeps `array` when it holds `count` elements, else makes a new one.
template <class T>
void Sized(sr::Ref<sr::Array<T>>& array, int32_t count) {
    if (array == nullptr || array->Length() != count) array = sr::Array<T>::New(count);
}

// Exactly equal, element by element (the matrices' own == is approximate).
static_assert(sizeof(OrvanEngine::Matrix4x4) == 16 * sizeof(float));
bool SameMatrix(const OrvanEngine::Matrix4x4& a, const OrvanEngine::Matrix4x4& b) {
    const float* x = &a.e00;
    const float* y = &b.e00;
    for (int i = 0; i < 16; ++i)
        if (!(x[i] == y[i])) return false;
    return true;
}

bool SameVector(const OrvanEngine::Vector4& a, const OrvanEngine::Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

int32_t IDOf(const OrvanEngine::Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

void DestroyMesh(const sr::Ref<Mesh>& mesh) {
    if (mesh != nullptr) OrvanEngine::Object::Destroy(mesh);
}

// A widget of a refresh, in draw order: its depth, then the first
// appearance of its material and texture. The panel's widget list holds the
// widget and its transform through the refresh, and the refresh's keys hold
// the material and texture, so an entry takes no reference of its own (a
// reference taken and dropped per widget was a tenth of a refresh).
struct RefreshEntry {
    UIWidget* widget;
    Transform* transform;
    int32_t depth;
    size_t key;    // first appearance of the material and texture
    size_t order;  // place among the collected widgets
};

// A material and texture of a refresh's widgets, held while it runs.
struct RefreshKey {
    sr::Ref<Material> material;
    sr::Ref<Texture> texture;
};

// The working arrays of a refresh. They keep their storage from one refresh
// to the next; a refresh begun inside another takes arrays of its own. The
// entries are emptied when the refresh ends, so they hold no widget or
// material past it.
struct RefreshScratch {
    std::vector<RefreshEntry> entries;
    std::vector<RefreshKey> keys;
    std::vector<OrvanEngine::Vector3> positions;
    std::vector<OrvanEngine::Vector2> uvs;
    std::vector<OrvanEngine::Color> colors;
};

// Lends the kept arrays, or new ones to a refresh begun inside another.
class ScratchLease {
public:
    ScratchLease() : m_Own(Busy() ? std::make_unique<RefreshScratch>() : nullptr), scratch(m_Own ? *m_Own : Kept()) {
        if (!m_Own) Busy() = true;
    }
    ~ScratchLease() {
        scratch.entries.clear();
        scratch.keys.clear();
        if (!m_Own) Busy() = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

private:
    static RefreshScratch& Kept() {
        static RefreshScratch kept;
        return kept;
    }
    static bool& Busy() {
        static bool busy = false;
        return busy;
    }
    std::unique_ptr<RefreshScratch> m_Own;

public:
    RefreshScratch& scratch;
};

}  // namespace

void UIPanel::set_alpha(float value) { alpha = std::clamp(value, 0.f, 1.f); }

float UIPanel::get_finalAlpha() {
    bool found = m_AboveAt == UIWidget::TreeVersion();
    for (size_t i = 0; found && i < m_Above.size(); ++i) found = m_Above[i] != nullptr;
    if (!found) {
        m_Above.clear();
        for (sr::Ref<Transform> up = get_transform()->get_parent(); up != nullptr; up = up->get_parent())
            if (sr::Ref<UIPanel> above = up->get_gameObject()->GetComponent<UIPanel>(); above != nullptr)
                m_Above.push_back(std::move(above));
        m_AboveAt = UIWidget::TreeVersion();
    }
    float result = alpha;
    for (const sr::Ref<UIPanel>& above : m_Above) result *= above->alpha;
    return result;
}

void UIPanel::set_depth(int32_t value) { depth = value; }

void UIPanel::MarkWidgetChanged(const UIWidget* widget) {
    if (std::find(m_Marked.begin(), m_Marked.end(), widget) == m_Marked.end()) m_Marked.push_back(widget);
}

void UIPanel::set_clipping(int32_t value) {
    clipping = value;
    SetDirty();
}

void UIPanel::set_clipRegion(OrvanEngine::Vector4 value) {
    clipRegion = value;
    SetDirty();
}

sr::Ref<PanelList> UIPanel::get_list() {
    if (panels.get() == nullptr) panels = PanelList::New();
    return panels;
}

void UIPanel::OnEnable() {
    get_list()->Add(sr::Ref<UIPanel>(this));
    UIWidget::TreeChanged();
    SetDirty();
}

void UIPanel::OnDisable() {
    get_list()->Remove(sr::Ref<UIPanel>(this));
    UIWidget::TreeChanged();
}

void UIPanel::OnTransformParentChanged() { UIWidget::TreeChanged(); }

void UIPanel::OnDestroy() {
    for (DrawCall& call : m_Calls) {
        DestroyMesh(call.mesh);
        if (call.copy != nullptr) OrvanEngine::Object::Destroy(call.copy);
    }
    m_Calls.clear();
    m_Widgets.clear();
    m_WidgetTransforms.clear();
    m_Above.clear();
}

int32_t UIPanel::get_startingRenderQueue() {
    // Panels of lower depth draw first; equal depths in the order they were
    // enabled. A destroyed panel still listed counts for nothing; the list
    // holds its object, so its depth is read first and the (dearer) test
    // of its life made only for the panels that would count.
    // Nothing here changes the list, so it is read in place.
    int32_t rank = 0;
    const PanelList& list = *get_list();
    const sr::Ref<UIPanel>* const panels = list.Data();
    const int32_t count = list.Count();
    for (int32_t i = 0; i < count; ++i) {
        const UIPanel* panel = panels[i].get();
        if (panel != nullptr && panel != this && panel->depth < depth && panels[i] != nullptr) ++rank;
    }
    for (int32_t i = 0; i < count; ++i) {
        const UIPanel* panel = panels[i].get();
        if (panel == this) break;
        if (panel != nullptr && panel->depth == depth && panels[i] != nullptr) ++rank;
    }
    return kFirstRenderQueue + rank * kQueuesPerPanel;
}

sr::Ref<Mesh> UIPanel::GetDrawCallMesh(int32_t index) {
    return index >= 0 && size_t(index) < m_Calls.size() ? m_Calls[size_t(index)].mesh : nullptr;
}

sr::Ref<Material> UIPanel::GetDrawCallMaterial(int32_t index) {
    return index >= 0 && size_t(index) < m_Calls.size() ? m_Calls[size_t(index)].copy : nullptr;
}

void UIPanel::Collect(Transform& node, bool top, std::vector<sr::Ref<UIWidget>>& widgets) {
    sr::Ref<OrvanEngine::GameObject> object = node.get_gameObject();
    if (!top) {
        if (!object->get_activeSelf()) return;
        // The next panel down draws its own widgets.
        if (object->GetComponent<UIPanel>() != nullptr) return;
    }
    for (const sr::Ref<UIWidget>& widget : *object->GetComponents<UIWidget>())
        if (widget != nullptr && widget->get_enabled()) widgets.push_back(widget);
    const int32_t children = node.get_childCount();
    for (int32_t i = 0; i < children; ++i) Collect(*node.GetChild(i), false, widgets);
}

UIPanel::DrawCall& UIPanel::Slot(size_t index, const sr::Ref<Material>& source, const sr::Ref<Texture>& texture) {
    if (index >= m_Calls.size()) m_Calls.resize(index + 1);
    DrawCall& call = m_Calls[index];
    if (call.copy == nullptr || call.source.get() != source.get()) {
        if (call.copy != nullptr) OrvanEngine::Object::Destroy(call.copy);
        call.copy = Material::Create(source);
        call.source = source;
        call.texture = nullptr;
        call.clipped = false;
    }
    if (call.texture.get() != texture.get()) {
        call.texture = texture;
        if (texture != nullptr) call.copy->set_mainTexture(texture);
    }
    if (call.mesh == nullptr) {
        call.mesh = sr::New<Mesh>();
        call.mesh->MarkDynamic();
    }
    return call;
}

void UIPanel::ApplyClip(DrawCall& call) {
    const bool wanted = clipping != 0;
    if (wanted != call.clipped) {
        sr::Ref<Shader> shader = call.source->get_shader();
        if (wanted) {
            sr::Ref<Shader> variant;
            if (shader == Shader::Find(sr::Str(Shaders::kUnlit))) variant = Shader::Find(sr::Str(Shaders::kUnlitClipped));
            else if (shader == Shader::Find(sr::Str(Shaders::kText))) variant = Shader::Find(sr::Str(Shaders::kTextClipped));
            if (variant != nullptr) shader = variant;
            else if (!m_ClipWarned) {
                m_ClipWarned = true;
                OrvanEngine::Debug::LogWarning(
                    sr::Ref<System::Object>(sr::Str("UIPanel ") + get_gameObject()->get_name() +
                                            sr::Str(": a material of its widgets has no clipped shader; drawn unclipped")),
                    sr::Ref<OrvanEngine::Object>(this));
            }
        }
        call.copy->set_shader(shader);
        call.clipped = wanted;
    }
    if (wanted) {
        const OrvanEngine::Vector4 r = clipRegion;
        call.copy->SetVector(sr::Str(Shaders::kClipRect), OrvanEngine::Vector4(r.x - r.z * 0.5f, r.y - r.w * 0.5f,
                                                                                r.x + r.z * 0.5f, r.y + r.w * 0.5f));
    }
}

bool UIPanel::CollectIfChanged() {
    if (m_CollectedAt == UIWidget::TreeVersion()) return false;
    // The tree version is the whole scene's: a widget that came or went
    // under another panel leaves this one's widgets as they were, and then
    // its meshes stand (what changed in them is found as on a quiet frame).
    const bool first = m_CollectedAt == ~uint64_t(0);
    m_CollectedAt = UIWidget::TreeVersion();
    std::vector<sr::Ref<UIWidget>> widgets;
    widgets.reserve(m_Widgets.size());
    Collect(*get_transform(), true, widgets);
    const auto same = [](const sr::Ref<UIWidget>& a, const sr::Ref<UIWidget>& b) { return a.get() == b.get(); };
    if (!first && std::equal(widgets.begin(), widgets.end(), m_Widgets.begin(), m_Widgets.end(), same)) return false;
    m_Widgets.swap(widgets);
    m_WidgetTransforms.clear();
    for (const sr::Ref<UIWidget>& widget : m_Widgets) m_WidgetTransforms.push_back(widget->get_transform());
    return true;
}

UIPanel::Change UIPanel::DrawnChanges(const OrvanEngine::Matrix4x4& toPanel, float panelAlpha,
                                      std::vector<size_t>& changed, std::vector<bool>& refill) {
    changed.clear();
    refill.clear();
    if (m_Drawn.size() != m_Widgets.size() || !(panelAlpha == m_DrawnAlpha) ||
        m_DrawnFontRebuilds != UILabel::get_fontRebuildCount())
        return Change::kAll;
    for (size_t w = 0; w < m_Widgets.size(); ++w) {
        const sr::Ref<UIWidget>& widget = m_Widgets[w];
        if (widget == nullptr) return Change::kAll;
        const DrawnWidget& drawn = m_Drawn[w];
        const sr::Ref<Material> material = widget->get_material();
        if (IDOf(material.get()) != drawn.material) return Change::kAll;
        // Drawn as nothing, and still nothing.
        if (material == nullptr) continue;
        if (IDOf(widget->get_mainTexture().get()) != drawn.texture) return Change::kAll;
        const bool moved = !SameMatrix(toPanel * m_WidgetTransforms[w]->get_localToWorldMatrix(), drawn.toPanel);
        const bool fills = widget->DrawnStateChanged() ||
                           std::find(m_Marked.begin(), m_Marked.end(), widget.get()) != m_Marked.end();
        if (moved || fills) {
            // Another depth draws it elsewhere among the runs.
            if (widget->depth != drawn.depth) return Change::kAll;
            changed.push_back(w);
            refill.push_back(fills);
        }
    }
    for (const UIWidget* marked : m_Marked) {
        auto at = std::find_if(m_Widgets.begin(), m_Widgets.end(),
                               [marked](const sr::Ref<UIWidget>& w) { return w.get() == marked; });
        if (at == m_Widgets.end()) return Change::kAll;
    }
    return changed.empty() ? Change::kNone : Change::kWidgets;
}

void UIPanel::Refresh() {
    m_Dirty = false;
    CollectIfChanged();
    for (const sr::Ref<UIWidget>& widget : m_Widgets) widget->UpdateAnchors();
    Rebuild(get_transform()->get_worldToLocalMatrix(), get_finalAlpha());
}

void UIPanel::Rebuild(const OrvanEngine::Matrix4x4& toPanel, float panelAlpha) {
    ++m_RebuildCount;
    const std::vector<sr::Ref<UIWidget>>& widgets = m_Widgets;
    // Each entry keeps its arrays' storage for the next fills.
    m_Drawn.resize(widgets.size());
    for (DrawnWidget& drawn : m_Drawn) {
        drawn.material = drawn.texture = drawn.depth = 0;
        drawn.run = -1;
        drawn.filled.Clear(), drawn.positions.clear(), drawn.colors.clear();
    }

    ScratchLease lease;
    RefreshScratch& scratch = lease.scratch;
    std::vector<RefreshEntry>& entries = scratch.entries;
    std::vector<RefreshKey>& keys = scratch.keys;
    for (size_t w = 0; w < widgets.size(); ++w) {
        const sr::Ref<UIWidget>& widget = widgets[w];
        sr::Ref<Material> material = widget->get_material();
        if (material == nullptr) continue;
        sr::Ref<Texture> texture = widget->get_mainTexture();
        m_Drawn[w].material = material->GetInstanceID();
        m_Drawn[w].texture = IDOf(texture.get());
        m_Drawn[w].depth = widget->depth;
        auto found = std::find_if(keys.begin(), keys.end(), [&](const RefreshKey& k) {
            return k.material.get() == material.get() && k.texture.get() == texture.get();
        });
        const size_t key = size_t(found - keys.begin());
        if (found == keys.end()) keys.push_back({std::move(material), std::move(texture)});
        entries.push_back({widget.get(), m_WidgetTransforms[w].get(), widget->depth, key, w});
    }
    // Ties keep the widgets' order; a stable sort would take a buffer each
    // refresh. Widgets listed in their drawing order (most panels) need none.
    const auto before = [](const RefreshEntry& a, const RefreshEntry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    };
    if (!std::is_sorted(entries.begin(), entries.end(), before)) std::sort(entries.begin(), entries.end(), before);
    m_WidgetCount = int32_t(entries.size());

    size_t calls = 0;
    // An engine font whose texture is rebuilt while labels ask for glyphs
    // moves the glyphs filled before: fill once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
    const int32_t rebuilds = UILabel::get_fontRebuildCount();
    calls = 0;
    m_Runs.clear();
    std::vector<OrvanEngine::Vector3>& positions = scratch.positions;
    std::vector<OrvanEngine::Vector2>& uvs = scratch.uvs;
    std::vector<OrvanEngine::Color>& colors = scratch.colors;
    for (size_t first = 0; first < entries.size();) {
        size_t end = first;
        positions.clear(), uvs.clear(), colors.clear();
        Run& run = m_Runs.emplace_back();
        for (; end < entries.size() && entries[end].key == entries[first].key; ++end) {
            DrawnWidget& drawn = m_Drawn[entries[end].order];
            FillDrawn(*entries[end].widget, toPanel * entries[end].transform->get_localToWorldMatrix(), panelAlpha,
                      drawn);
            drawn.run = int32_t(m_Runs.size() - 1);
            run.widgets.push_back(entries[end].order);
            positions.insert(positions.end(), drawn.positions.begin(), drawn.positions.end());
            uvs.insert(uvs.end(), drawn.filled.uvs.begin(), drawn.filled.uvs.end());
            colors.insert(colors.end(), drawn.colors.begin(), drawn.colors.end());
        }
        if (!positions.empty()) {
            run.call = int32_t(calls);
            const RefreshKey& key = keys[entries[first].key];
            DrawCall& call = Slot(calls++, key.material, key.texture);
            ApplyClip(call);
            Give(call, positions, uvs, colors);
        }
        first = end;
    }
    if (UILabel::get_fontRebuildCount() == rebuilds) break;
    }
    while (m_Calls.size() > calls) {
        DestroyMesh(m_Calls.back().mesh);
        if (m_Calls.back().copy != nullptr) OrvanEngine::Object::Destroy(m_Calls.back().copy);
        m_Calls.pop_back();
    }
    // What the meshes were made from, read after the fills (a label sized
    // by its text takes its size as it fills).
    for (const sr::Ref<UIWidget>& widget : widgets) widget->KeepDrawnState();
    m_FilledCount = m_WidgetCount;
    m_DrawnAlpha = panelAlpha;
    m_DrawnFontRebuilds = UILabel::get_fontRebuildCount();
    m_AppliedClipping = clipping;
    m_AppliedClipRegion = clipRegion;
    m_Marked.clear();
}

void UIPanel::FillDrawn(UIWidget& widget, const OrvanEngine::Matrix4x4& m, float panelAlpha, DrawnWidget& drawn) {
    drawn.filled.Clear();
    widget.OnFill(drawn.filled);
    PlaceDrawn(m, drawn);
    drawn.colors.assign(drawn.filled.colors.begin(), drawn.filled.colors.end());
    for (OrvanEngine::Color& c : drawn.colors) c.a *= panelAlpha;
}

void UIPanel::PlaceDrawn(const OrvanEngine::Matrix4x4& m, DrawnWidget& drawn) {
    drawn.toPanel = m;
    const std::vector<OrvanEngine::Vector3>& filled = drawn.filled.positions;
    drawn.positions.resize(filled.size());
    for (size_t i = 0; i < filled.size(); ++i) drawn.positions[i] = m.MultiplyPoint3x4(filled[i]);
}

void UIPanel::Give(DrawCall& call, const std::vector<OrvanEngine::Vector3>& positions,
                   const std::vector<OrvanEngine::Vector2>& uvs, const std::vector<OrvanEngine::Color>& colors) {
    if (SameBytes(call.vertices.get(), positions) && SameBytes(call.uv.get(), uvs) &&
        SameBytes(call.tints.get(), colors))
        return;
    const int32_t count = int32_t(positions.size());
    Sized(call.vertices, count);
    Sized(call.uv, count);
    Sized(call.tints, count);
    if (count > 0) {
        std::memcpy(call.vertices->Data(), positions.data(), size_t(count) * sizeof(OrvanEngine::Vector3));
        std::memcpy(call.uv->Data(), uvs.data(), size_t(count) * sizeof(OrvanEngine::Vector2));
        std::memcpy(call.tints->Data(), colors.data(), size_t(count) * sizeof(OrvanEngine::Color));
    }
    const int32_t quads = count / 4;
    if (call.triangles == nullptr || call.triangles->Length() != quads * 6) {
        call.triangles = sr::Array<int32_t>::New(quads * 6);
        int32_t* out = call.triangles->Data();
        for (int32_t q = 0; q < quads; ++q) {
            const int32_t order[6] = {0, 1, 2, 2, 3, 0};
            for (int32_t k = 0; k < 6; ++k) out[q * 6 + k] = q * 4 + order[k];
        }
    }
    call.mesh->Clear();
    call.mesh->set_vertices(call.vertices);
    call.mesh->set_uv(call.uv);
    call.mesh->set_colors(call.tints);
    call.mesh->set_triangles(call.triangles);
    // Vertices set on a cleared mesh give it their bounds, and the triangles
    // give their submesh its own; bounds asked for again would be the same.
    if (count == 0) call.mesh->RecalculateBounds();
}

bool UIPanel::RefillChanged(const std::vector<size_t>& changed, const std::vector<bool>& refill,
                            const OrvanEngine::Matrix4x4& toPanel, float panelAlpha) {
    const int32_t rebuilds = UILabel::get_fontRebuildCount();
    ScratchLease lease;
    RefreshScratch& scratch = lease.scratch;
    std::vector<int32_t> runs;
    for (size_t k = 0; k < changed.size(); ++k) {
        const size_t w = changed[k];
        DrawnWidget& drawn = m_Drawn[w];
        if (drawn.run < 0) return false;
        const OrvanEngine::Matrix4x4 m = toPanel * m_WidgetTransforms[w]->get_localToWorldMatrix();
        // A widget that only moved would fill the quads it filled last (what
        // its drawn state says), its colours faded by the same alpha: its
        // corners are moved alone, and what it keeps of its state stands.
        if (refill[k]) FillDrawn(*m_Widgets[w], m, panelAlpha, drawn);
        else PlaceDrawn(m, drawn);
        if (std::find(runs.begin(), runs.end(), drawn.run) == runs.end()) runs.push_back(drawn.run);
    }
    // A font rebuilt by the fills moved the glyphs the other labels hold.
    if (UILabel::get_fontRebuildCount() != rebuilds) return false;
    std::vector<OrvanEngine::Vector3>& positions = scratch.positions;
    std::vector<OrvanEngine::Vector2>& uvs = scratch.uvs;
    std::vector<OrvanEngine::Color>& colors = scratch.colors;
    // Every run checked before any mesh is given: a run that appears or
    // goes numbers the draw calls anew, and then all are made again.
    for (int32_t r : runs) {
        bool any = false;
        for (size_t w : m_Runs[size_t(r)].widgets) any = any || !m_Drawn[w].positions.empty();
        if (any != (m_Runs[size_t(r)].call >= 0)) return false;
    }
    for (int32_t r : runs) {
        const Run& run = m_Runs[size_t(r)];
        if (run.call < 0) continue;
        positions.clear(), uvs.clear(), colors.clear();
        for (size_t w : run.widgets) {
            const DrawnWidget& drawn = m_Drawn[w];
            positions.insert(positions.end(), drawn.positions.begin(), drawn.positions.end());
            uvs.insert(uvs.end(), drawn.filled.uvs.begin(), drawn.filled.uvs.end());
            colors.insert(colors.end(), drawn.colors.begin(), drawn.colors.end());
        }
        Give(m_Calls[size_t(run.call)], positions, uvs, colors);
    }
    for (size_t k = 0; k < changed.size(); ++k)
        if (refill[k]) m_Widgets[changed[k]]->KeepDrawnState();
    ++m_RebuildCount;
    m_FilledCount = int32_t(changed.size());
    return true;
}

void UIPanel::ApplyClipIfMoved() {
    // A scroll view moves the window alone: the meshes stay.
    if (clipping == m_AppliedClipping && SameVector(clipRegion, m_AppliedClipRegion)) return;
    for (DrawCall& call : m_Calls) ApplyClip(call);
    m_AppliedClipping = clipping;
    m_AppliedClipRegion = clipRegion;
}

void UIPanel::LateUpdate() {
    const bool collected = CollectIfChanged();
    for (const sr::Ref<UIWidget>& widget : m_Widgets) widget->UpdateAnchors();
    const OrvanEngine::Matrix4x4 toPanel = get_transform()->get_worldToLocalMatrix();
    const float panelAlpha = get_finalAlpha();
    std::vector<size_t>& changed = m_Changed;
    const Change change = m_Dirty || collected ? Change::kAll : DrawnChanges(toPanel, panelAlpha, changed, m_Refill);
    if (change == Change::kAll ||
        (change == Change::kWidgets && !RefillChanged(changed, m_Refill, toPanel, panelAlpha))) {
        m_Dirty = false;
        Rebuild(toPanel, panelAlpha);
    } else {
        ApplyClipIfMoved();
    }
    m_Marked.clear();
    const OrvanEngine::Matrix4x4 matrix = get_transform()->get_localToWorldMatrix();
    const int32_t layer = get_gameObject()->get_layer();
    const int32_t queue = get_startingRenderQueue();
    for (size_t i = 0; i < m_Calls.size(); ++i) {
        m_Calls[i].copy->set_renderQueue(queue + int32_t(i));
        OrvanEngine::Graphics::DrawMesh(m_Calls[i].mesh, matrix, m_Calls[i].copy, layer);
    }
}

void UIPanel::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    for (const sr::Ref<UIWidget>& widget : m_Widgets) visitor.Visit(widget.get());
    for (const sr::Ref<Transform>& transform : m_WidgetTransforms) visitor.Visit(transform.get());
    for (const sr::Ref<UIPanel>& above : m_Above) visitor.Visit(above.get());
    for (const DrawCall& call : m_Calls) {
        visitor.Visit(call.source.get());
        visitor.Visit(call.texture.get());
        visitor.Visit(call.copy.get());
        visitor.Visit(call.mesh.get());
        visitor.Visit(call.vertices.get());
        visitor.Visit(call.uv.get());
        visitor.Visit(call.tints.get());
        visitor.Visit(call.triangles.get());
    }
}

}  // namespace Panelkit
