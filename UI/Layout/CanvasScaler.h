#pragma once
#include <cstdint>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Vector2.h"
#include "UI/Core/UIComponentBase.h"

namespace OrvanEngine::UI {

// Sets the scale factor and reference pixels per unit of the root canvas on
// its game object every frame: a constant pixel size, a size that follows
// the screen against a reference resolution, or a constant physical size
// from the screen's DPI. The setters only store; the next update applies.
// A divisor of 0 or less (the reference resolution, the default sprite
// DPI) or a scale that is not finite leaves the canvas as it is, with one
// warning per scaler.
class CanvasScaler : public UIComponentBase {
    SR_CLASS_IN("OrvanEngine.UI", CanvasScaler, UIComponentBase);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Canvas Scaler"), 101),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Canvas>()));

public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    void Construct() override;

    ScaleMode get_uiScaleMode() const { return m_UiScaleMode; }
    void set_uiScaleMode(ScaleMode value) { m_UiScaleMode = value; }
    float get_referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float get_scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float value) { m_ScaleFactor = value; }
    Vector2 get_referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 value) { m_ReferenceResolution = value; }
    ScreenMatchMode get_screenMatchMode() const { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = value; }
    float get_matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    Unit get_physicalUnit() const { return m_PhysicalUnit; }
    void set_physicalUnit(Unit value) { m_PhysicalUnit = value; }
    float get_fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void set_fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float get_defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void set_defaultSpriteDPI(float value) { m_DefaultSpriteDPI = value; }
    float get_dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Update() { Handle(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);

    virtual void Handle();
    virtual void HandleWorldCanvas();
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();
    // Each writes the canvas only when the value differs (exactly) from
    // the last one it wrote.
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

private:
    void Warn(const char* what);

    SR_SERIALIZE_FIELD(ScaleMode, m_UiScaleMode,
                       sr::Attr<FieldHintAttribute>(sr::Str("Determines how UI elements in the Canvas are scaled."))) =
        ScaleMode::ConstantPixelSize;
    SR_SERIALIZE_FIELD(float, m_ReferencePixelsPerUnit,
                       sr::Attr<FieldHintAttribute>(sr::Str("If a sprite has this 'Pixels Per Unit' setting, then "
                                                            "one pixel in the sprite will cover one unit in the UI."))) =
        100.0f;
    SR_SERIALIZE_FIELD(float, m_ScaleFactor,
                       sr::Attr<FieldHintAttribute>(sr::Str("Scales all UI elements in the Canvas by this factor."))) =
        1.0f;
    SR_SERIALIZE_FIELD(
        Vector2, m_ReferenceResolution,
        sr::Attr<FieldHintAttribute>(sr::Str(
            "The resolution the UI layout is designed for. If the screen resolution is larger, the UI will be scaled "
            "up, and if it's smaller, the UI will be scaled down. This is done in accordance with the Screen Match "
            "Mode."))) = Vector2(800.0f, 600.0f);
    SR_SERIALIZE_FIELD(ScreenMatchMode, m_ScreenMatchMode,
                       sr::Attr<FieldHintAttribute>(sr::Str("A mode used to scale the canvas area if the aspect ratio "
                                                            "of the current resolution doesn't fit the reference "
                                                            "resolution."))) = ScreenMatchMode::MatchWidthOrHeight;
    SR_SERIALIZE_FIELD(float, m_MatchWidthOrHeight,
                       sr::Attr<FieldHintAttribute>(sr::Str("Determines if the scaling is using the width or height "
                                                            "as reference, or a mix in between.")),
                       sr::Attr<FloatRangeAttribute>(0.0f, 1.0f)) = 0.0f;
    SR_SERIALIZE_FIELD(Unit, m_PhysicalUnit,
                       sr::Attr<FieldHintAttribute>(sr::Str("The physical unit to specify positions and sizes in."))) =
        Unit::Points;
    SR_SERIALIZE_FIELD(float, m_FallbackScreenDPI,
                       sr::Attr<FieldHintAttribute>(sr::Str("The DPI to assume if the screen DPI is not known."))) =
        96.0f;
    SR_SERIALIZE_FIELD(float, m_DefaultSpriteDPI,
                       sr::Attr<FieldHintAttribute>(sr::Str("The pixels per inch to use for sprites that have a "
                                                            "'Pixels Per Unit' setting that matches the 'Reference "
                                                            "Pixels Per Unit' setting."))) = 96.0f;
    SR_SERIALIZE_FIELD(float, m_DynamicPixelsPerUnit,
                       sr::Attr<FieldHintAttribute>(sr::Str("The amount of pixels per unit to use for dynamically "
                                                            "created bitmaps in the UI, such as Text."))) = 1.0f;

    SR_PRIVATE_FIELD(sr::Ref<Canvas>, m_Canvas);
    SR_PRIVATE_FIELD(float, m_PrevScaleFactor) = 1.0f;
    SR_PRIVATE_FIELD(float, m_PrevReferencePixelsPerUnit) = 100.0f;
    SR_PRIVATE_FIELD(bool, m_Warned) = false;
};

SR_ENUM(CanvasScaler::ScaleMode, "OrvanEngine.UI", "CanvasScaler/ScaleMode");
SR_ENUM(CanvasScaler::ScreenMatchMode, "OrvanEngine.UI", "CanvasScaler/ScreenMatchMode");
SR_ENUM(CanvasScaler::Unit, "OrvanEngine.UI", "CanvasScaler/Unit");

}  // namespace OrvanEngine::UI
