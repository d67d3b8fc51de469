#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventReceivers.h"

namespace OrvanEngine::UI {

// Calls the receiver method of interface T with an event record.
template <class T>
struct EventInvoker {
    void (*call)(T& receiver, const sr::Ref<UIEventData>& data);
    void operator()(T& receiver, const sr::Ref<UIEventData>& data) const { call(receiver, data); }
};

// Finds the components of a game object (or of the nearest suitable object
// up its parents) that receive an event kind, and calls them. A receiver's
// exception is logged and the others still get the event.
class EventDispatch {
public:
    using ComponentList = System::Collections::Generic::List<sr::Ref<Component>>;
    using TransformList = System::Collections::Generic::List<sr::Ref<Transform>>;

    // The seventeen invokers, one per event kind.
    static const EventInvoker<IPointerEnterReceiver>& pointerEnterHandler();
    static const EventInvoker<IPointerExitReceiver>& pointerExitHandler();
    static const EventInvoker<IPointerDownReceiver>& pointerDownHandler();
    static const EventInvoker<IPointerUpReceiver>& pointerUpHandler();
    static const EventInvoker<IPointerClickReceiver>& pointerClickHandler();
    static const EventInvoker<IDragCandidateReceiver>& dragCandidateHandler();
    static const EventInvoker<IBeginDragReceiver>& beginDragHandler();
    static const EventInvoker<IDragReceiver>& dragHandler();
    static const EventInvoker<IEndDragReceiver>& endDragHandler();
    static const EventInvoker<IDropReceiver>& dropHandler();
    static const EventInvoker<IScrollReceiver>& scrollHandler();
    static const EventInvoker<ISelectedUpdateReceiver>& selectedUpdateHandler();
    static const EventInvoker<ISelectReceiver>& selectHandler();
    static const EventInvoker<IDeselectReceiver>& deselectHandler();
    static const EventInvoker<IMoveReceiver>& moveHandler();
    static const EventInvoker<ISubmitReceiver>& submitHandler();
    static const EventInvoker<ICancelReceiver>& cancelHandler();

    // True when the target had at least one receiver of T, even when some
    // of them threw.
    template <class T>
    static bool Send(const sr::Ref<GameObject>& target, const sr::Ref<UIEventData>& data,
                     const EventInvoker<T>& invoker) {
        sr::Ref<ComponentList> receivers = TakeList();
        CollectReceivers(target, sr::ClassOf<T>(), receivers);
        const int32_t count = receivers->Count();
        for (int32_t i = 0; i < count; ++i) {
            Component* component = (*receivers)[i].get();
            T* receiver = dynamic_cast<T*>(static_cast<System::Object*>(component));
            if (!receiver) {
                LogCastFailure(sr::ClassOf<T>(), component);
                continue;
            }
            try {
                invoker(*receiver, data);
            } catch (const sr::ScriptError& error) {
                LogReceiverException(error);
            }
        }
        GiveList(receivers);
        return count > 0;
    }

    // The object that took the event: the first of root and its ancestors
    // with a receiver of T; none when none did.
    template <class T>
    static sr::Ref<GameObject> SendUpHierarchy(const sr::Ref<GameObject>& root, const sr::Ref<UIEventData>& data,
                                              const EventInvoker<T>& invoker) {
        // Every walk has its own chain: a receiver that sends up a hierarchy
        // itself does not disturb the walk that called it.
        sr::Ref<TransformList> chain = TakeChain();
        BuildTransformChain(root, chain);
        sr::Ref<GameObject> received;
        for (int32_t i = 0; i < chain->Count() && !received; ++i) {
            sr::Ref<GameObject> object = (*chain)[i]->get_gameObject();
            if (Send<T>(object, data, invoker)) received = object;
        }
        GiveChain(chain);
        return received;
    }

    template <class T>
    static sr::Ref<GameObject> FindReceiver(const sr::Ref<GameObject>& root) {
        return FindReceiver(root, sr::ClassOf<T>());
    }
    template <class T>
    static bool CanReceive(const sr::Ref<GameObject>& object) {
        return CanReceive(object, sr::ClassOf<T>());
    }
    template <class T>
    static bool IsEligibleComponent(const sr::Ref<Component>& component) {
        return IsEligibleComponent(component, sr::ClassOf<T>());
    }

    // The receivers of the interface class on the object, appended in
    // component order. ArgumentNullException for a missing list.
    static void CollectReceivers(const sr::Ref<GameObject>& object, const sr::Class* receiverClass,
                                 const sr::Ref<ComponentList>& results);
    // Implements the interface; a behaviour must also be enabled and active.
    static bool IsEligibleComponent(const sr::Ref<Component>& component, const sr::Class* receiverClass);
    static bool CanReceive(const sr::Ref<GameObject>& object, const sr::Class* receiverClass);
    static sr::Ref<GameObject> FindReceiver(const sr::Ref<GameObject>& root, const sr::Class* receiverClass);
    // Root's transform, then each ancestor's.
    static void BuildTransformChain(const sr::Ref<GameObject>& root, const sr::Ref<TransformList>& chain);

    // The record as R; ArgumentException naming both types otherwise.
    template <class R>
    static sr::Ref<R> CastEventData(const sr::Ref<UIEventData>& data) {
        if (data && data->GetClass()->IsSubclassOf(sr::ClassOf<R>())) return sr::Ref<R>(static_cast<R*>(data.get()));
        ThrowEventDataMismatch(data.get(), sr::ClassOf<R>());
    }

    // Chain lists given out and not yet back, for the tests of nested walks.
    static int32_t ChainsInUse();
    // Empties the pools (the library's reset between tests).
    static void ResetPools();

private:
    static sr::Ref<ComponentList> TakeList();
    static void GiveList(const sr::Ref<ComponentList>& list);
    static sr::Ref<TransformList> TakeChain();
    static void GiveChain(const sr::Ref<TransformList>& chain);
    static void LogCastFailure(const sr::Class* receiverClass, Component* component);
    static void LogReceiverException(const sr::ScriptError& error);
    [[noreturn]] static void ThrowEventDataMismatch(UIEventData* data, const sr::Class* expected);
};

}  // namespace OrvanEngine::UI
