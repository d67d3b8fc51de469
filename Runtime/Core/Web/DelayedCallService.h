#pragma once
#include "Runtime/Core/Objects/DelayedCallManager.h"

// What downloads need of the delayed calls: the delayed-call manager of the
// manager table. Before the global managers exist nothing would ever run a
// call, so one scheduled then is dropped at once and its clean-up runs.
class DelayedCallService {
public:
    void CallDelayed(DelayedCallback callback, int instanceID, void* userData, DelayedCallCleanup cleanup,
                     int modeFlags, float delay, float repeatRate);
    void CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                            void* predicateData);
};

DelayedCallService& GetDelayedCallService();
