#include "Game/Panels/DimmableElement.h"

#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Vector3;

void DimmableElement::Awake() {
    widgets = GetComponentsInChildren<Panelkit::UIWidget>(true);
    if (widgets != nullptr && tint) {
        colours = sr::Array<Color>::New(widgets->Length());
        for (int32_t i = 0; i < widgets->Length(); ++i) (*colours)[i] = (*widgets)[i]->get_color();
    }
    touchArea = GetComponent<OrvanEngine::BoxCollider>();
    if (touchArea != nullptr) touchSize = touchArea->get_size();
}

bool DimmableElement::Captured(int32_t i, const char* missing) const {
    if (colours != nullptr && i < colours->Length()) return true;
    OrvanEngine::Debug::LogError(sr::Str(missing));
    return false;
}

void DimmableElement::Dim() {
    if (touchArea != nullptr) touchArea->set_size(Vector3(0, 0, 0));
    if (widgets == nullptr || !tint) return;
    for (int32_t i = 0; i < widgets->Length(); ++i) {
        if (!Captured(i, "A dimmed widget has no colour captured.")) continue;
        const Color c = (*colours)[i];
        (*widgets)[i]->set_color(Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.f));
    }
}

void DimmableElement::Undim() {
    if (touchArea != nullptr && touchSize != Vector3(0, 0, 0)) touchArea->set_size(touchSize);
    if (widgets == nullptr || !tint) return;
    for (int32_t i = 0; i < widgets->Length(); ++i)
        if (Captured(i, "An undimmed widget has no colour captured.")) (*widgets)[i]->set_color((*colours)[i]);
}

}  // namespace Game
