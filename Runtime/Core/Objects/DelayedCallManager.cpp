#include "Runtime/Core/Objects/DelayedCallManager.h"

#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

struct Clock {
    double time;
    int frame;
};

Clock ReadClock() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? Clock{time->GetCurTime(), time->GetFrameCount()} : Clock{0.0, 0};
}

void RunCleanup(const DelayedCallManager::DelayedCall& call) {
    if (call.cleanup && call.userData) call.cleanup(call.userData);
}

}  // namespace

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_PassIterator(m_Calls.end()) {}

DelayedCallManager::~DelayedCallManager() { ClearAll(); }

void DelayedCallManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.EndTransfer();
}

void DelayedCallManager::CallDelayed(DelayedCallback callback, Object* object, void* userData,
                                     DelayedCallCleanup cleanup, int modeFlags, float delay, float repeatRate) {
    CallDelayed(callback, object ? object->GetInstanceID() : 0, userData, cleanup, modeFlags, delay, repeatRate);
}

void DelayedCallManager::CallDelayed(DelayedCallback callback, int instanceID, void* userData,
                                     DelayedCallCleanup cleanup, int modeFlags, float delay, float repeatRate) {
    const Clock clock = ReadClock();
    DelayedCall call{};
    call.dueTime = float((delay == 0.0f ? -1.0 : double(delay)) + clock.time);
    call.earliestFrame = (modeFlags & kDelayedCallNotThisFrame) ? clock.frame + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.objectID = instanceID;
    call.modeFlags = modeFlags;
    call.schedulingPass = m_PassCounter;
    Insert(call);
}

void DelayedCallManager::CountModes(int modeFlags, int change) {
    // A coroutine's next step (the frame passes, not this frame) counts nothing.
    const int counted = modeFlags & kCountedModes;
    if (!counted) return;
    for (int bit = 0; bit < kModeBits; ++bit)
        if (counted & (1 << bit)) m_ModeCounts[bit] += change;
}

bool DelayedCallManager::AnyCallShares(int modeMask) const {
    if (modeMask & ~kCountedModes) return true;
    for (int bit = 0; bit < kModeBits; ++bit)
        if ((modeMask & (1 << bit)) && m_ModeCounts[bit] > 0) return true;
    return false;
}

void DelayedCallManager::Insert(const DelayedCall& call) {
    CountModes(call.modeFlags, +1);
    if (m_KeptNodes.empty()) {
        m_Calls.insert(call);
        return;
    }
    CallSet::node_type node = std::move(m_KeptNodes.back());
    m_KeptNodes.pop_back();
    node.value() = call;
    // Like an insertion of the value: after the calls due at the same time.
    m_Calls.insert(std::move(node));
}

DelayedCallManager::DelayedCall DelayedCallManager::Extract(CallSet::iterator it) {
    if (m_PassIterator == it) ++m_PassIterator;
    CallSet::node_type node = m_Calls.extract(it);
    DelayedCall call = node.value();
    CountModes(call.modeFlags, -1);
    if (m_KeptNodes.size() < kKeptNodes) {
        if (m_KeptNodes.capacity() == 0) m_KeptNodes.reserve(kKeptNodes);
        m_KeptNodes.push_back(std::move(node));
    }
    return call;
}

void DelayedCallManager::Update(int modeMask) {
    const int pass = ++m_PassCounter;
    if (!AnyCallShares(modeMask)) return;
    const Clock clock = ReadClock();
    const float now = float(clock.time);

    CallSet::iterator it = m_Calls.begin();
    while (it != m_Calls.end() && !(it->dueTime > now)) {
        m_PassIterator = std::next(it);
        const DelayedCall& call = *it;
        if ((call.modeFlags & modeMask) == 0 || call.schedulingPass == pass || call.earliestFrame > clock.frame) {
            it = m_PassIterator;
            continue;
        }
        Object* object = Object::FindLoadedObject(call.objectID);
        if (!object) {
            RunCleanup(Extract(it));
        } else if (call.repeat) {
            DelayedCall next = call;
            next.dueTime += next.repeatRate;
            if (next.modeFlags & kDelayedCallNotThisFrame) next.earliestFrame = clock.frame + 1;
            Insert(next);
            Extract(it);
            next.callback(object, next.userData);
        } else {
            const DelayedCall done = Extract(it);
            done.callback(object, done.userData);
            RunCleanup(done);
        }
        it = m_PassIterator;
    }
    m_PassIterator = m_Calls.end();
}

void DelayedCallManager::CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                                            void* predicateData) {
    // Taken out first, cleaned up after: a clean-up may cancel further calls.
    std::vector<DelayedCall> removed;
    for (CallSet::iterator it = m_Calls.begin(); it != m_Calls.end();) {
        CallSet::iterator next = std::next(it);
        if (it->objectID == instanceID && it->callback == callback &&
            (!predicate || predicate(it->userData, predicateData)))
            removed.push_back(Extract(it));
        it = next;
    }
    for (const DelayedCall& call : removed) RunCleanup(call);
}

void DelayedCallManager::CancelDelayedCallsAny(int instanceID, DelayedCallback a, DelayedCallback b) {
    std::vector<DelayedCall> removed;
    for (CallSet::iterator it = m_Calls.begin(); it != m_Calls.end();) {
        CallSet::iterator next = std::next(it);
        if (it->objectID == instanceID && (it->callback == a || it->callback == b)) removed.push_back(Extract(it));
        it = next;
    }
    for (const DelayedCall& call : removed) RunCleanup(call);
}

void DelayedCallManager::ClearAll() {
    std::vector<DelayedCall> removed(m_Calls.begin(), m_Calls.end());
    m_Calls.clear();
    for (int32_t& count : m_ModeCounts) count = 0;
    m_PassIterator = m_Calls.end();
    for (const DelayedCall& call : removed) RunCleanup(call);
}

DelayedCallManager* GetDelayedCallManager() {
    Object* manager = GetManagerByIndex(kManagerDelayedCall);
    return Object::IsDerivedFrom(manager, kClassDelayedCallManager) ? static_cast<DelayedCallManager*>(manager)
                                                                     : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(DelayedCallManager)
