#pragma once
// Reports the store's purchases in the run summary and the log (each line
// with its frame): "purchase events" lists, in order, each purchase's start,
// the balance changes it announces and its end with the outcome; after each
// end "purchase balances" gives both balances and "purchase owned" the
// saved owned list; "purchase balances before" gives both balances as the
// first purchase of the launch starts.
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PurchaseRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PurchaseRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    SR_METHOD(OnStorePurchaseCompleted);
    void OnStorePurchaseStarted(sr::Ref<System::Object> item);
    void OnRingBalanceChanged(int32_t delta) { Note("BalanceDelta(" + std::to_string(delta) + ")"); }
    void OnSecondCurrencyChanged(int32_t amount, int32_t kind) {
        Note("CounterChanged(" + std::to_string(amount) + ", " + std::to_string(kind) + ")");
    }
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome);
    static void Note(const std::string& event);
    static sr::Ref<System::String> BalancesText();

    SR_PRIVATE_FIELD(bool, balancesBeforeNoted) = false;
};

}  // namespace Game
