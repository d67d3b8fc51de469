#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/GameManager.h"

// Mode flags of a delayed call: the passes that may run it, and one frame
// condition.
enum DelayedCallMode : int {
    kDelayedCallFixedStep = 1,    // the pass after each fixed step
    kDelayedCallFrame = 2,        // the two frame passes (after updates, after late updates)
    kDelayedCallFrameStart = 4,   // the early pass of the frame
    kDelayedCallNotThisFrame = 8, // not before the next frame (taken at insertion and at each repetition)
    kDelayedCallAfterLevelLoad = 16,
    kDelayedCallEndOfFrame = 32,
};

using DelayedCallback = void (*)(Object* object, void* userData);
using DelayedCallCleanup = void (*)(void* userData);
using DelayedCallPredicate = bool (*)(void* userData, void* predicateData);

// Runs callbacks later: after a delay on the time manager's clock, not before
// the next frame, repeatedly at a rate, and only in the passes their flags
// allow. Every call belongs to an object by instance ID: when the object is
// gone at the call's turn, the call is dropped and its clean-up runs. The
// global manager of table slot 8. Main thread only; callbacks may insert and
// cancel calls during a pass (insertions never run in the same pass).
class DelayedCallManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager)

public:
    struct DelayedCall {
        float dueTime;       // seconds on the time manager's clock
        int32_t earliestFrame;  // -1: no frame condition
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCallback callback;
        DelayedCallCleanup cleanup;
        int32_t objectID;
        int32_t modeFlags;
        int32_t schedulingPass;  // the pass counter when inserted
    };

    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);
    // Clears every call, running the clean-ups.
    ~DelayedCallManager() override;
    // A "Base" node of this type: the manager stores nothing.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // A delay of exactly 0 is due one second in the past (so at once); a
    // non-zero rate repeats (a negative one at every pass that allows it).
    void CallDelayed(DelayedCallback callback, Object* object, void* userData, DelayedCallCleanup cleanup,
                     int modeFlags, float delay, float repeatRate);
    void CallDelayed(DelayedCallback callback, int instanceID, void* userData, DelayedCallCleanup cleanup,
                     int modeFlags, float delay, float repeatRate);
    // One pass over the due calls whose flags share a bit with the mask.
    virtual void Update(int modeMask);
    // The object's calls of that callback the predicate accepts (all of them
    // with a null predicate) are removed and cleaned up.
    void CancelDelayedCalls(int instanceID, DelayedCallback callback, DelayedCallPredicate predicate,
                            void* predicateData);
    // The object's calls of either callback.
    void CancelDelayedCallsAny(int instanceID, DelayedCallback a, DelayedCallback b);
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }
    int GetPassCounter() const { return m_PassCounter; }

private:
    struct ByDueTime {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.dueTime < b.dueTime; }
    };
    // Equal due times keep their insertion order (a multiset inserts after its equals).
    using CallSet = std::multiset<DelayedCall, ByDueTime, STLAllocator<DelayedCall, kMemManager>>;

    // Into a node taken out before when one is kept, so the calls a pass
    // replaces (a coroutine's next step, a repetition) allocate nothing.
    void Insert(const DelayedCall& call);
    // Moves the pass iterator off the record first; the clean-up is the caller's.
    DelayedCall Extract(CallSet::iterator it);

    // Nodes kept for reuse; beyond this many they are freed.
    static constexpr size_t kKeptNodes = 32;
    // The modes whose passes often find no call of theirs: their calls are
    // counted. A pass of any other mode (the frame passes, which nearly
    // every call allows) always walks the due calls.
    static constexpr int kCountedModes =
        kDelayedCallFixedStep | kDelayedCallFrameStart | kDelayedCallAfterLevelLoad | kDelayedCallEndOfFrame;
    static constexpr int kModeBits = 6;
    void CountModes(int modeFlags, int change);
    bool AnyCallShares(int modeMask) const;

    CallSet m_Calls;
    std::vector<CallSet::node_type, STLAllocator<CallSet::node_type, kMemManager>> m_KeptNodes;
    CallSet::iterator m_PassIterator;
    int32_t m_PassCounter = 0;
    // How many listed calls have each counted mode bit: a pass whose mask no
    // call shares runs nothing and need not walk the due calls.
    int32_t m_ModeCounts[kModeBits] = {};
};

// The manager of table slot 8; null before the global managers exist.
DelayedCallManager* GetDelayedCallManager();
