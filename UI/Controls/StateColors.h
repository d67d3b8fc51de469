#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvanEngine::UI {

// The colours a control's tint shows per state, their multiplier and the
// fade between them.
struct StateColors {
    SR_STRUCT_IN("OrvanEngine.UI", StateColors);
    SR_SERIALIZABLE();

public:
    static StateColors get_defaultStateColors();

    Color get_normalColor() const { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color get_highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color get_pressedColor() const { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color get_disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }

    friend bool operator==(const StateColors& a, const StateColors& b) {
        return a.m_NormalColor == b.m_NormalColor && a.m_HighlightedColor == b.m_HighlightedColor &&
               a.m_PressedColor == b.m_PressedColor && a.m_DisabledColor == b.m_DisabledColor &&
               a.m_ColorMultiplier == b.m_ColorMultiplier && a.m_FadeDuration == b.m_FadeDuration;
    }

    SR_SERIALIZE_FIELD(Color, m_NormalColor,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("normalColor")));
    SR_SERIALIZE_FIELD(Color, m_HighlightedColor,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_SelectedColor")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("highlightedColor")));
    SR_SERIALIZE_FIELD(Color, m_PressedColor,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("pressedColor")));
    SR_SERIALIZE_FIELD(Color, m_DisabledColor,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("disabledColor")));
    SR_SERIALIZE_FIELD(float, m_ColorMultiplier) = 0.0f;
    SR_SERIALIZE_FIELD(float, m_FadeDuration,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("fadeDuration"))) = 0.0f;
};

// The animator triggers a control's animation transition fires per state.
class StateTriggerNames final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", StateTriggerNames, System::Object);
    SR_SERIALIZABLE();

public:
    void Construct() override;

    sr::Ref<System::String> get_normalTrigger() const { return m_NormalTrigger; }
    void set_normalTrigger(const sr::Ref<System::String>& value) { m_NormalTrigger = value; }
    sr::Ref<System::String> get_highlightedTrigger() const { return m_HighlightedTrigger; }
    void set_highlightedTrigger(const sr::Ref<System::String>& value) { m_HighlightedTrigger = value; }
    sr::Ref<System::String> get_pressedTrigger() const { return m_PressedTrigger; }
    void set_pressedTrigger(const sr::Ref<System::String>& value) { m_PressedTrigger = value; }
    sr::Ref<System::String> get_disabledTrigger() const { return m_DisabledTrigger; }
    void set_disabledTrigger(const sr::Ref<System::String>& value) { m_DisabledTrigger = value; }

private:
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_NormalTrigger,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("normalTrigger")));
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_HighlightedTrigger,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_SelectedTrigger")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("highlightedTrigger")));
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_PressedTrigger,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("pressedTrigger")));
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_DisabledTrigger,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("disabledTrigger")));
};

}  // namespace OrvanEngine::UI
