#include "UI/Layout/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "ScriptAPI/Behaviour.h"
#include "UI/Core/Pools.h"

namespace OrvanEngine::UI {

namespace {
float MinWidth(ILayoutElement& e) { return e.get_minWidth(); }
float PreferredWidth(ILayoutElement& e) { return e.get_preferredWidth(); }
float FlexibleWidth(ILayoutElement& e) { return e.get_flexibleWidth(); }
float MinHeight(ILayoutElement& e) { return e.get_minHeight(); }
float PreferredHeight(ILayoutElement& e) { return e.get_preferredHeight(); }
float FlexibleHeight(ILayoutElement& e) { return e.get_flexibleHeight(); }
}  // namespace

float LayoutUtility::GetMinSize(const sr::Ref<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const sr::Ref<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const sr::Ref<RectTransform>& rect, int32_t axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}
float LayoutUtility::GetMinWidth(const sr::Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &MinWidth, 0); }
float LayoutUtility::GetPreferredWidth(const sr::Ref<RectTransform>& rect) {
    return std::max(GetLayoutProperty(rect, &MinWidth, 0), GetLayoutProperty(rect, &PreferredWidth, 0));
}
float LayoutUtility::GetFlexibleWidth(const sr::Ref<RectTransform>& rect) {
    return GetLayoutProperty(rect, &FlexibleWidth, 0);
}
float LayoutUtility::GetMinHeight(const sr::Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &MinHeight, 0); }
float LayoutUtility::GetPreferredHeight(const sr::Ref<RectTransform>& rect) {
    return std::max(GetLayoutProperty(rect, &MinHeight, 0), GetLayoutProperty(rect, &PreferredHeight, 0));
}
float LayoutUtility::GetFlexibleHeight(const sr::Ref<RectTransform>& rect) {
    return GetLayoutProperty(rect, &FlexibleHeight, 0);
}

float LayoutUtility::GetLayoutProperty(const sr::Ref<RectTransform>& rect, Property property, float defaultValue) {
    sr::Ref<Component> source;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(const sr::Ref<RectTransform>& rect, Property property, float defaultValue,
                                       sr::Ref<Component>& source) {
    source = nullptr;
    if (rect == nullptr) return 0;
    PooledComponents list;
    GetComponentsOf<ILayoutElement>(*rect, list.get());
    float best = defaultValue;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < list->Count(); ++i) {
        const sr::Ref<Component>& component = (*list)[i];
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->get_isActiveAndEnabled())
            continue;
        ILayoutElement* element = AsInterface<ILayoutElement>(component);
        const int32_t priority = element->get_layoutPriority();
        if (priority < bestPriority) continue;
        const float value = property(*element);
        if (value < 0) continue;
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
            source = component;
        } else if (value > best) {
            best = value;
            source = component;
        }
    }
    return best;
}

}  // namespace OrvanEngine::UI
