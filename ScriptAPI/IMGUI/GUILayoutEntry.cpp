#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

#include <algorithm>
#include <string>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"

namespace OrvanEngine {

namespace {

// lo wins when lo > hi.
float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

bool IsNoneStyle(const GUIStyle* style) { return style == GUIStyle::get_none().get(); }
bool IsSpace(const GUILayoutEntry& entry) {
    return entry.get_style().get() == GUILayoutUtility::get_spaceStyle().get();
}

struct Offsets {
    float left, right, top, bottom;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

Offsets Read(const sr::Ref<RectOffset>& offset) {
    RectOffset& o = *offset;
    return {float(o.get_left()), float(o.get_right()), float(o.get_top()), float(o.get_bottom())};
}

Offsets MarginOf(GUILayoutEntry& entry) { return Read(entry.margin()); }
Offsets PaddingOf(const sr::Ref<GUIStyle>& style) { return Read(style->get_padding()); }

}  // namespace

sr::Ref<GUILayoutOption> GUILayoutOption::Create(int32_t type, sr::Ref<System::Object> value) {
    sr::Ref<GUILayoutOption> option = sr::New<GUILayoutOption>();
    option->type = type;
    option->value = std::move(value);
    return option;
}

// --- Entry

void GUILayoutEntry::InitLimits(float minW, float maxW, float minH, float maxH) {
    minWidth = minW;
    maxWidth = maxW;
    minHeight = minH;
    maxHeight = maxH;
    rect = Rect(0.f, 0.f, 0.f, 0.f);
}

sr::Ref<GUILayoutEntry> GUILayoutEntry::Create(float minW, float maxW, float minH, float maxH,
                                               const StyleRef& style) {
    sr::Ref<GUILayoutEntry> entry = sr::New<GUILayoutEntry>();
    entry->InitLimits(minW, maxW, minH, maxH);
    entry->set_style(style ? style : GUIStyle::get_none());
    return entry;
}

sr::Ref<GUILayoutEntry> GUILayoutEntry::Create(float minW, float maxW, float minH, float maxH, const StyleRef& style,
                                               const GUILayoutOptionsRef& options) {
    sr::Ref<GUILayoutEntry> entry = sr::New<GUILayoutEntry>();
    entry->InitLimits(minW, maxW, minH, maxH);
    entry->set_style(style);
    entry->ApplyOptions(options);
    return entry;
}

void GUILayoutEntry::set_style(const StyleRef& value) {
    m_Style = value;
    ApplyStyleSettings(value);
}

sr::Ref<RectOffset> GUILayoutEntry::margin() { return m_Style->get_margin(); }

void GUILayoutEntry::SetHorizontal(float x, float width) {
    rect.x = x;
    rect.width = width;
}

void GUILayoutEntry::SetVertical(float y, float height) {
    rect.y = y;
    rect.height = height;
}

void GUILayoutEntry::ApplyStyleSettings(const StyleRef& style) {
    GUIStyle& s = *style;
    stretchWidth = (s.get_fixedWidth() == 0.f && s.get_stretchWidth()) ? 1 : 0;
    stretchHeight = (s.get_fixedHeight() == 0.f && s.get_stretchHeight()) ? 1 : 0;
    m_Style = style;
}

void GUILayoutEntry::ApplyOptions(const GUILayoutOptionsRef& options) {
    if (!options) return;
    for (const sr::Ref<GUILayoutOption>& item : *options) {
        const GUILayoutOption& option = *item;
        switch (option.type) {
        case GUILayoutOption::kFixedWidth:
            minWidth = maxWidth = sr::Unbox<float>(option.value);
            stretchWidth = 0;
            break;
        case GUILayoutOption::kFixedHeight:
            minHeight = maxHeight = sr::Unbox<float>(option.value);
            stretchHeight = 0;
            break;
        case GUILayoutOption::kMinWidth:
            minWidth = sr::Unbox<float>(option.value);
            if (maxWidth < minWidth) maxWidth = minWidth;
            break;
        case GUILayoutOption::kMaxWidth:
            maxWidth = sr::Unbox<float>(option.value);
            if (minWidth > maxWidth) minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case GUILayoutOption::kMinHeight:
            minHeight = sr::Unbox<float>(option.value);
            if (maxHeight < minHeight) maxHeight = minHeight;
            break;
        case GUILayoutOption::kMaxHeight:
            maxHeight = sr::Unbox<float>(option.value);
            if (minHeight > maxHeight) minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case GUILayoutOption::kStretchWidth: stretchWidth = sr::Unbox<int32_t>(option.value); break;
        case GUILayoutOption::kStretchHeight: stretchHeight = sr::Unbox<int32_t>(option.value); break;
        default: break;
        }
    }
    if (maxWidth != 0.f && maxWidth < minWidth) maxWidth = minWidth;
    if (maxHeight != 0.f && maxHeight < minHeight) maxHeight = minHeight;
}

// --- Group

void GUILayoutGroup::Construct() {
    entries = EntryList::New();
    m_GroupMargin = RectOffset::Create(0, 0, 0, 0);
    InitLimits(0.f, 0.f, 0.f, 0.f);
    set_style(GUIStyle::get_none());
}

void GUILayoutGroup::Add(const sr::Ref<GUILayoutEntry>& entry) { entries->Add(entry); }

sr::Ref<GUILayoutEntry> GUILayoutGroup::GetNext() {
    if (cursor < entries->Count()) return (*entries)[cursor++];
    const std::string message =
        "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
        std::to_string(entries->Count()) + " controls when doing " +
        EventTypeName(Event::get_current()->get_rawType()) +
        ". The GUI code shows other controls than in the Layout event, and is aborted.";
    throw sr::Error<System::ArgumentException>(message.c_str());
}

void GUILayoutGroup::ApplyStyleSettings(const StyleRef& style) {
    GUILayoutEntry::ApplyStyleSettings(style);
    sr::Ref<RectOffset> from = style->get_margin();
    m_GroupMargin->set_left(from->get_left());
    m_GroupMargin->set_right(from->get_right());
    m_GroupMargin->set_top(from->get_top());
    m_GroupMargin->set_bottom(from->get_bottom());
}

void GUILayoutGroup::ApplyOptions(const GUILayoutOptionsRef& options) {
    if (!options) return;
    GUILayoutEntry::ApplyOptions(options);
    for (const sr::Ref<GUILayoutOption>& item : *options) {
        const GUILayoutOption& option = *item;
        switch (option.type) {
        case GUILayoutOption::kFixedWidth:
        case GUILayoutOption::kMinWidth:
        case GUILayoutOption::kMaxWidth: widthOptionGiven = true; break;
        case GUILayoutOption::kFixedHeight:
        case GUILayoutOption::kMinHeight:
        case GUILayoutOption::kMaxHeight: heightOptionGiven = true; break;
        case GUILayoutOption::kSpacing: spacing = float(sr::Unbox<int32_t>(option.value)); break;
        default: break;
        }
    }
}

void GUILayoutGroup::CalcWidth() {
    const StyleRef style = get_style();
    const int32_t count = entries->Count();
    if (count == 0) {
        minWidth = maxWidth = PaddingOf(style).Horizontal();
        return;
    }
    childMinWidth = childMaxWidth = 0.f;
    childStretchX = 0;
    float leftMin = 0.f, rightMin = 0.f;
    if (isVertical) {
        bool first = true;
        for (const sr::Ref<GUILayoutEntry>& item : *entries) {
            GUILayoutEntry& child = *item;
            child.CalcWidth();
            const Offsets m = MarginOf(child);
            if (!IsSpace(child)) {
                if (first) {
                    leftMin = m.left;
                    rightMin = m.right;
                    first = false;
                } else {
                    leftMin = std::min(leftMin, m.left);
                    rightMin = std::min(rightMin, m.right);
                }
                childMinWidth = std::max(childMinWidth, child.minWidth + m.Horizontal());
                childMaxWidth = std::max(childMaxWidth, child.maxWidth + m.Horizontal());
            }
            childStretchX += child.stretchWidth;
        }
        childMinWidth -= leftMin + rightMin;
        childMaxWidth -= leftMin + rightMin;
    } else {
        float lastMargin = 0.f;
        bool first = true;
        for (const sr::Ref<GUILayoutEntry>& item : *entries) {
            GUILayoutEntry& child = *item;
            child.CalcWidth();
            const Offsets m = MarginOf(child);
            if (IsSpace(child)) {
                childMinWidth += child.minWidth;
                childMaxWidth += child.maxWidth;
                childStretchX += child.stretchWidth;
                continue;
            }
            const float gap = first ? 0.f : std::max(lastMargin, m.left);
            first = false;
            childMinWidth += gap + child.minWidth + spacing;
            childMaxWidth += gap + child.maxWidth + spacing;
            lastMargin = m.right;
            childStretchX += child.stretchWidth;
        }
        childMinWidth -= spacing;
        childMaxWidth -= spacing;
        leftMin = MarginOf(*(*entries)[0]).left;
        rightMin = lastMargin;
    }
    float leftPad = 0.f, rightPad = 0.f;
    if (!IsNoneStyle(style.get()) || heightOptionGiven) {
        const Offsets pad = PaddingOf(style);
        leftPad = std::max(pad.left, leftMin);
        rightPad = std::max(pad.right, rightMin);
    } else {
        m_GroupMargin->set_left(int32_t(leftMin));
        m_GroupMargin->set_right(int32_t(rightMin));
    }
    minWidth = std::max(minWidth, childMinWidth + leftPad + rightPad);
    if (maxWidth == 0.f) {
        stretchWidth += childStretchX + (style->get_stretchWidth() ? 1 : 0);
        maxWidth = childMaxWidth + leftPad + rightPad;
    } else {
        stretchWidth = 0;
    }
    maxWidth = std::max(maxWidth, minWidth);
    if (style->get_fixedWidth() != 0.f) {
        minWidth = maxWidth = style->get_fixedWidth();
        stretchWidth = 0;
    }
}

void GUILayoutGroup::CalcHeight() {
    const StyleRef style = get_style();
    const int32_t count = entries->Count();
    if (count == 0) {
        minHeight = maxHeight = PaddingOf(style).Vertical();
        return;
    }
    childMinHeight = childMaxHeight = 0.f;
    childStretchY = 0;
    float topMin = 0.f, bottomMin = 0.f;
    if (isVertical) {
        float lastMargin = 0.f;
        bool first = true;
        for (const sr::Ref<GUILayoutEntry>& item : *entries) {
            GUILayoutEntry& child = *item;
            child.CalcHeight();
            const Offsets m = MarginOf(child);
            if (IsSpace(child)) {
                childMinHeight += child.minHeight;
                childMaxHeight += child.maxHeight;
                childStretchY += child.stretchHeight;
                continue;
            }
            const float gap = first ? 0.f : std::max(lastMargin, m.top);
            first = false;
            childMinHeight += gap + child.minHeight + spacing;
            childMaxHeight += gap + child.maxHeight + spacing;
            lastMargin = m.bottom;
            childStretchY += child.stretchHeight;
        }
        childMinHeight -= spacing;
        childMaxHeight -= spacing;
        topMin = MarginOf(*(*entries)[0]).top;
        bottomMin = lastMargin;
    } else {
        bool first = true;
        for (const sr::Ref<GUILayoutEntry>& item : *entries) {
            GUILayoutEntry& child = *item;
            child.CalcHeight();
            const Offsets m = MarginOf(child);
            if (!IsSpace(child)) {
                if (first) {
                    topMin = m.top;
                    bottomMin = m.bottom;
                    first = false;
                } else {
                    topMin = std::min(topMin, m.top);
                    bottomMin = std::min(bottomMin, m.bottom);
                }
                childMinHeight = std::max(childMinHeight, child.minHeight);
                childMaxHeight = std::max(childMaxHeight, child.maxHeight);
            }
            childStretchY += child.stretchHeight;
        }
    }
    float topPad = 0.f, bottomPad = 0.f;
    if (!IsNoneStyle(style.get()) || widthOptionGiven) {
        const Offsets pad = PaddingOf(style);
        topPad = std::max(pad.top, topMin);
        bottomPad = std::max(pad.bottom, bottomMin);
    } else {
        m_GroupMargin->set_top(int32_t(topMin));
        m_GroupMargin->set_bottom(int32_t(bottomMin));
    }
    minHeight = std::max(minHeight, childMinHeight + topPad + bottomPad);
    if (maxHeight == 0.f) {
        stretchHeight += childStretchY + (style->get_stretchHeight() ? 1 : 0);
        maxHeight = childMaxHeight + topPad + bottomPad;
    } else {
        stretchHeight = 0;
    }
    maxHeight = std::max(maxHeight, minHeight);
    if (style->get_fixedHeight() != 0.f) {
        minHeight = maxHeight = style->get_fixedHeight();
        stretchHeight = 0;
    }
}

namespace {

// One axis of a group's placement, so that both passes share the code.
struct Axis {
    bool horizontal;
    float Min(const GUILayoutEntry& e) const { return horizontal ? e.minWidth : e.minHeight; }
    float Max(const GUILayoutEntry& e) const { return horizontal ? e.maxWidth : e.maxHeight; }
    int32_t Stretch(const GUILayoutEntry& e) const { return horizontal ? e.stretchWidth : e.stretchHeight; }
    float Lead(const Offsets& o) const { return horizontal ? o.left : o.top; }
    float Trail(const Offsets& o) const { return horizontal ? o.right : o.bottom; }
    void Set(GUILayoutEntry& e, float position, float size) const {
        if (horizontal) e.SetHorizontal(position, size);
        else e.SetVertical(position, size);
    }
};

// Every child gets the group's whole extent on this axis.
void PlaceAcross(GUILayoutGroup& group, const Axis& axis, float pos, float size) {
    const sr::Ref<GUIStyle> style = group.get_style();
    const auto place = [&](GUILayoutEntry& child, float childPos, float childSize) {
        axis.Set(child, childPos, axis.Stretch(child) != 0 ? childSize
                                                          : Clamp(childSize, axis.Min(child), axis.Max(child)));
    };
    if (!IsNoneStyle(style.get())) {
        const Offsets pad = PaddingOf(style);
        for (const sr::Ref<GUILayoutEntry>& item : *group.entries) {
            GUILayoutEntry& child = *item;
            const Offsets m = MarginOf(child);
            const float lead = std::max(axis.Lead(m), axis.Lead(pad));
            place(child, pos + lead, size - std::max(axis.Trail(m), axis.Trail(pad)) - lead);
        }
    } else {
        const Offsets own = MarginOf(group);
        const float basePos = pos - axis.Lead(own);
        const float baseSize = axis.Lead(own) + axis.Trail(own) + size;
        for (const sr::Ref<GUILayoutEntry>& item : *group.entries) {
            GUILayoutEntry& child = *item;
            const Offsets m = MarginOf(child);
            place(child, basePos + axis.Lead(m), baseSize - axis.Lead(m) - axis.Trail(m));
        }
    }
}

// The children one after the other, sharing the extent by their limits and
// stretch weights; positions and sizes are rounded halves to even.
void PlaceAlong(GUILayoutGroup& group, const Axis& axis, float pos, float size, float childMin, float childMax,
                int32_t childStretch) {
    const sr::Ref<GUIStyle> style = group.get_style();
    const int32_t count = group.entries->Count();
    if (!IsNoneStyle(style.get())) {
        const Offsets pad = PaddingOf(style);
        float leadMar = axis.Lead(pad), trailMar = axis.Trail(pad);
        if (count > 0) {
            leadMar = std::max(leadMar, axis.Lead(MarginOf(*(*group.entries)[0])));
            trailMar = std::max(trailMar, axis.Trail(MarginOf(*(*group.entries)[count - 1])));
        }
        pos += leadMar;
        size -= trailMar + leadMar;
    }
    const float avail = size - group.spacing * float(count - 1);
    float scale = 0.f;
    if (childMin != childMax) scale = Clamp((avail - childMin) / (childMax - childMin), 0.f, 1.f);
    const float extra = (avail > childMax && childStretch > 0) ? (avail - childMax) / float(childStretch) : 0.f;
    float lastMargin = 0.f;
    bool first = true;
    for (const sr::Ref<GUILayoutEntry>& item : *group.entries) {
        GUILayoutEntry& child = *item;
        const float childSize = axis.Min(child) + scale * (axis.Max(child) - axis.Min(child)) +
                                extra * float(axis.Stretch(child));
        if (!IsSpace(child)) {
            const Offsets m = MarginOf(child);
            pos += std::max(lastMargin, first ? 0.f : axis.Lead(m));
            first = false;
            lastMargin = axis.Trail(m);
        }
        axis.Set(child, RoundHalfToEven(pos), RoundHalfToEven(childSize));
        pos += childSize + group.spacing;
    }
}

}  // namespace

void GUILayoutGroup::SetHorizontal(float x, float width) {
    GUILayoutEntry::SetHorizontal(x, width);
    if (localOrigin) x = 0.f;
    const Axis axis{true};
    if (isVertical) PlaceAcross(*this, axis, x, width);
    else PlaceAlong(*this, axis, x, width, childMinWidth, childMaxWidth, childStretchX);
}

void GUILayoutGroup::SetVertical(float y, float height) {
    GUILayoutEntry::SetVertical(y, height);
    if (entries->Count() == 0) return;
    if (localOrigin) y = 0.f;
    const Axis axis{false};
    if (isVertical) PlaceAlong(*this, axis, y, height, childMinHeight, childMaxHeight, childStretchY);
    else PlaceAcross(*this, axis, y, height);
}

// --- Scroll group

namespace {

// Room the scroll bars take: the horizontal bar's height, the vertical
// bar's width, each with its leading margin.
float HorizontalBarRoom(const sr::Ref<GUIStyle>& bar) { return bar->get_fixedHeight() + float(bar->get_margin()->get_top()); }
float VerticalBarRoom(const sr::Ref<GUIStyle>& bar) { return bar->get_fixedWidth() + float(bar->get_margin()->get_left()); }

}  // namespace

void GUIScrollGroup::CalcWidth() {
    const float givenMin = minWidth, givenMax = maxWidth;
    minWidth = maxWidth = 0.f;
    GUILayoutGroup::CalcWidth();
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (givenMin != 0.f || minWidth > 32.f) minWidth = givenMin != 0.f ? givenMin : 32.f;
    if (givenMax != 0.f) {
        maxWidth = givenMax;
        stretchWidth = 0;
    }
}

void GUIScrollGroup::CalcHeight() {
    const float givenMin = minHeight, givenMax = maxHeight;
    minHeight = maxHeight = 0.f;
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    if (needsHorizontalScrollbar) {
        const float room = HorizontalBarRoom(horizontalScrollbar);
        minHeight += room;
        maxHeight += room;
    }
    if (givenMin != 0.f || minHeight > 32.f) minHeight = givenMin != 0.f ? givenMin : 32.f;
    if (givenMax != 0.f) {
        maxHeight = givenMax;
        stretchHeight = 0;
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width) {
    const float avail = needsVerticalScrollbar ? width - VerticalBarRoom(verticalScrollbar) : width;
    needsHorizontalScrollbar = avail < calcMinWidth;
    minWidth = calcMinWidth;
    maxWidth = calcMaxWidth;
    const float content = needsHorizontalScrollbar ? calcMinWidth : avail;
    GUILayoutGroup::SetHorizontal(x, content);
    rect.width = width;
    clientWidth = content;
}

void GUIScrollGroup::SetVertical(float y, float height) {
    const float avail = needsHorizontalScrollbar ? height - HorizontalBarRoom(horizontalScrollbar) : height;
    if (avail < calcMinHeight) {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar) {
            // Room for the vertical bar: the content is laid out narrower
            // and word-wrapped children measured again.
            clientWidth = std::max(rect.width - VerticalBarRoom(verticalScrollbar), calcMinWidth);
            const float width = rect.width;
            SetHorizontal(rect.x, clientWidth);
            CalcHeight();
            rect.width = width;
        }
        const float givenMin = minHeight, givenMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = givenMin;
        maxHeight = givenMax;
        rect.height = height;
        clientHeight = calcMinHeight;
    } else {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, avail);
        rect.height = height;
        clientHeight = avail;
    }
}

// --- Word-wrapped entry

sr::Ref<GUIWordWrapEntry> GUIWordWrapEntry::Create(const StyleRef& style, const sr::Ref<GUIContent>& content,
                                                   const GUILayoutOptionsRef& options) {
    sr::Ref<GUIWordWrapEntry> entry = sr::New<GUIWordWrapEntry>();
    entry->InitLimits(0.f, 0.f, 0.f, 0.f);
    entry->set_style(style);
    entry->content = GUIContent::Copy(content);
    entry->ApplyOptions(options);
    entry->forcedMinHeight = entry->minHeight;
    entry->forcedMaxHeight = entry->maxHeight;
    return entry;
}

void GUIWordWrapEntry::CalcWidth() {
    if (minWidth != 0.f && maxWidth != 0.f) return;
    float measuredMin = 0.f, measuredMax = 0.f;
    get_style()->CalcMinMaxWidth(content, measuredMin, measuredMax);
    if (minWidth == 0.f) minWidth = measuredMin;
    if (maxWidth == 0.f) maxWidth = measuredMax;
}

void GUIWordWrapEntry::CalcHeight() {
    if (forcedMinHeight != 0.f && forcedMaxHeight != 0.f) return;
    const float height = get_style()->CalcHeight(content, rect.width);
    minHeight = forcedMinHeight != 0.f ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0.f ? forcedMaxHeight : height;
}

void AddGUILayoutEntryClasses(sr::Image& engine) {
    engine.Add<GUILayoutOption>();
    engine.Add<GUILayoutEntry>();
    engine.Add<GUILayoutGroup>();
    engine.Add<GUIScrollGroup>();
    engine.Add<GUIWordWrapEntry>();
}

}  // namespace OrvanEngine
