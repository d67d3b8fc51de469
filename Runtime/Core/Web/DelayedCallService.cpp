#include "Runtime/Core/Web/DelayedCallService.h"

void DelayedCallService::CallDelayed(DelayedCallback callback, int instanceID, void* userData,
                                     DelayedCallCleanup cleanup, int modeFlags, float delay, float repeatRate) {
    if (DelayedCallManager* manager = GetDelayedCallManager()) {
        manager->CallDelayed(callback, instanceID, userData, cleanup, modeFlags, delay, repeatRate);
        return;
    }
    if (cleanup && userData) cleanup(userData);
}

void DelayedCallService::CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                                            void* predicateData) {
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->CancelDelayedCalls(instanceID, callback, predicate, predicateData);
}

DelayedCallService& GetDelayedCallService() {
    static DelayedCallService service;
    return service;
}
