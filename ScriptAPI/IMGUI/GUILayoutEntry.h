#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Rect.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// One size limit or stretch weight for a layouted control or group.
class GUILayoutOption final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayoutOption, System::Object);

public:
    enum Type : int32_t {
        kFixedWidth = 0,
        kFixedHeight = 1,
        kMinWidth = 2,
        kMaxWidth = 3,
        kMinHeight = 4,
        kMaxHeight = 5,
        kStretchWidth = 6,
        kStretchHeight = 7,
        kSpacing = 13,
    };
    static sr::Ref<GUILayoutOption> Create(int32_t type, sr::Ref<System::Object> value);

    SR_FIELD(int32_t, type) = 0;
    SR_FIELD(sr::Ref<System::Object>, value);
};

using GUILayoutOptions = sr::Array<sr::Ref<GUILayoutOption>>;
using GUILayoutOptionsRef = sr::Ref<GUILayoutOptions>;

// A node of the layout tree: a control's size limits and stretch weights,
// and the rectangle the layout passes gave it.
class GUILayoutEntry : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUILayoutEntry, System::Object);

public:
    using StyleRef = sr::Ref<GUIStyle>;

    // Fixed limits; a null style stands for the shared empty style.
    static sr::Ref<GUILayoutEntry> Create(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                          const StyleRef& style);
    // The same with options applied after the style (no null substitution).
    static sr::Ref<GUILayoutEntry> Create(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                          const StyleRef& style, const GUILayoutOptionsRef& options);

    StyleRef get_style() const { return m_Style; }
    // Stores the style and applies its stretch (and, for groups, margin)
    // settings.
    void set_style(const StyleRef& value);

    virtual sr::Ref<RectOffset> margin();
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    virtual void ApplyStyleSettings(const StyleRef& style);
    virtual void ApplyOptions(const GUILayoutOptionsRef& options);

    SR_FIELD(float, minWidth) = 0.f;
    SR_FIELD(float, maxWidth) = 0.f;
    SR_FIELD(float, minHeight) = 0.f;
    SR_FIELD(float, maxHeight) = 0.f;
    SR_FIELD(Rect, rect);
    SR_FIELD(int32_t, stretchWidth) = 0;
    SR_FIELD(int32_t, stretchHeight) = 0;

protected:
    void InitLimits(float minW, float maxW, float minH, float maxH);

private:
    SR_PRIVATE_FIELD(StyleRef, m_Style);
};

// A horizontal or vertical block: its children in request order, laid out
// along one axis.
class GUILayoutGroup : public GUILayoutEntry {
    SR_CLASS_IN("OrvanEngine", GUILayoutGroup, GUILayoutEntry);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<GUILayoutEntry>>;

    // Limits 0, the shared empty style, stacked vertically.
    void Construct() override;

    void Add(const sr::Ref<GUILayoutEntry>& entry);
    // The next child in order; ArgumentException past the last one (the
    // on-GUI code asked for more controls than the layout pass saw).
    sr::Ref<GUILayoutEntry> GetNext();
    void ResetCursor() { cursor = 0; }

    sr::Ref<RectOffset> margin() override { return m_GroupMargin; }
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;
    void ApplyStyleSettings(const StyleRef& style) override;
    void ApplyOptions(const GUILayoutOptionsRef& options) override;

    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_FIELD(bool, isVertical) = true;
    SR_FIELD(bool, localOrigin) = false;
    SR_FIELD(float, spacing) = 0.f;
    SR_FIELD(bool, isWindow) = false;
    SR_FIELD(int32_t, windowID) = -1;
    SR_FIELD(int32_t, cursor) = 0;
    SR_FIELD(int32_t, childStretchX) = 100;
    SR_FIELD(int32_t, childStretchY) = 100;
    SR_FIELD(bool, heightOptionGiven) = false;
    SR_FIELD(bool, widthOptionGiven) = false;
    SR_FIELD(float, childMinWidth) = 100.f;
    SR_FIELD(float, childMaxWidth) = 100.f;
    SR_FIELD(float, childMinHeight) = 100.f;
    SR_FIELD(float, childMaxHeight) = 100.f;

private:
    SR_PRIVATE_FIELD(sr::Ref<RectOffset>, m_GroupMargin);
};

// The group of a layouted scroll view: it reports at most 32 pixels of
// minimum size to its parent and scrolls what does not fit.
class GUIScrollGroup final : public GUILayoutGroup {
    SR_CLASS_IN("OrvanEngine", GUIScrollGroup, GUILayoutGroup);

public:
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;

    SR_FIELD(float, calcMinWidth) = 0.f;
    SR_FIELD(float, calcMaxWidth) = 0.f;
    SR_FIELD(float, calcMinHeight) = 0.f;
    SR_FIELD(float, calcMaxHeight) = 0.f;
    SR_FIELD(float, clientWidth) = 0.f;
    SR_FIELD(float, clientHeight) = 0.f;
    SR_FIELD(bool, needsHorizontalScrollbar) = false;
    SR_FIELD(bool, needsVerticalScrollbar) = false;
    SR_FIELD(StyleRef, horizontalScrollbar);
    SR_FIELD(StyleRef, verticalScrollbar);
};

// A word-wrapped control: its height follows the width it was given.
class GUIWordWrapEntry final : public GUILayoutEntry {
    SR_CLASS_IN("OrvanEngine", GUIWordWrapEntry, GUILayoutEntry);

public:
    static sr::Ref<GUIWordWrapEntry> Create(const StyleRef& style, const sr::Ref<GUIContent>& content,
                                            const GUILayoutOptionsRef& options);

    void CalcWidth() override;
    void CalcHeight() override;

    SR_FIELD(sr::Ref<GUIContent>, content);
    SR_FIELD(float, forcedMinHeight) = 0.f;
    SR_FIELD(float, forcedMaxHeight) = 0.f;
};

void AddGUILayoutEntryClasses(sr::Image& engine);

}  // namespace OrvanEngine
