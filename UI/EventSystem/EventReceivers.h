#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "UI/EventSystem/EventData.h"

namespace OrvanEngine::UI {

// The marker every receiver interface derives from.
class IEventReceiver {
    SR_INTERFACE_IN("OrvanEngine.UI", IEventReceiver);

protected:
    ~IEventReceiver() = default;
};

// One interface per event kind; a component receives a kind by
// implementing its interface. Their order is that of the trigger numbers
// stored in scene data (EventTriggerType), 0 to 16.
#define ORVAN_UI_RECEIVER(NAME, METHOD, RECORD)                   \
    class NAME : public virtual IEventReceiver {                  \
        SR_INTERFACE_IN("OrvanEngine.UI", NAME);                  \
        SR_IMPLEMENTS(IEventReceiver);                            \
                                                                  \
    public:                                                       \
        virtual void METHOD(const sr::Ref<RECORD>& eventData) = 0; \
        SR_METHOD(METHOD);                                        \
                                                                  \
    protected:                                                    \
        ~NAME() = default;                                        \
    }

ORVAN_UI_RECEIVER(IPointerEnterReceiver, OnPointerEnter, UIPointerEventData);
ORVAN_UI_RECEIVER(IPointerExitReceiver, OnPointerExit, UIPointerEventData);
ORVAN_UI_RECEIVER(IPointerDownReceiver, OnPointerDown, UIPointerEventData);
ORVAN_UI_RECEIVER(IPointerUpReceiver, OnPointerUp, UIPointerEventData);
ORVAN_UI_RECEIVER(IPointerClickReceiver, OnPointerClick, UIPointerEventData);
ORVAN_UI_RECEIVER(IDragCandidateReceiver, OnDragCandidate, UIPointerEventData);
ORVAN_UI_RECEIVER(IBeginDragReceiver, OnBeginDrag, UIPointerEventData);
ORVAN_UI_RECEIVER(IDragReceiver, OnDrag, UIPointerEventData);
ORVAN_UI_RECEIVER(IEndDragReceiver, OnEndDrag, UIPointerEventData);
ORVAN_UI_RECEIVER(IDropReceiver, OnDrop, UIPointerEventData);
ORVAN_UI_RECEIVER(IScrollReceiver, OnScroll, UIPointerEventData);
ORVAN_UI_RECEIVER(ISelectedUpdateReceiver, OnSelectedUpdate, UIEventData);
ORVAN_UI_RECEIVER(ISelectReceiver, OnSelect, UIEventData);
ORVAN_UI_RECEIVER(IDeselectReceiver, OnDeselect, UIEventData);
ORVAN_UI_RECEIVER(IMoveReceiver, OnMove, UIAxisEventData);
ORVAN_UI_RECEIVER(ISubmitReceiver, OnSubmit, UIEventData);
ORVAN_UI_RECEIVER(ICancelReceiver, OnCancel, UIEventData);

#undef ORVAN_UI_RECEIVER

}  // namespace OrvanEngine::UI
