#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "UI/Core/UIEvents.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/EventSystem/EventReceivers.h"

namespace OrvanEngine::UI {

// The event kinds as scene data stores them; the order of the receiver
// interfaces.
enum class EventTriggerType : int32_t {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    DragCandidate = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
    SelectedUpdate = 11,
    Select = 12,
    Deselect = 13,
    Move = 14,
    Submit = 15,
    Cancel = 16,
};
SR_ENUM(EventTriggerType, "OrvanEngine.UI", "EventTriggerType");

// An event with the event record as its one argument.
class TriggerCallback final : public ScriptEvent<sr::Ref<UIEventData>> {
    SR_CLASS_IN("OrvanEngine.UI", TriggerCallback, ScriptEvent<sr::Ref<UIEventData>>);
    SR_SERIALIZABLE();
};

class TriggerEntry final : public System::Object {
    SR_CLASS_IN("OrvanEngine.UI", TriggerEntry, System::Object);
    SR_SERIALIZABLE();

public:
    void Construct() override;

    SR_FIELD(EventTriggerType, eventType) = EventTriggerType::PointerClick;
    SR_FIELD(sr::Ref<TriggerCallback>, callback);
};

// Wires any UI event of its game object to callbacks stored in scene data:
// each event runs the callbacks of the entries of its kind, in list order.
class EventTrigger final : public ScriptBehaviour,
                           public IPointerEnterReceiver,
                           public IPointerExitReceiver,
                           public IPointerDownReceiver,
                           public IPointerUpReceiver,
                           public IPointerClickReceiver,
                           public IDragCandidateReceiver,
                           public IBeginDragReceiver,
                           public IDragReceiver,
                           public IEndDragReceiver,
                           public IDropReceiver,
                           public IScrollReceiver,
                           public ISelectedUpdateReceiver,
                           public ISelectReceiver,
                           public IDeselectReceiver,
                           public IMoveReceiver,
                           public ISubmitReceiver,
                           public ICancelReceiver {
    SR_CLASS_IN("OrvanEngine.UI", EventTrigger, ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Event/Event Trigger")));
    SR_IMPLEMENTS(IPointerEnterReceiver);
    SR_IMPLEMENTS(IPointerExitReceiver);
    SR_IMPLEMENTS(IPointerDownReceiver);
    SR_IMPLEMENTS(IPointerUpReceiver);
    SR_IMPLEMENTS(IPointerClickReceiver);
    SR_IMPLEMENTS(IDragCandidateReceiver);
    SR_IMPLEMENTS(IBeginDragReceiver);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IEndDragReceiver);
    SR_IMPLEMENTS(IDropReceiver);
    SR_IMPLEMENTS(IScrollReceiver);
    SR_IMPLEMENTS(ISelectedUpdateReceiver);
    SR_IMPLEMENTS(ISelectReceiver);
    SR_IMPLEMENTS(IDeselectReceiver);
    SR_IMPLEMENTS(IMoveReceiver);
    SR_IMPLEMENTS(ISubmitReceiver);
    SR_IMPLEMENTS(ICancelReceiver);

public:
    using Entries = System::Collections::Generic::List<sr::Ref<TriggerEntry>>;

    sr::Ref<Entries> get_triggers() const { return m_Entries; }
    void set_triggers(const sr::Ref<Entries>& value) { m_Entries = value; }

    void OnPointerEnter(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::PointerExit, e); }
    void OnPointerDown(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::PointerDown, e); }
    void OnPointerUp(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::PointerUp, e); }
    void OnPointerClick(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::PointerClick, e); }
    void OnDragCandidate(const sr::Ref<UIPointerEventData>& e) override {
        Dispatch(EventTriggerType::DragCandidate, e);
    }
    void OnBeginDrag(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::BeginDrag, e); }
    void OnDrag(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::Drag, e); }
    void OnEndDrag(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::EndDrag, e); }
    void OnDrop(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::Drop, e); }
    void OnScroll(const sr::Ref<UIPointerEventData>& e) override { Dispatch(EventTriggerType::Scroll, e); }
    void OnSelectedUpdate(const sr::Ref<UIEventData>& e) override { Dispatch(EventTriggerType::SelectedUpdate, e); }
    void OnSelect(const sr::Ref<UIEventData>& e) override { Dispatch(EventTriggerType::Select, e); }
    void OnDeselect(const sr::Ref<UIEventData>& e) override { Dispatch(EventTriggerType::Deselect, e); }
    void OnMove(const sr::Ref<UIAxisEventData>& e) override { Dispatch(EventTriggerType::Move, e); }
    void OnSubmit(const sr::Ref<UIEventData>& e) override { Dispatch(EventTriggerType::Submit, e); }
    void OnCancel(const sr::Ref<UIEventData>& e) override { Dispatch(EventTriggerType::Cancel, e); }

    // A callback's exception ends the handling of this event here; the
    // dispatch logs it.
    void Dispatch(EventTriggerType type, const sr::Ref<UIEventData>& eventData);

private:
    SR_SERIALIZE_FIELD(sr::Ref<Entries>, m_Entries);
};

}  // namespace OrvanEngine::UI
