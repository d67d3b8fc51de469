#include "UI/Layout/LayoutGroup.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/Layout/LayoutRebuilder.h"
#include "UI/Layout/LayoutUtility.h"

namespace OrvanEngine::UI {

void LayoutGroup::Construct() {
    m_Padding = sr::New<RectOffset>();
    m_RectChildren = ListOfRefs<RectTransform>::New();
    UIComponentBase::Construct();
    if (!m_Padding.get()) m_Padding = sr::New<RectOffset>();
}

void LayoutGroup::set_padding(const sr::Ref<RectOffset>& value) {
    if (PropertyUpdate::SetReference(m_Padding, value)) SetDirty();
}

void LayoutGroup::SetProperty(Vector2& current, Vector2 value) {
    // Component by component, exactly (the vectors' own == is approximate).
    float x = current.x, y = current.y;
    // Both set, whichever changes: no short circuit.
    const bool changedX = PropertyUpdate::SetValue(x, value.x);
    const bool changedY = PropertyUpdate::SetValue(y, value.y);
    const bool changed = changedX || changedY;
    if (!changed) return;
    current = value;
    SetDirty();
}

sr::Ref<RectTransform> LayoutGroup::get_rectTransform() {
    if (m_Rect == nullptr) m_Rect = Object::As<RectTransform>(get_transform());
    return m_Rect;
}

float LayoutGroup::PaddingSum(int32_t axis) const {
    if (!m_Padding.get()) return 0.0f;
    return float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
}

float LayoutGroup::PaddingStart(int32_t axis) const {
    if (!m_Padding.get()) return 0.0f;
    return float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren->Clear();
    sr::Ref<RectTransform> rect = get_rectTransform();
    if (rect == nullptr) return;
    for (int32_t i = 0, n = rect->get_childCount(); i < n; ++i) {
        sr::Ref<RectTransform> child = Object::As<RectTransform>(rect->GetChild(i));
        if (child == nullptr) continue;
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(child->GetComponent(sr::GetSystemType<ILayoutIgnorer>()).get());
        if (child->get_gameObject()->get_activeInHierarchy() && (!ignorer || !ignorer->get_ignoreLayout()))
            m_RectChildren->Add(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis) {
    (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = totalMin;
    (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = totalFlexible;
}

float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) {
    const float requiredSpace = requiredSpaceWithoutPadding + PaddingSum(axis);
    const Rect r = get_rectTransform()->get_rect();
    const float surplus = (axis == 0 ? r.width : r.height) - requiredSpace;
    const int32_t alignment = int32_t(m_ChildAlignment);
    const float factor = float(axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
    return PaddingStart(axis) + surplus * factor;
}

void LayoutGroup::SetChildAlongAxis(const sr::Ref<RectTransform>& rect, int32_t axis, float pos, float size) {
    if (rect == nullptr) return;
    rect->SetEdgeInsetAndSize(axis == 0 ? RectTransform::Left : RectTransform::Top, pos, size);
}

bool LayoutGroup::get_isRootLayoutGroup() {
    sr::Ref<Transform> parent = get_transform()->get_parent();
    if (parent == nullptr) return true;
    return parent->GetComponent(sr::GetSystemType<ILayoutGroup>()) == nullptr;
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable() {
    UIComponentBase::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // No longer active, so not through SetDirty.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIComponentBase::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    UIComponentBase::OnRectTransformDimensionsChange();
    // A parent group resizing this one rebuilds it anyway.
    if (get_isRootLayoutGroup()) SetDirty();
}

// --- Rows and columns ---

void LinearLayoutGroup::Construct() {
    m_ChildForceExpandWidth = true;
    m_ChildForceExpandHeight = true;
    LayoutGroup::Construct();
}

float LinearLayoutGroup::FlexibleOf(const sr::Ref<RectTransform>& child, int32_t axis) const {
    float flexible = LayoutUtility::GetFlexibleSize(child, axis);
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight) flexible = Mathf::Max(flexible, 1.0f);
    return flexible;
}

void LinearLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical) {
    const float padding = PaddingSum(axis);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    const bool alongOtherAxis = isVertical != (axis == 1);
    const ListOfRefs<RectTransform>& children = *get_rectChildren();
    for (int32_t i = 0; i < children.Count(); ++i) {
        const sr::Ref<RectTransform>& child = children[i];
        const float min = LayoutUtility::GetMinSize(child, axis);
        const float preferred = LayoutUtility::GetPreferredSize(child, axis);
        const float flexible = FlexibleOf(child, axis);
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && children.Count() > 0) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    SetLayoutInputForAxis(totalMin, Mathf::Max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical) {
    const Rect r = get_rectTransform()->get_rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool alongOtherAxis = isVertical != (axis == 1);
    const ListOfRefs<RectTransform>& children = *get_rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - PaddingSum(axis);
        for (int32_t i = 0; i < children.Count(); ++i) {
            const sr::Ref<RectTransform>& child = children[i];
            if (child == nullptr) continue;
            const float min = LayoutUtility::GetMinSize(child, axis);
            const float preferred = LayoutUtility::GetPreferredSize(child, axis);
            const float flexible = FlexibleOf(child, axis);
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, required), required);
        }
        return;
    }
    const float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    float pos = PaddingStart(axis);
    if (totalFlexible == 0.0f && totalPreferred < size)
        pos = GetStartOffset(axis, totalPreferred - PaddingSum(axis));
    const float lerp =
        totalMin == totalPreferred ? 0.0f : Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    const float flexMultiplier =
        size > totalPreferred && totalFlexible > 0.0f ? (size - totalPreferred) / totalFlexible : 0.0f;
    for (int32_t i = 0; i < children.Count(); ++i) {
        const sr::Ref<RectTransform>& child = children[i];
        if (child == nullptr) continue;
        const float min = LayoutUtility::GetMinSize(child, axis);
        const float preferred = LayoutUtility::GetPreferredSize(child, axis);
        const float flexible = FlexibleOf(child, axis);
        const float childSize = Mathf::Lerp(min, preferred, lerp) + flexible * flexMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

}  // namespace OrvanEngine::UI
