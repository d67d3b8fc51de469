#pragma once
#include "ScriptAPI/ScriptEvent.h"
#include "UI/Controls/Selectable.h"

namespace OrvanEngine::UI {

// The click event of a button.
class ButtonClickEvent final : public Events::ScriptEvent {
    SR_CLASS_IN("OrvanEngine.UI", ButtonClickEvent, Events::ScriptEvent);
    SR_SERIALIZABLE();
};

// A control that raises its click event on a left click or a submit.
class Button : public Selectable, public IPointerClickReceiver, public ISubmitReceiver {
    SR_CLASS_IN("OrvanEngine.UI", Button, Selectable);
    SR_IMPLEMENTS(IPointerClickReceiver);
    SR_IMPLEMENTS(ISubmitReceiver);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Button"), 30));

public:
    void Construct() override;

    sr::Ref<ButtonClickEvent> get_onClick() const { return m_OnClick; }
    void set_onClick(const sr::Ref<ButtonClickEvent>& value) { m_OnClick = value; }

    void OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) override;
    // Clicks, then shows the pressed state for the fade time.
    void OnSubmit(const sr::Ref<UIEventData>& eventData) override;

private:
    void Press();
    sr::Coro OnFinishSubmit();

    SR_SERIALIZE_FIELD(sr::Ref<ButtonClickEvent>, m_OnClick,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("onClick")));
};

}  // namespace OrvanEngine::UI
