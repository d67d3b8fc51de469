#include "Runtime/Core/Web/DelayedCallService.h"

#include <atomic>

#include "Runtime/Core/Objects/Object.h"

namespace {
std::atomic<IDelayedCallService*> s_Service{nullptr};
}

RecordingDelayedCallService& GetBuiltInDelayedCallService() {
    static RecordingDelayedCallService service;
    return service;
}

IDelayedCallService& GetDelayedCallService() {
    IDelayedCallService* service = s_Service.load();
    return service ? *service : GetBuiltInDelayedCallService();
}

void SetDelayedCallService(IDelayedCallService* service) { s_Service.store(service); }

RecordingDelayedCallService::~RecordingDelayedCallService() { ClearAll(); }

void RecordingDelayedCallService::CallDelayed(DelayedCallback callback, int instanceID, void* userData,
                                              DelayedCallCleanup cleanup, int modeFlags, float, float repeatRate) {
    m_Records.push_back({callback, instanceID, userData, cleanup, modeFlags, repeatRate});
}

void RecordingDelayedCallService::CancelDelayedCalls(int instanceID, DelayedCallback callback,
                                                     DelayedCallPredicate predicate, void* predicateData) {
    for (size_t i = 0; i < m_Records.size();) {
        const Record r = m_Records[i];
        if (r.instanceID == instanceID && r.callback == callback &&
            (!predicate || predicate(r.userData, predicateData))) {
            m_Records.erase(m_Records.begin() + long(i));
            if (r.cleanup && r.userData) r.cleanup(r.userData);
        } else {
            ++i;
        }
    }
}

void RecordingDelayedCallService::Update(int modeMask) {
    // Calls added during the pass wait for the next one.
    const size_t count = m_Records.size();
    std::vector<Record> due(m_Records.begin(), m_Records.begin() + long(count));
    for (const Record& r : due) {
        if (!(r.modeFlags & modeMask)) continue;
        // Still scheduled? A callback may have cancelled a later one.
        size_t index = 0;
        while (index < m_Records.size() &&
               !(m_Records[index].callback == r.callback && m_Records[index].userData == r.userData &&
                 m_Records[index].instanceID == r.instanceID))
            ++index;
        if (index == m_Records.size()) continue;
        Object* object = r.instanceID != 0 ? Object::LookupWithoutLoading(r.instanceID) : nullptr;
        if (!object) {
            m_Records.erase(m_Records.begin() + long(index));
            if (r.cleanup && r.userData) r.cleanup(r.userData);
            continue;
        }
        if (r.repeatRate != 0) {
            r.callback(object, r.userData);
        } else {
            m_Records.erase(m_Records.begin() + long(index));
            r.callback(object, r.userData);
            if (r.cleanup && r.userData) r.cleanup(r.userData);
        }
    }
}

void RecordingDelayedCallService::ClearAll() {
    std::vector<Record> records;
    records.swap(m_Records);
    for (const Record& r : records)
        if (r.cleanup && r.userData) r.cleanup(r.userData);
}
