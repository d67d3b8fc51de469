#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A checking aid: while on, tints every label whose text no LocalizedLabel
// manages and that reads like words, so hard-coded texts stand out. A
// debug switch turns it on and off (the LabelHighlightToggled event); turning
// it off leaves the tint until the labels' owners colour them again.
class UnlocalizedLabelHighlighter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UnlocalizedLabelHighlighter, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Color, highlightColour) = OrvanEngine::Color(1.f, 0.f, 1.f, 1.f);
    SR_FIELD(bool, highlightEnabled) = false;
    SR_FIELD(bool, secondFlag) = false;
    SR_FIELD(int32_t, mode) = 2;

    void HighlightLabels();
    static sr::Ref<UnlocalizedLabelHighlighter> get_Instance();
    bool get_HighlightEnabled() const { return highlightEnabled; }
    void set_HighlightEnabled(bool value) { highlightEnabled = value; }
    bool get_SecondFlag() const { return secondFlag; }
    void set_SecondFlag(bool value) { secondFlag = value; }
    int32_t get_Mode() const { return mode; }
    void set_Mode(int32_t value) { mode = value; }

    SR_STATIC_FIELD(sr::Ref<UnlocalizedLabelHighlighter>, instance);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    void Start();
    void OnDestroy();
    void Update() {
        if (highlightEnabled) HighlightLabels();
    }

private:
    SR_METHOD(OnLabelHighlightToggled);  // bus handler
    void OnLabelHighlightToggled(bool on) { highlightEnabled = on; }
};

}  // namespace Game
