#pragma once
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace detail {
// The generic definition Singleton`1 of the game's image.
const sr::Class* SingletonDefinitionClass();
}  // namespace detail

// The base of the game's manager components: class T : public Singleton<T>
// has one current instance, get_Instance(), recorded when a T wakes. A
// second T that wakes later replaces the first as the instance; the first
// goes on living. Nothing clears the record: a destroyed instance stays in
// it, equal to null by the engine's test (get_Instance() == nullptr), until
// a new one wakes or the game's statics are reset. A class that overrides
// Awake calls Singleton<T>::Awake() first and lists Awake again with
// SR_METHOD.
//
// Each T has its own record, a shared static of the runtime: the unload
// pass walks from it, and the image lists it among the statics the tests
// reset (AddGameClass, GameStatics.h). Singleton<T> is a generic instance
// of Singleton`1, never entered in the image under a name of its own, so
// any number of singleton classes live in one image.
template<class T>
class Singleton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Singleton, OrvanEngine::ScriptBehaviour);
    // Only Singleton<T>'s own shell is built here; T's class is T's.
    friend const sr::Class* sr::detail::ShellOf<Singleton>();
    static const sr::Class* sr_BuildShell() {
        sr::ClassInit init;
        init.name = "Singleton`1";
        init.parent = OrvanEngine::ScriptBehaviour::StaticClass();
        init.typeEnum = sr::ElementType::kGenericInst;
        init.flags |= sr::TypeAttr::kAbstract;
        init.instanceSize = static_cast<int32_t>(sizeof(Singleton));
        init.genericDefinitionClass = detail::SingletonDefinitionClass();
        init.newArray = &sr::Array<sr::Ref<Singleton>>::CreateRaw;
        auto* klass = new sr::Class(std::move(init));
        sr::ClassBuilder builder(klass);
        sr::detail::Access::Describe<Singleton>(builder);
        builder.Finish();
        return klass;
    }

public:
    // The recorded instance: null before the first T woke; possibly a
    // destroyed one.
    static sr::Ref<T> get_Instance() { return s_Instance.GetRef(); }
    static void set_Instance(const sr::Ref<T>& value) { s_Instance.Set(value); }
    // Ends at its first step when a live instance is recorded, else checks
    // once a frame until one is.
    static sr::Coro WaitForInstance() {
        while (get_Instance() == nullptr) co_yield nullptr;
        co_return;
    }
    static sr::SharedStatic<T>& InstanceRecord() { return s_Instance; }

protected:
    SR_METHOD(Awake);
    virtual void Awake() {
        T* self = dynamic_cast<T*>(this);
        if (!self) sr::detail::ThrowInvalidCast(GetClass(), T::StaticClass());
        s_Instance.Set(sr::Ref<T>(self));
    }

private:
    static inline sr::SharedStatic<T> s_Instance{T::sr_Info.name};
};

}  // namespace Game
