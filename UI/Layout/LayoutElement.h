#pragma once
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

// Overrides the sizes of its rectangle for the layout (priority 1); a
// negative size leaves that size to the other elements.
class LayoutElement : public UIComponentBase, public ILayoutElement, public ILayoutIgnorer {
    SR_CLASS_IN("OrvanEngine.UI", LayoutElement, UIComponentBase);
    SR_IMPLEMENTS(ILayoutElement);
    SR_IMPLEMENTS(ILayoutIgnorer);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Layout Element"), 140),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    bool get_ignoreLayout() override { return m_IgnoreLayout; }
    void set_ignoreLayout(bool value) { Set(m_IgnoreLayout, value); }
    float get_minWidth() override { return m_MinWidth; }
    void set_minWidth(float value) { Set(m_MinWidth, value); }
    float get_minHeight() override { return m_MinHeight; }
    void set_minHeight(float value) { Set(m_MinHeight, value); }
    float get_preferredWidth() override { return m_PreferredWidth; }
    void set_preferredWidth(float value) { Set(m_PreferredWidth, value); }
    float get_preferredHeight() override { return m_PreferredHeight; }
    void set_preferredHeight(float value) { Set(m_PreferredHeight, value); }
    float get_flexibleWidth() override { return m_FlexibleWidth; }
    void set_flexibleWidth(float value) { Set(m_FlexibleWidth, value); }
    float get_flexibleHeight() override { return m_FlexibleHeight; }
    void set_flexibleHeight(float value) { Set(m_FlexibleHeight, value); }
    int32_t get_layoutPriority() override { return 1; }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnTransformParentChanged);
    SR_METHOD(OnBeforeTransformParentChanged);
    SR_METHOD(OnDidApplyAnimationProperties);

    // While active, asks for a layout rebuild of its rectangle.
    void SetDirty();

private:
    template <class T>
    void Set(T& field, T value);

    SR_SERIALIZE_FIELD(bool, m_IgnoreLayout) = false;
    SR_SERIALIZE_FIELD(float, m_MinWidth) = -1;
    SR_SERIALIZE_FIELD(float, m_MinHeight) = -1;
    SR_SERIALIZE_FIELD(float, m_PreferredWidth) = -1;
    SR_SERIALIZE_FIELD(float, m_PreferredHeight) = -1;
    SR_SERIALIZE_FIELD(float, m_FlexibleWidth) = -1;
    SR_SERIALIZE_FIELD(float, m_FlexibleHeight) = -1;
};

}  // namespace OrvanEngine::UI
