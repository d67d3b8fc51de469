#include "UI/EventSystem/EventDispatch.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "UI/Core/Pools.h"
#include "UI/EventSystem/EventSystemTexts.h"

namespace OrvanEngine::UI {

namespace {

using ComponentList = EventDispatch::ComponentList;
using TransformList = EventDispatch::TransformList;

// Receiver lists come back cleared, so a steady state allocates none.
RecyclePool<ComponentList>& ReceiverLists() {
    static RecyclePool<ComponentList>* pool = new RecyclePool<ComponentList>(
        nullptr, RecyclePool<ComponentList>::Action::FromFunction(+[](sr::Ref<ComponentList> list) { list->Clear(); }));
    return *pool;
}

// Transform chains are seldom deeper than this.
constexpr int32_t kChainCapacity = 30;

// Every hierarchy walk takes a chain of its own, so a receiver that walks
// another hierarchy leaves the outer walk's chain as it was.
RecyclePool<TransformList>& ChainLists() {
    static RecyclePool<TransformList>* pool = new RecyclePool<TransformList>(
        RecyclePool<TransformList>::Action::FromFunction(
            +[](sr::Ref<TransformList> chain) { chain->EnsureCapacity(kChainCapacity); }),
        RecyclePool<TransformList>::Action::FromFunction(+[](sr::Ref<TransformList> chain) { chain->Clear(); }));
    return *pool;
}

std::string ClassName(const sr::Class* klass) { return klass ? klass->FullName() : std::string("null"); }

template <class T, class R, void (T::*Method)(const sr::Ref<R>&)>
EventInvoker<T> MakeInvoker() {
    return EventInvoker<T>{[](T& receiver, const sr::Ref<UIEventData>& data) {
        if constexpr (std::is_same_v<R, UIEventData>) (receiver.*Method)(data);
        else (receiver.*Method)(EventDispatch::CastEventData<R>(data));
    }};
}

}  // namespace

#define ORVAN_UI_INVOKER(GETTER, INTERFACE, METHOD, RECORD)                                     \
    const EventInvoker<INTERFACE>& EventDispatch::GETTER() {                                    \
        static const EventInvoker<INTERFACE> invoker = MakeInvoker<INTERFACE, RECORD, &INTERFACE::METHOD>(); \
        return invoker;                                                                         \
    }

ORVAN_UI_INVOKER(pointerEnterHandler, IPointerEnterReceiver, OnPointerEnter, UIPointerEventData)
ORVAN_UI_INVOKER(pointerExitHandler, IPointerExitReceiver, OnPointerExit, UIPointerEventData)
ORVAN_UI_INVOKER(pointerDownHandler, IPointerDownReceiver, OnPointerDown, UIPointerEventData)
ORVAN_UI_INVOKER(pointerUpHandler, IPointerUpReceiver, OnPointerUp, UIPointerEventData)
ORVAN_UI_INVOKER(pointerClickHandler, IPointerClickReceiver, OnPointerClick, UIPointerEventData)
ORVAN_UI_INVOKER(dragCandidateHandler, IDragCandidateReceiver, OnDragCandidate, UIPointerEventData)
ORVAN_UI_INVOKER(beginDragHandler, IBeginDragReceiver, OnBeginDrag, UIPointerEventData)
ORVAN_UI_INVOKER(dragHandler, IDragReceiver, OnDrag, UIPointerEventData)
ORVAN_UI_INVOKER(endDragHandler, IEndDragReceiver, OnEndDrag, UIPointerEventData)
ORVAN_UI_INVOKER(dropHandler, IDropReceiver, OnDrop, UIPointerEventData)
ORVAN_UI_INVOKER(scrollHandler, IScrollReceiver, OnScroll, UIPointerEventData)
ORVAN_UI_INVOKER(selectedUpdateHandler, ISelectedUpdateReceiver, OnSelectedUpdate, UIEventData)
ORVAN_UI_INVOKER(selectHandler, ISelectReceiver, OnSelect, UIEventData)
ORVAN_UI_INVOKER(deselectHandler, IDeselectReceiver, OnDeselect, UIEventData)
ORVAN_UI_INVOKER(moveHandler, IMoveReceiver, OnMove, UIAxisEventData)
ORVAN_UI_INVOKER(submitHandler, ISubmitReceiver, OnSubmit, UIEventData)
ORVAN_UI_INVOKER(cancelHandler, ICancelReceiver, OnCancel, UIEventData)

#undef ORVAN_UI_INVOKER

bool EventDispatch::IsEligibleComponent(const sr::Ref<Component>& component, const sr::Class* receiverClass) {
    if (!component.get() || !component->GetClass()->IsSubclassOf(receiverClass)) return false;
    if (sr::Ref<Behaviour> behaviour = Object::As<Behaviour>(component))
        return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
    return true;
}

void EventDispatch::CollectReceivers(const sr::Ref<GameObject>& object, const sr::Class* receiverClass,
                                     const sr::Ref<ComponentList>& results) {
    if (!results) throw sr::Error<System::ArgumentNullException>(Texts::kResultsListNull);
    if (object == nullptr || !object->get_activeInHierarchy()) return;
    PooledComponents components;
    object->GetComponents<Component>(components.get());
    for (int32_t i = 0; i < components->Count(); ++i)
        if (IsEligibleComponent((*components)[i], receiverClass)) results->Add((*components)[i]);
}

bool EventDispatch::CanReceive(const sr::Ref<GameObject>& object, const sr::Class* receiverClass) {
    sr::Ref<ComponentList> receivers = TakeList();
    CollectReceivers(object, receiverClass, receivers);
    const bool any = receivers->Count() > 0;
    GiveList(receivers);
    return any;
}

sr::Ref<GameObject> EventDispatch::FindReceiver(const sr::Ref<GameObject>& root, const sr::Class* receiverClass) {
    if (root == nullptr) return nullptr;
    for (sr::Ref<Transform> t = root->get_transform(); t != nullptr; t = t->get_parent()) {
        sr::Ref<GameObject> object = t->get_gameObject();
        if (CanReceive(object, receiverClass)) return object;
    }
    return nullptr;
}

void EventDispatch::BuildTransformChain(const sr::Ref<GameObject>& root, const sr::Ref<TransformList>& chain) {
    chain->Clear();
    if (root == nullptr) return;
    for (sr::Ref<Transform> t = root->get_transform(); t != nullptr; t = t->get_parent()) chain->Add(t);
}

int32_t EventDispatch::ChainsInUse() { return ChainLists().countActive(); }

void EventDispatch::ResetPools() {
    ReceiverLists().Reset();
    ChainLists().Reset();
}

sr::Ref<EventDispatch::ComponentList> EventDispatch::TakeList() { return ReceiverLists().Get(); }
void EventDispatch::GiveList(const sr::Ref<ComponentList>& list) { ReceiverLists().Release(list); }
sr::Ref<EventDispatch::TransformList> EventDispatch::TakeChain() { return ChainLists().Get(); }
void EventDispatch::GiveChain(const sr::Ref<TransformList>& chain) { ChainLists().Release(chain); }

void EventDispatch::LogCastFailure(const sr::Class* receiverClass, Component* component) {
    char message[512];
    std::snprintf(message, sizeof message, Texts::kReceiverCastFailed, ClassName(receiverClass).c_str(),
                  ClassName(component ? component->GetClass() : nullptr).c_str());
    sr::Ref<System::Exception> wrapper = sr::detail::NewException<System::Exception>(message);
    wrapper->innerException = sr::detail::NewException<System::InvalidCastException>(
        "Specified cast is not valid.");
    Debug::LogException(wrapper);
}

void EventDispatch::LogReceiverException(const sr::ScriptError& error) {
    Debug::LogException(sr::Ref<System::Exception>(error.Exception()));
}

void EventDispatch::ThrowEventDataMismatch(UIEventData* data, const sr::Class* expected) {
    char message[512];
    std::snprintf(message, sizeof message, Texts::kEventDataTypeMismatch,
                  ClassName(data ? data->GetClass() : nullptr).c_str(), ClassName(expected).c_str());
    throw sr::Error<System::ArgumentException>(message);
}

}  // namespace OrvanEngine::UI
