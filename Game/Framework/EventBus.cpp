#include "Game/Framework/EventBus.h"

#include "Game/Framework/Crc32.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

namespace {

uint32_t KeyOf(const EventBus::StringRef& eventName) { return Crc32::ComputeString(eventName, Crc32::CaseMode::AsIs); }

bool SameText(const EventBus::StringRef& a, const EventBus::StringRef& b) {
    if (a.get() == nullptr || b.get() == nullptr) return a.get() == b.get();
    return a->View() == b->View();
}

// A send's name leaves the list of names being sent however the send ends.
class SendingScope {
public:
    SendingScope(EventBus::NameList& names, EventBus::StringRef name) : m_Names(names), m_Name(std::move(name)) {
        m_Names.Add(m_Name);
    }
    ~SendingScope() {
        for (int32_t i = 0; i < m_Names.Count(); ++i)
            if (SameText(m_Names[i], m_Name)) {
                m_Names.RemoveAt(i);
                return;
            }
    }
    SendingScope(const SendingScope&) = delete;
    SendingScope& operator=(const SendingScope&) = delete;

private:
    EventBus::NameList& m_Names;
    EventBus::StringRef m_Name;
};

}  // namespace

EventBus::NameList& EventBus::Dispatching() {
    if (dispatching.get() == nullptr) dispatching = NameList::New();
    return *dispatching;
}

EventBus::ListenerTable& EventBus::Listeners() {
    if (listenerTable.get() == nullptr) ResetTables();
    return *listenerTable;
}

EventBus::TargetTable& EventBus::Targets() {
    if (targetTable.get() == nullptr) ResetTables();
    return *targetTable;
}

void EventBus::ResetTables() {
    listenerTable = ListenerTable::New();
    targetTable = TargetTable::New();
}

void EventBus::AddListener(const StringRef& eventName, const ObjectRef& target) {
    AddListenerWithPriority(eventName, target, EventBusPriority::Normal);
}

void EventBus::AddListenerWithPriority(const StringRef& eventName, const ObjectRef& target,
                                       EventBusPriority priority) {
    sr::Ref<ListenerList> list = GetListeners(eventName, true);
    for (const sr::Ref<EventBusListener>& record : *list)
        if (record->target.get() == target.get()) return;
    auto record = sr::New<EventBusListener>(target, FindHandler(target, eventName), priority);
    // After every record of a lower or equal priority: the list stays in
    // ascending order, and equal priorities in the order they came.
    int32_t at = list->Count();
    while (at > 0 && CompareListeners((*list)[at - 1], record) > 0) --at;
    list->Insert(at, record);
    sr::Ref<KeyList> keys = GetTargetEvents(target, true);
    const uint32_t key = KeyOf(eventName);
    if (!keys->Contains(key)) keys->Add(key);
}

void EventBus::RemoveListener(const StringRef& eventName, const ObjectRef& target) {
    if (sr::Ref<ListenerList> list = GetListeners(eventName, false); list.get() != nullptr)
        for (int32_t i = list->Count() - 1; i >= 0; --i)
            if ((*list)[i]->target.get() == target.get()) list->RemoveAt(i);
    if (sr::Ref<KeyList> keys = GetTargetEvents(target, false); keys.get() != nullptr) {
        const uint32_t key = KeyOf(eventName);
        while (keys->Remove(key)) {
        }
    }
}

void EventBus::RemoveAllListeners(const ObjectRef& target) {
    sr::Ref<KeyList> keys = GetTargetEvents(target, false);
    if (keys.get() == nullptr) return;
    for (uint32_t key : *keys) {
        sr::Ref<ListenerList> list;
        if (!Listeners().TryGetValue(key, list) || list.get() == nullptr) continue;
        for (int32_t i = list->Count() - 1; i >= 0; --i)
            if ((*list)[i]->target.get() == target.get()) list->RemoveAt(i);
    }
    Targets().Remove(target);
}

void EventBus::Send(const StringRef& eventName) { SendWithArgs(eventName, nullptr); }

void EventBus::SendWithArgument(const StringRef& eventName, const ObjectRef& argument) {
    if (argument.get() == nullptr) {
        SendWithArgs(eventName, nullptr);
        return;
    }
    ArgumentArray args = sr::Array<ObjectRef>::New(1);
    (*args)[0] = argument;
    SendWithArgs(eventName, args);
}

void EventBus::SendWithArgs(const StringRef& eventName, const ArgumentArray& args) {
    if (sentObserver) sentObserver(eventName);
    SendingScope sending(Dispatching(), eventName);
    if (sr::Ref<ListenerList> list = GetListeners(eventName, false); list.get() != nullptr)
        InvokeListeners(list, args, eventName);
}

bool EventBus::IsSending(const StringRef& eventName) {
    for (const StringRef& name : Dispatching())
        if (SameText(name, eventName)) return true;
    return false;
}

sr::Ref<EventBus::ListenerList> EventBus::GetListeners(const StringRef& eventName, bool create) {
    const uint32_t key = KeyOf(eventName);
    sr::Ref<ListenerList> list;
    if (Listeners().TryGetValue(key, list) || !create) return list;
    list = ListenerList::New();
    Listeners().Set(key, list);
    return list;
}

sr::Ref<EventBus::KeyList> EventBus::GetTargetEvents(const ObjectRef& target, bool create) {
    sr::Ref<KeyList> keys;
    if (Targets().TryGetValue(target, keys) || !create) return keys;
    keys = KeyList::New();
    Targets().Set(target, keys);
    return keys;
}

EventBus::StringRef EventBus::HandlerMethodName(const StringRef& eventName) {
    return System::String::Concat(sr::Str(Names::HandlerPrefix).get(), eventName.get());
}

const sr::Method* EventBus::FindHandler(const ObjectRef& target, const StringRef& eventName) {
    if (target.get() == nullptr) return nullptr;
    const sr::Class* klass = target->GetClass();
    if (const sr::Method* handler =
            sr::GetMethod(klass, HandlerMethodName(eventName)->ToUtf8(), sr::BindingFlags::kInstanceAnyAccess))
        return handler;
    return sr::GetMethod(klass, Names::CatchAllHandlerName, sr::BindingFlags::kInstanceAnyAccess);
}

void EventBus::InvokeListeners(const sr::Ref<ListenerList>& listeners, const ArgumentArray& args,
                               const StringRef& eventName) {
    // The walk notices a change of the list at its next step and throws.
    for (const sr::Ref<EventBusListener>& entry : *listeners) {
        const sr::Ref<EventBusListener> record = entry;
        // The plain test: a destroyed engine object still held is called.
        if (record->target.get() == nullptr || record->handler == nullptr) continue;
        const ObjectRef target = record->target;
        try {
            if (record->handler->name == Names::CatchAllHandlerName) {
                ArgumentArray nameOnly = sr::Array<ObjectRef>::New(1);
                (*nameOnly)[0] = eventName;
                sr::InvokeMethod(record->handler, target.get(), nameOnly.get());
            } else {
                sr::InvokeMethod(record->handler, target.get(), args.get());
            }
        } catch (const sr::Error<System::Reflection::TargetParameterCountException>&) {
            // A handler for another number of arguments is passed over.
        }
    }
}

int32_t EventBus::CompareListeners(const sr::Ref<EventBusListener>& a, const sr::Ref<EventBusListener>& b) {
    const int32_t left = static_cast<int32_t>(a->priority);
    const int32_t right = static_cast<int32_t>(b->priority);
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace Game
