#include "UI/Layout/CanvasScaler.h"

#include <cmath>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Mathf.h"

namespace OrvanEngine::UI {

namespace {

constexpr int32_t kWorldSpace = 2;

float DotsPerUnit(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Inches: return 1.0f;
    case CanvasScaler::Unit::Points: return 72.0f;
    case CanvasScaler::Unit::Picas: return 6.0f;
    default: return 1.0f;
    }
}

}  // namespace

void CanvasScaler::Construct() {
    m_UiScaleMode = ScaleMode::ConstantPixelSize;
    m_ReferencePixelsPerUnit = 100.0f;
    m_ScaleFactor = 1.0f;
    m_ReferenceResolution = Vector2(800.0f, 600.0f);
    m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    m_MatchWidthOrHeight = 0.0f;
    m_PhysicalUnit = Unit::Points;
    m_FallbackScreenDPI = 96.0f;
    m_DefaultSpriteDPI = 96.0f;
    m_DynamicPixelsPerUnit = 1.0f;
    m_PrevScaleFactor = 1.0f;
    m_PrevReferencePixelsPerUnit = 100.0f;
    UIComponentBase::Construct();
}

void CanvasScaler::OnEnable() {
    UIComponentBase::OnEnable();
    m_Canvas = GetComponent<Canvas>();
    Handle();
}

void CanvasScaler::OnDisable() {
    SetScaleFactor(1.0f);
    SetReferencePixelsPerUnit(100.0f);
    UIComponentBase::OnDisable();
}

void CanvasScaler::Handle() {
    if (m_Canvas == nullptr || !m_Canvas->get_isRootCanvas()) return;
    if (m_Canvas->get_renderMode() == kWorldSpace) {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize: HandleConstantPixelSize(); break;
    case ScaleMode::ScaleWithScreenSize: HandleScaleWithScreenSize(); break;
    case ScaleMode::ConstantPhysicalSize: HandleConstantPhysicalSize(); break;
    default: break;
    }
}

void CanvasScaler::HandleWorldCanvas() {
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    const Vector2 reference = m_ReferenceResolution;
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f))
        return Warn("its reference resolution needs a width and a height above 0");
    const float width = float(Screen::get_width()), height = float(Screen::get_height());
    float scale = 0.0f;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float logWidth = std::log2(width / reference.x);
        const float logHeight = std::log2(height / reference.y);
        const float logWeighted = logWidth + (logHeight - logWidth) * Mathf::Clamp01(m_MatchWidthOrHeight);
        scale = std::pow(2.0f, logWeighted);
        break;
    }
    case ScreenMatchMode::Expand: scale = Mathf::Min(width / reference.x, height / reference.y); break;
    case ScreenMatchMode::Shrink: scale = Mathf::Max(width / reference.x, height / reference.y); break;
    default: scale = 0.0f; break;
    }
    if (!std::isfinite(scale)) return Warn("the screen gives a scale that is not a finite number");
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    if (!(m_DefaultSpriteDPI > 0.0f)) return Warn("its default sprite DPI needs to be above 0");
    const float screenDpi = Screen::get_dpi();
    const float dpi = screenDpi == 0.0f ? m_FallbackScreenDPI : screenDpi;
    const float target = DotsPerUnit(m_PhysicalUnit);
    const float scale = dpi / target;
    const float referencePixelsPerUnit = m_ReferencePixelsPerUnit * target / m_DefaultSpriteDPI;
    if (!std::isfinite(scale) || !std::isfinite(referencePixelsPerUnit))
        return Warn("its DPI settings give a scale that is not a finite number");
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::SetScaleFactor(float scaleFactor) {
    if (scaleFactor == m_PrevScaleFactor) return;
    if (m_Canvas != nullptr) m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit) return;
    if (m_Canvas != nullptr) m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::Warn(const char* what) {
    if (m_Warned) return;
    m_Warned = true;
    Debug::LogWarning(sr::Str(std::string("The canvas scaler keeps the canvas's scale: ") + what + "."),
                      sr::Ref<Object>(this));
}

}  // namespace OrvanEngine::UI
