#include "ScriptAPI/IMGUI/GUILayoutUtility.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/IntObjectMap.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<Rect(int32_t)> s_GetWindowRect{
    "OrvanEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)"};
constinit InternalCallCell<void(int32_t, Rect*)> s_MoveWindow{
    "OrvanEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvanEngine.Rect&)"};

sr::SharedStatic<sr::IntObjectMap> s_StoredLayouts{"OrvanEngine.GUILayoutUtility.s_StoredLayouts"};
sr::SharedStatic<sr::IntObjectMap> s_StoredWindows{"OrvanEngine.GUILayoutUtility.s_StoredWindows"};
sr::SharedStatic<GUILayoutCache> s_Current{"OrvanEngine.GUILayoutUtility.current"};
sr::SharedStatic<GUIStyle> s_SpaceStyle{"OrvanEngine.GUILayoutUtility.s_SpaceStyle"};

void InitStatics() {
    if (s_Current) return;
    s_StoredLayouts.Set(sr::New<sr::IntObjectMap>());
    s_StoredWindows.Set(sr::New<sr::IntObjectMap>());
    s_Current.Set(sr::New<GUILayoutCache>());
}

GUILayoutCache& Current() {
    InitStatics();
    return *s_Current.Get();
}

EventType CurrentType() { return Event::get_current()->get_type(); }
bool IsLayoutOrUsed(EventType type) { return type == EventType::Layout || type == EventType::Used; }

float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

sr::Ref<GUILayoutGroup> AsGroup(System::Object* object) {
    return sr::Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(object));
}

// A fresh root and area holder for the cache and the working set.
void RestartCache(GUILayoutCache& cache, const sr::Ref<GUILayoutGroup>& root) {
    GUILayoutCache& current = Current();
    cache.topLevel = root;
    current.topLevel = root;
    cache.layoutGroups->Clear();
    cache.layoutGroups->Push(root);
    cache.windows = sr::New<GUILayoutGroup>();
    current.windows = cache.windows;
}

void PointCurrentAt(GUILayoutCache& cache) {
    GUILayoutCache& current = Current();
    current.topLevel = cache.topLevel;
    current.layoutGroups = cache.layoutGroups;
    current.windows = cache.windows;
}

// The node taken must be a group: the on-GUI code changed between events.
sr::Ref<GUILayoutGroup> NextGroup(GUILayoutGroup& from) {
    sr::Ref<GUILayoutEntry> next = from.GetNext();
    if (!next || !next->GetClass()->IsSubclassOf(GUILayoutGroup::StaticClass())) {
        const std::string message =
            "GUI Error: Invalid GUILayout state in view. Verify that all layout Begin/End calls match, and that the "
            "same controls are shown in the Layout event and in " +
            EventTypeName(CurrentType());
        throw sr::Error<System::ArgumentException>(message.c_str());
    }
    return sr::Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(next.get()));
}

}  // namespace

void GUILayoutCache::Construct() {
    topLevel = sr::New<GUILayoutGroup>();
    layoutGroups = sr::New<sr::ObjectStack>();
    layoutGroups->Push(topLevel);
    windows = sr::New<GUILayoutGroup>();
}

sr::Ref<GUILayoutCache> GUILayoutUtility::SelectCache(int32_t id, bool isWindow) {
    InitStatics();
    sr::IntObjectMap& stored = isWindow ? *s_StoredWindows.Get() : *s_StoredLayouts.Get();
    sr::Ref<GUILayoutCache> cache(static_cast<GUILayoutCache*>(stored.Find(id)));
    if (!cache) {
        cache = sr::New<GUILayoutCache>();
        stored.Set(id, cache);
    }
    PointCurrentAt(*cache);
    return cache;
}

sr::Ref<GUILayoutCache> GUILayoutUtility::GetCurrent() {
    InitStatics();
    return s_Current.GetRef();
}

void GUILayoutUtility::Begin(int32_t instanceID) {
    sr::Ref<GUILayoutCache> cache = SelectCache(instanceID, false);
    if (CurrentType() == EventType::Layout) RestartCache(*cache, sr::New<GUILayoutGroup>());
    else PointCurrentAt(*cache);
}

void GUILayoutUtility::BeginWindow(int32_t windowID, const StyleRef& style, const GUILayoutOptionsRef& options) {
    sr::Ref<GUILayoutCache> cache = SelectCache(windowID, true);
    if (CurrentType() != EventType::Layout) {
        PointCurrentAt(*cache);
        return;
    }
    sr::Ref<GUILayoutGroup> root = sr::New<GUILayoutGroup>();
    root->set_style(style);
    root->windowID = windowID;
    if (options) root->ApplyOptions(options);
    RestartCache(*cache, root);
}

void GUILayoutUtility::Layout() {
    GUILayoutCache& current = Current();
    sr::Ref<GUILayoutGroup> top = current.topLevel;
    if (top->windowID == -1) {
        top->CalcWidth();
        top->SetHorizontal(0.f, std::min(float(Screen::get_width()), top->maxWidth));
        top->CalcHeight();
        top->SetVertical(0.f, std::min(float(Screen::get_height()), top->maxHeight));
    } else {
        LayoutSingleGroup(top);
    }
    LayoutWindowGroups(current.windows);
}

void GUILayoutUtility::LayoutFullScreen() {
    GUILayoutCache& current = Current();
    sr::Ref<GUILayoutGroup> top = current.topLevel;
    top->CalcWidth();
    top->SetHorizontal(0.f, float(Screen::get_width()));
    top->CalcHeight();
    top->SetVertical(0.f, float(Screen::get_height()));
    LayoutWindowGroups(current.windows);
}

void GUILayoutUtility::LayoutWindowGroups(const sr::Ref<GUILayoutGroup>& holder) {
    for (const sr::Ref<GUILayoutEntry>& child : *holder->entries) {
        if (child && !child->GetClass()->IsSubclassOf(GUILayoutGroup::StaticClass()))
            throw sr::Error<System::InvalidCastException>("Specified cast is not valid.");
        LayoutSingleGroup(sr::Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(child.get())));
    }
    holder->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(const sr::Ref<GUILayoutGroup>& group) {
    GUILayoutGroup& g = *group;
    if (!g.isWindow) {
        const float minW = g.minWidth, maxW = g.maxWidth;
        g.CalcWidth();
        g.SetHorizontal(g.rect.x, Clamp(g.maxWidth, minW, maxW));
        const float minH = g.minHeight, maxH = g.maxHeight;
        g.CalcHeight();
        g.SetVertical(g.rect.y, Clamp(g.maxHeight, minH, maxH));
        return;
    }
    g.CalcWidth();
    const Rect window = Internal_GetWindowRect(g.windowID);
    g.SetHorizontal(window.x, Clamp(window.width, g.minWidth, g.maxWidth));
    g.CalcHeight();
    g.SetVertical(window.y, Clamp(window.height, g.minHeight, g.maxHeight));
    Internal_MoveWindow(g.windowID, g.rect);
}

sr::Ref<GUILayoutGroup> GUILayoutUtility::CreateGroup(const sr::Class* type) {
    if (!type || !type->IsSubclassOf(GUILayoutGroup::StaticClass()))
        throw sr::Error<System::ArgumentException>("A layout group must be of class GUILayoutGroup or derive from it.");
    sr::Ref<System::Object> made(sr::ObjectNew(type));
    if (!made) throw sr::Error<System::ArgumentException>("The layout group class cannot be created.");
    made->Construct();
    return AsGroup(made.get());
}

sr::Ref<GUILayoutGroup> GUILayoutUtility::BeginLayoutGroup(const StyleRef& style, const GUILayoutOptionsRef& options,
                                                          const sr::Class* type) {
    GUILayoutCache& current = Current();
    sr::Ref<GUILayoutGroup> group;
    if (IsLayoutOrUsed(CurrentType())) {
        group = CreateGroup(type);
        group->set_style(style);
        if (options) group->ApplyOptions(options);
        current.topLevel->Add(group);
    } else {
        group = NextGroup(*current.topLevel);
        group->ResetCursor();
    }
    current.layoutGroups->Push(group);
    current.topLevel = group;
    return group;
}

void GUILayoutUtility::EndLayoutGroup() {
    GUILayoutCache& current = Current();
    current.layoutGroups->Pop();
    current.topLevel = AsGroup(current.layoutGroups->Peek());
}

sr::Ref<GUILayoutGroup> GUILayoutUtility::BeginLayoutArea(const StyleRef& style, const sr::Class* type) {
    GUILayoutCache& current = Current();
    sr::Ref<GUILayoutGroup> group;
    if (IsLayoutOrUsed(CurrentType())) {
        group = CreateGroup(type);
        group->set_style(style);
        current.windows->Add(group);
    } else {
        group = NextGroup(*current.windows);
        group->ResetCursor();
    }
    current.layoutGroups->Push(group);
    current.topLevel = group;
    return group;
}

Rect GUILayoutUtility::GetRect(const sr::Ref<GUIContent>& content, const StyleRef& style,
                               const GUILayoutOptionsRef& options) {
    GUIUtility::CheckOnGUI();
    GUILayoutCache& current = Current();
    switch (CurrentType()) {
    case EventType::Layout:
        if (style->get_heightDependsOnWidth()) {
            current.topLevel->Add(GUIWordWrapEntry::Create(style, content, options));
        } else {
            const Vector2 size = style->CalcSize(content);
            current.topLevel->Add(GUILayoutEntry::Create(size.x, size.x, size.y, size.y, style, options));
        }
        return kPlaceholder;
    case EventType::Used: return kPlaceholder;
    default: return current.topLevel->GetNext()->rect;
    }
}

Rect GUILayoutUtility::GetRect(float width, float height, const StyleRef& style, const GUILayoutOptionsRef& options) {
    return DoGetRect(width, width, height, height, style, options);
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                 const StyleRef& style, const GUILayoutOptionsRef& options) {
    GUILayoutCache& current = Current();
    switch (CurrentType()) {
    case EventType::Layout:
        current.topLevel->Add(GUILayoutEntry::Create(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return kPlaceholder;
    case EventType::Used: return kPlaceholder;
    default: return current.topLevel->GetNext()->rect;
    }
}

sr::Ref<GUIStyle> GUILayoutUtility::get_spaceStyle() {
    if (!s_SpaceStyle) {
        sr::Ref<GUIStyle> style = sr::New<GUIStyle>();
        style->set_stretchWidth(false);
        s_SpaceStyle.Set(style);
    }
    return s_SpaceStyle.GetRef();
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID) { return s_GetWindowRect(windowID); }

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect) { s_MoveWindow(windowID, &rect); }

void AddGUILayoutUtilityClasses(sr::Image& engine) {
    engine.Add<GUILayoutCache>();
    engine.Add<GUILayoutUtility>();
}

}  // namespace OrvanEngine
