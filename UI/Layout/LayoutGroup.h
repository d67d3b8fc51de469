#pragma once
#include <cstdint>

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "UI/Core/Pools.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

// Places and sizes the child rectangles of its own rectangle, and reports
// the sizes that takes as a layout element of its parent. The sizes and
// the list of children hold from the horizontal input pass of one rebuild
// to the next.
class LayoutGroup : public UIComponentBase, public ILayoutElement, public ILayoutGroup {
    SR_CLASS_IN("OrvanEngine.UI", LayoutGroup, UIComponentBase);
    SR_IMPLEMENTS(ILayoutElement);
    SR_IMPLEMENTS(ILayoutController);
    SR_IMPLEMENTS(ILayoutGroup);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()),
                 sr::Attr<SingleComponentAttribute>());

public:
    void Construct() override;

    // The stored offset itself: changing its numbers marks nothing dirty.
    sr::Ref<RectOffset> get_padding() const { return m_Padding; }
    void set_padding(const sr::Ref<RectOffset>& value);
    TextAnchor get_childAlignment() const { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }
    sr::Ref<RectTransform> get_rectTransform();
    const sr::Ref<ListOfRefs<RectTransform>>& get_rectChildren() const { return m_RectChildren; }

    // Collects the children that take part; the groups go on from here.
    void CalculateLayoutInputHorizontal() override;
    float get_minWidth() override { return m_TotalMinSize.x; }
    float get_preferredWidth() override { return m_TotalPreferredSize.x; }
    float get_flexibleWidth() override { return m_TotalFlexibleSize.x; }
    float get_minHeight() override { return m_TotalMinSize.y; }
    float get_preferredHeight() override { return m_TotalPreferredSize.y; }
    float get_flexibleHeight() override { return m_TotalFlexibleSize.y; }
    int32_t get_layoutPriority() override { return 0; }

    float GetTotalMinSize(int32_t axis) const { return axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y; }
    float GetTotalPreferredSize(int32_t axis) const {
        return axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y;
    }
    float GetTotalFlexibleSize(int32_t axis) const {
        return axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y;
    }
    // Where a block of the size starts on the axis once padding and the
    // child alignment place it (a block larger than the room starts before
    // the padding's edge by the same rule).
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    // No parent, or a parent without a layout group (enabled or not).
    bool get_isRootLayoutGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;
    virtual void OnTransformChildrenChanged() { SetDirty(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDidApplyAnimationProperties);
    SR_METHOD(OnRectTransformDimensionsChange);
    SR_METHOD(OnTransformChildrenChanged);

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Places the child inset pos from its parent's left (axis 0) or top
    // (axis 1) edge, with the size; nothing for a null or destroyed child.
    static void SetChildAlongAxis(const sr::Ref<RectTransform>& rect, int32_t axis, float pos, float size);
    // While active, asks for a layout rebuild of the group's rectangle.
    void SetDirty();
    // Stores a different value and marks the group dirty; an equal one
    // (exact numbers, equal enumerations) changes nothing.
    template <class T>
    void SetProperty(T& current, T value) {
        if (PropertyUpdate::SetValue(current, value)) SetDirty();
    }
    void SetProperty(Vector2& current, Vector2 value);

    float PaddingSum(int32_t axis) const;
    float PaddingStart(int32_t axis) const;

private:
    SR_SERIALIZE_FIELD(sr::Ref<RectOffset>, m_Padding);
    SR_SERIALIZE_FIELD(TextAnchor, m_ChildAlignment,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_Alignment"))) =
        TextAnchor::UpperLeft;
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_Rect);
    SR_PRIVATE_FIELD(Vector2, m_TotalMinSize);
    SR_PRIVATE_FIELD(Vector2, m_TotalPreferredSize);
    SR_PRIVATE_FIELD(Vector2, m_TotalFlexibleSize);
    SR_PRIVATE_FIELD(sr::Ref<ListOfRefs<RectTransform>>, m_RectChildren);
};

// Children in one row or column, sized between their minimum, preferred
// and flexible sizes.
class LinearLayoutGroup : public LayoutGroup {
    SR_CLASS_IN("OrvanEngine.UI", LinearLayoutGroup, LayoutGroup);

public:
    void Construct() override;

    float get_spacing() const { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool get_childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool get_childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

protected:
    // The group's own sizes on the axis; isVertical says which axis the
    // children line up along.
    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    float FlexibleOf(const sr::Ref<RectTransform>& child, int32_t axis) const;

    SR_SERIALIZE_FIELD(float, m_Spacing) = 0.0f;
    SR_SERIALIZE_FIELD(bool, m_ChildForceExpandWidth) = true;
    SR_SERIALIZE_FIELD(bool, m_ChildForceExpandHeight) = true;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    SR_CLASS_IN("OrvanEngine.UI", HorizontalLayoutGroup, LinearLayoutGroup);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Horizontal Layout Group"), 150));

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    SR_CLASS_IN("OrvanEngine.UI", VerticalLayoutGroup, LinearLayoutGroup);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Vertical Layout Group"), 151));

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace OrvanEngine::UI
