#pragma once
#include <cstdint>

#include "ScriptAPI/RectTransform.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

// The sizes a rectangle wants, merged from every enabled layout element on
// it: the highest priority with an opinion wins, and among equal
// priorities the largest value.
class LayoutUtility {
public:
    using Property = float (*)(ILayoutElement&);

    static float GetMinSize(const sr::Ref<RectTransform>& rect, int32_t axis);
    static float GetPreferredSize(const sr::Ref<RectTransform>& rect, int32_t axis);
    static float GetFlexibleSize(const sr::Ref<RectTransform>& rect, int32_t axis);
    static float GetMinWidth(const sr::Ref<RectTransform>& rect);
    // Never below the minimum width.
    static float GetPreferredWidth(const sr::Ref<RectTransform>& rect);
    static float GetFlexibleWidth(const sr::Ref<RectTransform>& rect);
    static float GetMinHeight(const sr::Ref<RectTransform>& rect);
    static float GetPreferredHeight(const sr::Ref<RectTransform>& rect);
    static float GetFlexibleHeight(const sr::Ref<RectTransform>& rect);
    // 0 (not the default) for a null or destroyed rectangle. source gets the
    // component that gave the value, null when the default stands.
    static float GetLayoutProperty(const sr::Ref<RectTransform>& rect, Property property, float defaultValue);
    static float GetLayoutProperty(const sr::Ref<RectTransform>& rect, Property property, float defaultValue,
                                   sr::Ref<Component>& source);
};

}  // namespace OrvanEngine::UI
