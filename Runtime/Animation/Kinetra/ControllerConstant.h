#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// The read-only description of an animator controller: layers, state
// machines with states, transitions and conditions, blend trees, parameters
// and their defaults. One relocatable blob in its controller's allocator,
// serialized field by field. Arrays of records hold one OffsetPtr per record.
namespace kinetra {

// An array whose elements are offset pointers to separately allocated
// records; reading creates a default record for every null element.
template <class T>
struct RecordArray {
    uint32_t count = 0;
    OffsetPtr<OffsetPtr<T>> elements;

    T* operator[](uint32_t i) const { return elements.Get()[i].Get(); }
};

template <class T, class TransferFunction>
void TransferRecordArray(TransferFunction& transfer, RecordArray<T>& array, const char* name) {
    TransferArray(transfer, array.count, array.elements, name);
}

struct Vector2f {
    float x = 0, y = 0;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(0x200000);  // a small vector value, as stored files mark it
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// Bits 0 root, 1..52 muscles 0..51, 53..56 goals, 57 left hand, 58 right hand.
struct HumanPoseMask {
    uint32_t word0 = 0, word1 = 0;
    static constexpr int kRootBit = 0;
    static constexpr int kFirstMuscleBit = 1;
    static constexpr int kFirstGoalBit = 53;
    static constexpr int kLeftHandBit = 57;
    static constexpr int kRightHandBit = 58;
    static constexpr uint32_t kWord1Bits = (1u << 27) - 1;
    static HumanPoseMask Full() { return {0xFFFFFFFFu, kWord1Bits}; }
    bool Test(int bit) const { return ((bit < 32 ? word0 : word1) >> (bit & 31)) & 1u; }
    void Set(int bit, bool value = true) {
        uint32_t& word = bit < 32 ? word0 : word1;
        const uint32_t flag = 1u << (bit & 31);
        word = value ? (word | flag) : (word & ~flag);
    }
    bool IsFull() const { return word0 == 0xFFFFFFFFu && (word1 & kWord1Bits) == kWord1Bits; }
    // The bits of muscles 18..33 (both legs) are all set.
    bool HasBothLegs() const {
        for (int muscle = 18; muscle <= 33; ++muscle)
            if (!Test(kFirstMuscleBit + muscle)) return false;
        return true;
    }
    static const char* GetTypeString() { return "HumanPoseMask"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
};

struct SkeletonMaskElement {
    uint32_t m_PathHash = 0;
    float m_Weight = 0;
    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask {
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;
    static const char* GetTypeString() { return "SkeletonMask"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_Data, "m_Data");
    }
};

struct LayerConstant {
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        transfer.Transfer(m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_Binding, "m_Binding");
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ConditionConstant {
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0;
    float m_ExitTime = 0;
    static const char* GetTypeString() { return "ConditionConstant"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant {
    RecordArray<ConditionConstant> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferRecordArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

// The 1D data: one threshold per child. Its target is named like the 2D
// record's in stored files.
struct Blend1dDataConstant {
    uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_ChildCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

struct MotionNeighborList {
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_NeighborArray;
    static const char* GetTypeString() { return "MotionNeighborList"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_NeighborArray, "m_NeighborArray");
    }
};

struct Blend2dDataConstant {
    uint32_t m_ChildPositionCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct BlendTreeNodeConstant {
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    uint32_t m_ClipIndex = 0xFFFFFFFFu;
    float m_Duration = 0;
    float m_CycleOffset = 0;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferArray(transfer, m_ChildCount, m_ChildIndices, "m_ChildIndices");
        transfer.Transfer(m_Blend1dData, "m_Blend1dData");
        transfer.Transfer(m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct BlendTreeConstant {
    RecordArray<BlendTreeNodeConstant> m_NodeArray;
    static const char* GetTypeString() { return "BlendTreeConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferRecordArray(transfer, m_NodeArray, "m_NodeArray");
    }
};

struct LeafInfoConstant {
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;
    static const char* GetTypeString() { return "LeafInfoConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_IDArray, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

struct StateConstant {
    RecordArray<TransitionConstant> m_TransitionConstantArray;
    // One blend-tree index and one leaf info per motion set: one shared count.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    RecordArray<BlendTreeConstant> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferRecordArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray");
        // The second read sets the shared count; both arrays then hold that many.
        uint32_t indexCount = m_MotionSetCount;
        TransferArray(transfer, indexCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
        uint32_t leafCount = transfer.IsReading() ? indexCount : m_MotionSetCount;
        TransferArray(transfer, leafCount, m_LeafInfoArray, "m_LeafInfoArray");
        m_MotionSetCount = transfer.IsReading() ? std::min(indexCount, leafCount) : m_MotionSetCount;
        TransferRecordArray(transfer, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct StateMachineConstant {
    RecordArray<StateConstant> m_StateConstantArray;
    RecordArray<TransitionConstant> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferRecordArray(transfer, m_StateConstantArray, "m_StateConstantArray");
        TransferRecordArray(transfer, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

struct ControllerConstant {
    RecordArray<LayerConstant> m_LayerArray;
    RecordArray<StateMachineConstant> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferRecordArray(transfer, m_LayerArray, "m_LayerArray");
        TransferRecordArray(transfer, m_StateMachineArray, "m_StateMachineArray");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_DefaultValues, "m_DefaultValues");
    }
};

template <class TransferFunction>
void Blend2dDataConstant::Transfer(TransferFunction& transfer) {
    TransferArray(transfer, m_ChildPositionCount, m_ChildPositionArray, "m_ChildPositionArray");
    TransferArray(transfer, m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
    TransferArray(transfer, m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
    TransferArray(transfer, m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
    TransferArray(transfer, m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray");
}

// A default controller constant (alignment 8), or null.
inline ControllerConstant* CreateControllerConstant(memory::Allocator& allocator) {
    return Construct<ControllerConstant>(allocator, 8);
}

}  // namespace kinetra

namespace kinetra {
// Checks every index the evaluation follows against the count it indexes:
// state machines, motion sets, default and destination states, blend trees,
// children (each after its parent), 1D thresholds and 2D positions per
// child, neighbours, leaf offsets against clipCount, and the defaults'
// groups against the parameters' indices. Null records count as invalid.
bool IsControllerConstantValid(const ControllerConstant& constant, uint32_t clipCount);
}  // namespace kinetra
