#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A component a ProviderHub forwards to: eight operations, in this order,
// each doing nothing until a provider overrides it.
class HubProvider : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HubProvider, OrvanEngine::ScriptBehaviour);

public:
    virtual void OperationA() {}
    virtual bool OperationB() { return false; }
    virtual void OperationC(const sr::Ref<System::String>&) {}
    virtual void OperationD() {}
    virtual void OperationE(int32_t) {}
    virtual void OperationF(const sr::Ref<System::String>&) {}
    virtual void OperationG() {}
    virtual void OperationH(int32_t) {}
};

// The scene's one hub of providers: each static call forwards to the
// provider at its index (outside providers: IndexOutOfRangeException; no
// hub or no provider there: NullReferenceException). The hub's object
// goes when the game shuts down.
class ProviderHub : public Singleton<ProviderHub> {
    SR_CLASS(ProviderHub, Singleton<ProviderHub>);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<HubProvider>>>, providers);

    static bool CallB(int32_t index) { return Provider(index).OperationB(); }
    static void CallC(int32_t index) { Provider(index).OperationC(sr::Str("")); }
    static void CallD(int32_t index) { Provider(index).OperationD(); }
    static void CallE(int32_t index, int32_t value) { Provider(index).OperationE(value); }
    static void CallF(int32_t index) { Provider(index).OperationF(sr::Str("")); }
    static void CallG(int32_t index) { Provider(index).OperationG(); }
    static void CallH(int32_t index, int32_t value) { Provider(index).OperationH(value); }

protected:
    SR_METHOD(Awake);
    void Awake() override { Singleton<ProviderHub>::Awake(); }
    SR_METHOD(OnGameShutdown);
    void OnGameShutdown();

private:
    static HubProvider& Provider(int32_t index);
};

}  // namespace Game
