#include "Game/Menus/NumberEntryPad.h"

#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using Panelkit::UIEventListener;

namespace {
void AddClick(const sr::Ref<Panelkit::UIButton>& button, const sr::Ref<UIEventListener::VoidDelegate>& handler) {
    if (button == nullptr) return;
    const sr::Ref<UIEventListener> listener = UIEventListener::GetOrAdd(button->get_gameObject());
    listener->onClick = sr::Combine(listener->onClick, handler);
}
}  // namespace

void NumberEntryPad::Start() {
    const sr::Ref<NumberEntryPad> self(this);
    AddClick(clearButton, UIEventListener::VoidDelegate::FromMethod(self, &NumberEntryPad::Clear));
    if (digitButtons == nullptr) return;
    const auto pressed = UIEventListener::VoidDelegate::FromMethod(self, &NumberEntryPad::DigitPressed);
    for (int32_t d = 0; d < kDigits && d < digitButtons->Length(); ++d) AddClick((*digitButtons)[d], pressed);
}

void NumberEntryPad::DigitPressed(sr::Ref<OrvanEngine::GameObject> clicked) {
    if (digitButtons == nullptr || clicked == nullptr) return;
    int32_t digit = -1;
    for (int32_t d = 0; d < kDigits && d < digitButtons->Length() && digit < 0; ++d) {
        const sr::Ref<Panelkit::UIButton>& button = (*digitButtons)[d];
        if (button != nullptr && button->get_gameObject() == clicked) digit = d;
    }
    if (digit < 0 || (digit == 0 && System::String::IsNullOrEmpty(text))) return;
    const auto candidate = System::String::Concat(text != nullptr ? text.get() : System::String::Empty().get(),
                                                  sr::Str(std::to_string(digit)).get());
    int32_t parsed = 0;
    if (candidate->get_Length() > maxDigits || !System::Int32::TryParse(candidate.get(), parsed)) return;
    text = candidate;
    value = parsed;
    Refresh();
}

void NumberEntryPad::Clear(sr::Ref<OrvanEngine::GameObject>) {
    text = System::String::Empty();
    value = kNoValue;
    Refresh();
}

void NumberEntryPad::Refresh() {
    if (display != nullptr) display->set_text(text);
    if (incompleteHint != nullptr)
        incompleteHint->SetActive((text != nullptr ? text->get_Length() : 0) < maxDigits);
}

}  // namespace Game
