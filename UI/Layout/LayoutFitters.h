#pragma once
#include <cstdint>

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

// Sizes its own rectangle to the minimum or preferred size its layout
// elements report, in the layout passes (before the groups on the same
// rectangle).
class ContentSizeFitter : public UIComponentBase, public ILayoutSelfController {
    SR_CLASS_IN("OrvanEngine.UI", ContentSizeFitter, UIComponentBase);
    SR_IMPLEMENTS(ILayoutController);
    SR_IMPLEMENTS(ILayoutSelfController);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Content Size Fitter"), 141),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode get_horizontalFit() const { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() const { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    sr::Ref<RectTransform> get_rectTransform();

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnRectTransformDimensionsChange);

    void SetDirty();

private:
    void HandleSelfFittingAlongAxis(int32_t axis);

    SR_SERIALIZE_FIELD(FitMode, m_HorizontalFit) = FitMode::Unconstrained;
    SR_SERIALIZE_FIELD(FitMode, m_VerticalFit) = FitMode::Unconstrained;
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_Rect);
};

// Keeps its rectangle at a width-to-height ratio: one side drives the
// other, or the rectangle fits inside or around its parent's. Acts at
// once, not in the layout passes. A ratio of 0 or less, or a size that
// comes out not finite, leaves the rectangle as it is (with one warning
// per fitter).
class AspectRatioFitter : public UIComponentBase, public ILayoutSelfController {
    SR_CLASS_IN("OrvanEngine.UI", AspectRatioFitter, UIComponentBase);
    SR_IMPLEMENTS(ILayoutController);
    SR_IMPLEMENTS(ILayoutSelfController);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Aspect Ratio Fitter"), 142),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    enum class AspectMode : int32_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    void Construct() override;

    AspectMode get_aspectMode() const { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() const { return m_AspectRatio; }
    void set_aspectRatio(float value);
    sr::Ref<RectTransform> get_rectTransform();

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnRectTransformDimensionsChange);

    // While active, fits the rectangle at once.
    void SetDirty() { UpdateRect(); }
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
    Vector2 GetParentSize();

private:
    void UpdateRect();
    void WarnOnce();

    SR_SERIALIZE_FIELD(AspectMode, m_AspectMode) = AspectMode::None;
    SR_SERIALIZE_FIELD(float, m_AspectRatio) = 1.0f;
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_Rect);
    SR_PRIVATE_FIELD(bool, m_Warned) = false;
};

SR_ENUM(ContentSizeFitter::FitMode, "OrvanEngine.UI", "ContentSizeFitter/FitMode");
SR_ENUM(AspectRatioFitter::AspectMode, "OrvanEngine.UI", "AspectRatioFitter/AspectMode");

}  // namespace OrvanEngine::UI
