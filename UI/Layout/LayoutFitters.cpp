#include "UI/Layout/LayoutFitters.h"

#include <cmath>

#include "ScriptAPI/Debug.h"
#include "UI/Core/PropertyUpdate.h"
#include "UI/Layout/LayoutRebuilder.h"
#include "UI/Layout/LayoutUtility.h"

namespace OrvanEngine::UI {

// --- Content size ---

sr::Ref<RectTransform> ContentSizeFitter::get_rectTransform() {
    if (m_Rect == nullptr) m_Rect = Object::As<RectTransform>(get_transform());
    return m_Rect;
}

void ContentSizeFitter::set_horizontalFit(FitMode value) {
    if (PropertyUpdate::SetValue(m_HorizontalFit, value)) SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value) {
    if (PropertyUpdate::SetValue(m_VerticalFit, value)) SetDirty();
}

void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform()); }

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis) {
    const FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fit == FitMode::Unconstrained) return;
    sr::Ref<RectTransform> rect = get_rectTransform();
    if (rect == nullptr) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeAlongAxis(axis, size);
}

// --- Aspect ratio ---

void AspectRatioFitter::Construct() {
    m_AspectRatio = 1.0f;
    UIComponentBase::Construct();
}

sr::Ref<RectTransform> AspectRatioFitter::get_rectTransform() {
    if (m_Rect == nullptr) m_Rect = Object::As<RectTransform>(get_transform());
    return m_Rect;
}

void AspectRatioFitter::set_aspectMode(AspectMode value) {
    if (PropertyUpdate::SetValue(m_AspectMode, value)) SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value) {
    if (PropertyUpdate::SetValue(m_AspectRatio, value)) SetDirty();
}

void AspectRatioFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform()); }

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis) {
    sr::Ref<RectTransform> rect = get_rectTransform();
    const Vector2 parent = GetParentSize();
    const Vector2 mn = rect->get_anchorMin(), mx = rect->get_anchorMax();
    return axis == 0 ? size - parent.x * (mx.x - mn.x) : size - parent.y * (mx.y - mn.y);
}

Vector2 AspectRatioFitter::GetParentSize() {
    sr::Ref<RectTransform> parent = Object::As<RectTransform>(get_rectTransform()->get_parent());
    if (parent == nullptr) return Vector2(0.0f, 0.0f);
    const Rect r = parent->get_rect();
    return Vector2(r.width, r.height);
}

void AspectRatioFitter::WarnOnce() {
    if (m_Warned) return;
    m_Warned = true;
    Debug::LogWarning(sr::Str("An aspect ratio fitter needs a ratio above 0 that gives a finite size; the "
                              "rectangle keeps its size."),
                      sr::Ref<Object>(this));
}

void AspectRatioFitter::UpdateRect() {
    if (!IsActive() || m_AspectMode == AspectMode::None) return;
    sr::Ref<RectTransform> rect = get_rectTransform();
    if (rect == nullptr) return;
    const float ratio = m_AspectRatio;
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) return WarnOnce();
    const Rect r = rect->get_rect();
    switch (m_AspectMode) {
    case AspectMode::WidthControlsHeight:
    case AspectMode::HeightControlsWidth: {
        const int32_t axis = m_AspectMode == AspectMode::WidthControlsHeight ? 1 : 0;
        const float size = axis == 1 ? r.width / ratio : r.height * ratio;
        if (!std::isfinite(size)) return WarnOnce();
        rect->SetSizeAlongAxis(axis, size);
        break;
    }
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const Vector2 parent = GetParentSize();
        const float h = parent.y * ratio;
        const bool heightFromWidth = (h < parent.x) != (m_AspectMode == AspectMode::FitInParent);
        const float size = heightFromWidth ? parent.x / ratio : h;
        if (!std::isfinite(size) || !std::isfinite(heightFromWidth ? parent.y : parent.x)) return WarnOnce();
        rect->set_anchorMin(Vector2(0.0f, 0.0f));
        rect->set_anchorMax(Vector2(1.0f, 1.0f));
        rect->set_anchoredPosition(Vector2(0.0f, 0.0f));
        Vector2 sizeDelta(0.0f, 0.0f);
        (heightFromWidth ? sizeDelta.y : sizeDelta.x) = GetSizeDeltaToProduceSize(size, heightFromWidth ? 1 : 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    default: break;
    }
}

}  // namespace OrvanEngine::UI
