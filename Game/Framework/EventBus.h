#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Lower runs first.
SR_ENUM_CLASS(EventBusPriority, int32_t, "", First = 0, Early = 1, Normal = 2, Late = 3, Last = 4);

// One registration: the listening object, the handler bound when it
// registered (null when it has neither the event's handler nor the catch-all
// one) and its priority.
class EventBusListener : public System::Object {
    SR_CLASS(EventBusListener, System::Object);

public:
    EventBusListener() = default;
    EventBusListener(sr::Ref<System::Object> target, const sr::Method* handler, EventBusPriority priority)
        : target(std::move(target)), priority(priority), handler(handler) {}

    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, target);  // held strongly until removed
    SR_NONSERIALIZED_FIELD(EventBusPriority, priority) = EventBusPriority::Normal;
    const sr::Method* handler = nullptr;
};

// The game's global event service. Events are names (the game's own are
// declared in Game/Framework/EventList.h and sent and heard through the
// typed calls below); a listener registers
// an object for a name, and a send calls, lowest priority first, each
// listener's method named Names::HandlerPrefix + the event's name, or, when
// its class has none, its Names::CatchAllHandlerName method with the event's
// name. Handlers are found by reflection once, at registration (instance
// methods of any access, most derived class first), so every handler is
// listed with SR_METHOD. Names are keyed by their CRC (Crc32, case as is):
// two names of one key share one listener list.
//
// A handler that declares another number of parameters than the send
// passes is passed over without a word; any other failure of a handler ends
// the send and reaches the sender. Changing the listeners of the event being
// sent, from one of its handlers, ends the send with
// InvalidOperationException.
//
// The bus holds its listeners strongly and calls destroyed engine objects
// too: a listening component removes its registrations in its OnDestroy.
// All of it is static; main thread only.
class EventBus : public System::Object {
    SR_CLASS(EventBus, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using ArgumentArray = sr::Ref<sr::Array<ObjectRef>>;
    using ListenerList = System::Collections::Generic::List<sr::Ref<EventBusListener>>;
    using KeyList = System::Collections::Generic::List<uint32_t>;
    using ListenerTable = System::Collections::Generic::Dictionary<uint32_t, sr::Ref<ListenerList>>;
    using TargetTable = System::Collections::Generic::Dictionary<ObjectRef, sr::Ref<KeyList>>;
    using NameList = System::Collections::Generic::List<StringRef>;

    static void AddListener(const StringRef& eventName, const ObjectRef& target);
    // A target registered for the event already keeps its first record,
    // priority and handler.
    static void AddListenerWithPriority(const StringRef& eventName, const ObjectRef& target,
                                        EventBusPriority priority);
    static void RemoveListener(const StringRef& eventName, const ObjectRef& target);
    static void RemoveAllListeners(const ObjectRef& target);

    static void Send(const StringRef& eventName);
    // A null argument sends no argument at all.
    static void SendWithArgument(const StringRef& eventName, const ObjectRef& argument);
    // Each element is one parameter of the handlers; null: none.
    static void SendWithArgs(const StringRef& eventName, const ArgumentArray& args);
    // True while a send of exactly this name runs (nested ones included).
    static bool IsSending(const StringRef& eventName);
    // Told the name of every event sent, before its listeners hear it: a
    // report's hook, none by default.
    static inline std::function<void(const StringRef&)> sentObserver;

    // Drops every registration. Sends in progress stay recorded.
    static void ResetTables();

    static sr::Ref<ListenerList> GetListeners(const StringRef& eventName, bool create);
    static sr::Ref<KeyList> GetTargetEvents(const ObjectRef& target, bool create);
    static const sr::Method* FindHandler(const ObjectRef& target, const StringRef& eventName);
    static StringRef HandlerMethodName(const StringRef& eventName);
    static void InvokeListeners(const sr::Ref<ListenerList>& listeners, const ArgumentArray& args,
                                const StringRef& eventName);
    static int32_t CompareListeners(const sr::Ref<EventBusListener>& a, const sr::Ref<EventBusListener>& b);

    // The game's declared events. Send<Events::X>(values...) takes the
    // event's payload, value for value: values of the payload's type exactly
    // (an int32_t for an int32_t, a bool for a bool), references of its class
    // or a derived one. One value goes as SendWithArgument does (a null one
    // sends none), more as SendWithArgs.
    template<EventId E, class... A>
    static void Send(A&&... values) {
        SendPayload<E>(static_cast<typename Events::Traits<E>::Signature*>(nullptr), std::forward<A>(values)...);
    }
    template<EventId... E>
    static void Listen(const ObjectRef& target, EventBusPriority priority = EventBusPriority::Normal) {
        (Listen(E, target, priority), ...);
    }
    static void Listen(EventId event, const ObjectRef& target, EventBusPriority priority = EventBusPriority::Normal) {
        AddListenerWithPriority(EventName(event), target, priority);
    }
    template<EventId... E>
    static void Unlisten(const ObjectRef& target) {
        (Unlisten(E, target), ...);
    }
    static void Unlisten(EventId event, const ObjectRef& target) { RemoveListener(EventName(event), target); }
    template<EventId E>
    static bool IsSending() {
        return IsSending(EventName(E));
    }

    // Names that are data (content's event names) and the kits' own.
    static void AddListener(std::string_view eventName, const ObjectRef& target) {
        AddListener(sr::Str(eventName), target);
    }
    static void AddListenerWithPriority(std::string_view eventName, const ObjectRef& target,
                                        EventBusPriority priority) {
        AddListenerWithPriority(sr::Str(eventName), target, priority);
    }
    static void RemoveListener(std::string_view eventName, const ObjectRef& target) {
        RemoveListener(sr::Str(eventName), target);
    }
    static void Send(std::string_view eventName) { Send(sr::Str(eventName)); }
    static void SendWithArgument(std::string_view eventName, const ObjectRef& argument) {
        SendWithArgument(sr::Str(eventName), argument);
    }
    static bool IsSending(std::string_view eventName) { return IsSending(sr::Str(eventName)); }

    // The bus's state, made at its first use (the statics' reset drops it).
    SR_STATIC_FIELD(sr::Ref<NameList>, dispatching);  // names being sent, the latest last
    SR_STATIC_FIELD(sr::Ref<ListenerTable>, listenerTable);
    SR_STATIC_FIELD(sr::Ref<TargetTable>, targetTable);

private:
    template<EventId E, class... P, class... A>
    static void SendPayload(void (*)(P...), A&&... values) {
        static_assert(sizeof...(P) == sizeof...(A), "another number of values than the event's payload");
        if constexpr (sizeof...(P) == 0) {
            Send(EventName(E));
        } else if constexpr (sizeof...(P) == 1) {
            SendWithArgument(EventName(E), Payload<P...>(std::forward<A>(values)...));
        } else {
            const ArgumentArray args = sr::Array<ObjectRef>::New(int32_t(sizeof...(P)));
            int32_t at = 0;
            (((*args)[at++] = Payload<P>(std::forward<A>(values))), ...);
            SendWithArgs(sr::Str(EventName(E)), args);
        }
    }
    template<class P, class A>
    static ObjectRef Payload(A&& value) {
        if constexpr (sr::IsRef<P>::value) {
            static_assert(std::is_convertible_v<A, P>, "a reference of another class than the event's payload");
            return ObjectRef(P(std::forward<A>(value)));
        } else {
            static_assert(std::is_same_v<std::remove_cvref_t<A>, P>, "a value of another type than the event's payload");
            return sr::Box(value);
        }
    }

    static NameList& Dispatching();
    static ListenerTable& Listeners();
    static TargetTable& Targets();
};

}  // namespace Game
