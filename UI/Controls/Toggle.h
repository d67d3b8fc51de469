#pragma once
#include <cstdint>

#include "ScriptAPI/FieldAttributes.h"
#include "UI/Controls/Selectable.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/UIEvents.h"

namespace OrvanEngine::UI {

class ToggleGroup;

// Raised with a toggle's new state.
class ToggleEvent final : public ScriptEvent<bool> {
    SR_CLASS_IN("OrvanEngine.UI", ToggleEvent, ScriptEvent<bool>);
    SR_SERIALIZABLE();
};

// An on/off control: a click or a submit flips it, its graphic fades in
// when on and out when off, and a group it names keeps its members
// mutually exclusive.
class Toggle : public Selectable, public IPointerClickReceiver, public ISubmitReceiver, public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", Toggle, Selectable);
    SR_IMPLEMENTS(IPointerClickReceiver);
    SR_IMPLEMENTS(ISubmitReceiver);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Toggle"), 35),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    enum class ToggleTransition : int32_t { None = 0, Fade = 1 };

    void Construct() override;

    bool get_isOn() const { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }
    sr::Ref<ToggleGroup> get_group() const { return m_Group; }
    void set_group(const sr::Ref<ToggleGroup>& value);

    void Set(bool value) { Set(value, true); }
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(const sr::Ref<ToggleGroup>& newGroup, bool setMemberValue);
    void PlayEffect(bool instant);

    void OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnSubmit(const sr::Ref<UIEventData>& eventData) override;

    void Rebuild(RebuildPhase) override {}
    sr::Ref<Transform> get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIComponentBase::IsDestroyed(); }

    SR_FIELD(ToggleTransition, toggleTransition) = ToggleTransition::Fade;
    SR_FIELD(sr::Ref<Graphic>, graphic);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Start);

private:
    void InternalToggle();

    SR_SERIALIZE_FIELD(sr::Ref<ToggleGroup>, m_Group);

public:
    SR_FIELD(sr::Ref<ToggleEvent>, onValueChanged);

private:
    SR_SERIALIZE_FIELD(bool, m_IsOn, sr::Attr<FieldHintAttribute>(sr::Str("Is the toggle currently on or off?")),
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_IsActive"))) = false;
};
SR_ENUM(Toggle::ToggleTransition, "OrvanEngine.UI", "Toggle/ToggleTransition");

}  // namespace OrvanEngine::UI
