#include "Kits/Panelkit/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

void UIRoot::set_manualHeight(int32_t value) {
    manualHeight = std::max(value, 1);
    UpdateScale();
}

int32_t UIRoot::get_activeHeight() const { return std::max(manualHeight, 1); }

int32_t UIRoot::get_activeWidth() const {
    const int32_t w = OrvanEngine::Screen::get_width(), h = OrvanEngine::Screen::get_height();
    if (w <= 0 || h <= 0) return get_activeHeight();
    return int32_t(std::lround(double(get_activeHeight()) * double(w) / double(h)));
}

float UIRoot::GetPixelSizeAdjustment() const {
    const int32_t h = OrvanEngine::Screen::get_height();
    return h > 0 ? float(get_activeHeight()) / float(h) : 1.f;
}

void UIRoot::UpdateScale() {
    const float s = 2.f / float(get_activeHeight());
    // A scale set again tells every transform of the UI that it moved: the
    // panels' and widgets' matrices would be worked out anew each frame.
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const OrvanEngine::Vector3 now = transform->get_localScale();
    if (now.x == s && now.y == s && now.z == s) return;
    transform->set_localScale(OrvanEngine::Vector3(s, s, s));
}

}  // namespace Panelkit
