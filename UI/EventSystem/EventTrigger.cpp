#include "UI/EventSystem/EventTrigger.h"

namespace OrvanEngine::UI {

void TriggerEntry::Construct() {
    System::Object::Construct();
    callback = sr::New<TriggerCallback>();
}

void EventTrigger::Dispatch(EventTriggerType type, const sr::Ref<UIEventData>& eventData) {
    if (!m_Entries) return;
    for (int32_t i = 0; i < m_Entries->Count(); ++i) {
        const sr::Ref<TriggerEntry>& entry = (*m_Entries)[i];
        if (entry && entry->eventType == type && entry->callback) entry->callback->Invoke(eventData);
    }
}

}  // namespace OrvanEngine::UI
