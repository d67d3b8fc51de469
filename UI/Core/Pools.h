#pragma once
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Component.h"

namespace OrvanEngine::UI {

void LogRepeatedRelease();

// A stack of reusable script objects, made on demand, with optional actions
// on every object taken and given back. It never shrinks.
template <class T>
class RecyclePool {
public:
    using Action = sr::Delegate<void(sr::Ref<T>)>;

    explicit RecyclePool(sr::Ref<Action> onGet = nullptr, sr::Ref<Action> onRelease = nullptr)
        : m_ActionOnGet(std::move(onGet)), m_ActionOnRelease(std::move(onRelease)) {}

    sr::Ref<T> Get() {
        sr::Ref<T> object;
        if (m_Stack.empty()) {
            object = sr::New<T>();
            ++m_CountAll;
        } else {
            object = std::move(m_Stack.back());
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet->Invoke(object);
        return object;
    }
    // Giving back the object that was given back last is an error, logged;
    // it is not stacked twice, which would hand it to two later takers.
    void Release(const sr::Ref<T>& object) {
        if (!m_Stack.empty() && m_Stack.back().get() == object.get()) {
            LogRepeatedRelease();
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease->Invoke(object);
        m_Stack.push_back(object);
    }
    int32_t countAll() const { return m_CountAll; }
    int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }
    int32_t countActive() const { return m_CountAll - countInactive(); }

    // Forgets every pooled object and the count, as a new pool.
    void Reset() {
        m_Stack.clear();
        m_CountAll = 0;
    }

private:
    std::vector<sr::Ref<T>> m_Stack;
    sr::Ref<Action> m_ActionOnGet;
    sr::Ref<Action> m_ActionOnRelease;
    int32_t m_CountAll = 0;
};

template <class T>
using ListOfRefs = System::Collections::Generic::List<sr::Ref<T>>;

// The process-wide pools of scratch lists for engine queries; a list comes
// back cleared.
template <class T>
class ScratchListPool {
public:
    using ListType = ListOfRefs<T>;
    static sr::Ref<ListType> Get() { return Pool().Get(); }
    static void Release(const sr::Ref<ListType>& list) { Pool().Release(list); }
    static RecyclePool<ListType>& Pool() {
        static RecyclePool<ListType>* pool = new RecyclePool<ListType>(
            nullptr, RecyclePool<ListType>::Action::FromFunction(+[](sr::Ref<ListType> list) { list->Clear(); }));
        return *pool;
    }
};

using CanvasListPool = ScratchListPool<Canvas>;
using ComponentListPool = ScratchListPool<Component>;

// A pooled list held for one scope and given back on every way out.
template <class Pool>
class PooledList {
public:
    PooledList() : m_List(Pool::Get()) {}
    ~PooledList() { Pool::Release(m_List); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    typename Pool::ListType& operator*() const { return *m_List; }
    typename Pool::ListType* operator->() const { return m_List.get(); }
    const sr::Ref<typename Pool::ListType>& get() const { return m_List; }

private:
    sr::Ref<typename Pool::ListType> m_List;
};

using PooledComponents = PooledList<ComponentListPool>;

// The components on component's game object whose class implements I, in
// component order, enabled or not, into the list (which is replaced).
template <class I>
void GetComponentsOf(Component& component, const sr::Ref<ListOfRefs<Component>>& into) {
    component.GetComponents(sr::GetSystemType<I>(), into);
}
template <class I>
I* AsInterface(const sr::Ref<Component>& component) {
    return dynamic_cast<I*>(component.get());
}

}  // namespace OrvanEngine::UI
