#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ObjectStack.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// The layout tree of one behaviour's on-GUI code or of one window: the
// innermost open group, the open groups (the root at the bottom) and the
// holder of the free-standing areas.
class GUILayoutCache final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayoutCache, System::Object);

public:
    // A new root group, pushed, and a new area holder.
    void Construct() override;

    SR_FIELD(sr::Ref<GUILayoutGroup>, topLevel);
    SR_FIELD(sr::Ref<sr::ObjectStack>, layoutGroups);
    SR_FIELD(sr::Ref<GUILayoutGroup>, windows);
};

// Automatic layout: the Layout event records the requests as a tree and
// answers a placeholder; the tree is then laid out, and the later events of
// the frame take the computed rectangles in request order.
class GUILayoutUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayoutUtility, System::Object);

public:
    using StyleRef = sr::Ref<GUIStyle>;

    // The ID's cache (made on first use), now the current one. Behaviours
    // and windows have separate caches.
    static sr::Ref<GUILayoutCache> SelectCache(int32_t id, bool isWindow);
    // The current working set (its references point at the selected cache's).
    static sr::Ref<GUILayoutCache> GetCurrent();

    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, const StyleRef& style, const GUILayoutOptionsRef& options);
    // Lays out the current tree within the screen (or, for a window, within
    // the window's rectangle), then the areas.
    static void Layout();
    static void LayoutFullScreen();
    static void LayoutWindowGroups(const sr::Ref<GUILayoutGroup>& holder);
    static void LayoutSingleGroup(const sr::Ref<GUILayoutGroup>& group);

    // A new group of the class (ArgumentException for a class that is no group).
    static sr::Ref<GUILayoutGroup> CreateGroup(const sr::Class* type);
    static sr::Ref<GUILayoutGroup> BeginLayoutGroup(const StyleRef& style, const GUILayoutOptionsRef& options,
                                                    const sr::Class* type);
    static void EndLayoutGroup();
    static sr::Ref<GUILayoutGroup> BeginLayoutArea(const StyleRef& style, const sr::Class* type);

    // The placeholder (0, 0, 1, 1) in Layout and Used events, else the
    // rectangle computed for this request.
    static Rect GetRect(const sr::Ref<GUIContent>& content, const StyleRef& style, const GUILayoutOptionsRef& options);
    static Rect GetRect(float width, float height, const StyleRef& style, const GUILayoutOptionsRef& options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, const StyleRef& style,
                          const GUILayoutOptionsRef& options);

    // The style of spaces (no stretch across): the group arithmetic knows
    // spaces by it.
    static StyleRef get_spaceStyle();

    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);

    static constexpr Rect kPlaceholder{0.f, 0.f, 1.f, 1.f};
};

void AddGUILayoutUtilityClasses(sr::Image& engine);

}  // namespace OrvanEngine
