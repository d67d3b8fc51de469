#pragma once
#include <cstdint>
#include <limits>

#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Lets the player type a small whole number on on-screen digit buttons (the
// button at index d types d), with a clear button, a label showing what was
// typed and a hint shown until the number has all its digits. No leading
// zero; a digit past maxDigits is ignored.
class NumberEntryPad : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NumberEntryPad, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kDigits = 10;
    static constexpr int32_t kNoValue = std::numeric_limits<int32_t>::min();

    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UIButton>>>, digitButtons);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, clearButton);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, display);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, incompleteHint);
    SR_FIELD(int32_t, maxDigits) = 3;
    SR_FIELD(sr::Ref<System::String>, text);
    SR_FIELD(int32_t, value) = kNoValue;

    bool HasValue() const { return value != kNoValue; }
    int32_t Value() const { return value; }

    void DigitPressed(sr::Ref<OrvanEngine::GameObject> clicked);
    void Clear(sr::Ref<OrvanEngine::GameObject> clicked = nullptr);

protected:
    SR_METHOD(Start);
    void Start();

private:
    void Refresh();
};

}  // namespace Game
