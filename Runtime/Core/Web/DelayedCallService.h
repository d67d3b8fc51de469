#pragma once
#include <cstddef>
#include <vector>

class Object;

// What downloads need of the delayed-call manager: calls tied to an object
// by instance ID, run in chosen passes of the frame. The manager installs
// itself here when it exists; until then a plain list stands in, driven by
// whoever runs the frame passes (RecordingDelayedCallService::Update).
enum : int {
    kDelayedCallFixedStep = 1,
    kDelayedCallFrame = 2,
    kDelayedCallFrameStart = 4,
    kDelayedCallNotThisFrame = 8,
    kDelayedCallAfterLevelLoad = 16,
    kDelayedCallEndOfFrame = 32
};

using DelayedCallback = void (*)(Object* object, void* userData);
using DelayedCallCleanup = void (*)(void* userData);
using DelayedCallPredicate = bool (*)(void* userData, void* predicateData);

class IDelayedCallService {
public:
    virtual ~IDelayedCallService() = default;
    virtual void CallDelayed(DelayedCallback callback, int instanceID, void* userData, DelayedCallCleanup cleanup,
                             int modeFlags, float delay, float repeatRate) = 0;
    // Removes the object's calls of that callback the predicate accepts (all
    // with a null predicate), running their clean-ups.
    virtual void CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                                    void* predicateData) = 0;
};

// The installed service, or the built-in list.
IDelayedCallService& GetDelayedCallService();
// Null restores the built-in list. Not owned.
void SetDelayedCallService(IDelayedCallService* service);

// The built-in list: every call is due in every pass its flags allow;
// repeating calls stay until cancelled. An object that no longer exists drops
// its call (clean-up run, callback not called).
class RecordingDelayedCallService : public IDelayedCallService {
public:
    struct Record {
        DelayedCallback callback;
        int instanceID;
        void* userData;
        DelayedCallCleanup cleanup;
        int modeFlags;
        float repeatRate;
    };

    ~RecordingDelayedCallService() override;
    void CallDelayed(DelayedCallback callback, int instanceID, void* userData, DelayedCallCleanup cleanup,
                     int modeFlags, float delay, float repeatRate) override;
    void CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                            void* predicateData) override;
    // One pass over the calls whose flags share a bit with the mask.
    void Update(int modeMask);
    void ClearAll();
    size_t GetCallCount() const { return m_Records.size(); }

private:
    std::vector<Record> m_Records;
};

// The built-in list itself (to drive it).
RecordingDelayedCallService& GetBuiltInDelayedCallService();
