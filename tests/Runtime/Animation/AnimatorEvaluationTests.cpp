#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/Animation/AnimatorEvaluation.h"
#include "tests/Runtime/Animation/KinetraFixtures.h"

namespace animator_evaluation_tests {
using namespace KinetraFixture;

namespace {

// Counts the allocations made through it.
class CountingAllocator final : public Allocator {
public:
    void* Allocate(uint64_t size, uint64_t align) override {
        ++count;
        return inner.Allocate(size, align);
    }
    void Deallocate(void*) override {}
    ChainedAllocator inner;
    int count = 0;
};

// Animated values: floats F0 (ID 500), F1 (501) and a reference R (502);
// the scene holds 10, 20 and 0.
constexpr uint32_t kF0 = 500, kF1 = 501, kR = 502;
constexpr uint32_t kNoTarget = 0;  // a curve entryMaps places

struct ClipDesc {
    // Per curve: value at time 0 and at time 1 (seconds); curve c drives
    // the value named in targets[c].
    std::vector<std::pair<float, float>> curves;
    std::vector<uint32_t> targets;
    bool loop = false;
    std::vector<float> startDeltas{};  // per curve, the additive reference
};

// One controller, its animation set and an Animator's memories over them.
struct Rig {
    Rig(const std::vector<ClipDesc>& clips, const std::vector<ParameterDesc>& parameters = {{900, kFloatType}}) {
        values = MakeParameters(allocator, {{kF0, kFloatType}, {kF1, kFloatType}, {kR, kIntType}});
        defaults = CreateValueArray(values, allocator);
        defaults->m_FloatValues.Get()[0] = 10;
        defaults->m_FloatValues.Get()[1] = 20;
        controller = CreateControllerConstant(allocator);
        controller->m_Values.Set(MakeParameters(allocator, parameters));
        controller->m_DefaultValues.Set(CreateValueArray(controller->m_Values.Get(), allocator));
        for (const ClipDesc& clip : clips) descs.push_back(clip);
    }

    struct LayerDesc {
        uint32_t machine, motionSet;
        float weight;
        int32_t mode;
        bool syncedTiming = false;
    };

    // Builds layers, the set and every memory; machines must be in place.
    void Start() {
        SetRecords(allocator, controller->m_LayerArray, uint32_t(layers.size()));
        for (uint32_t l = 0; l < layers.size(); ++l) {
            LayerConstant& layer = *controller->m_LayerArray[l];
            layer.m_StateMachineIndex = layers[l].machine;
            layer.m_StateMachineMotionSetIndex = layers[l].motionSet;
            layer.m_DefaultWeight = layers[l].weight;
            layer.m_LayerBlendingMode = layers[l].mode;
            layer.m_SyncedLayerAffectsTiming = layers[l].syncedTiming;
        }
        set = CreateAnimationSet(*controller, uint32_t(descs.size()), allocator);
        set->m_DynamicFullValuesConstant = values;
        set->m_PPtrStride = 4;
        for (uint32_t l = 0; l < set->m_LayerCount; ++l) {
            set->m_LayerMaskArray[l] = CreateValueArrayMask(values, allocator);
            ValueArrayMaskSet(*set->m_LayerMaskArray[l], true);
            if (l == 0)
                for (uint32_t f : firstLayerMaskedOut) set->m_LayerMaskArray[l]->m_FloatValues.Get()[f] = 0;
        }
        for (uint32_t c = 0; c < descs.size(); ++c) {
            AnimationSetClip& entry = set->m_ClipConstant[c];
            entry.m_ClipIndex = c;
            if (descs[c].curves.empty()) continue;  // a clip without constant
            ClipMuscleConstant* muscle = Construct<ClipMuscleConstant>(allocator, 16);
            muscle->m_StopTime = 1;
            muscle->m_LoopTime = descs[c].loop;
            Clip* clip = Construct<Clip>(allocator);
            muscle->m_Clip.Set(clip);
            uint32_t n = uint32_t(descs[c].curves.size());
            std::vector<float> samples;
            for (uint32_t f = 0; f < 2; ++f)
                for (auto& curve : descs[c].curves) samples.push_back(f ? curve.second : curve.first);
            DenseClip& dense = clip->m_DenseClip;
            dense.m_FrameCount = 2;
            dense.m_CurveCount = n;
            dense.m_SampleRate = 1;
            SetArray(allocator, dense.m_SampleArraySize, dense.m_SampleArray, samples);
            if (!descs[c].startDeltas.empty()) {
                std::vector<ValueDelta> deltas(n);
                for (uint32_t k = 0; k < n; ++k) deltas[k].m_Start = descs[c].startDeltas[k];
                ResizeArray(allocator, muscle->m_ValueArrayDeltaCount, muscle->m_ValueArrayDelta, n);
                for (uint32_t k = 0; k < n; ++k) muscle->m_ValueArrayDelta.Get()[k] = deltas[k];
            }
            entry.m_Clip = muscle;
            entry.m_CurveCount = int32_t(n);
            entry.m_FloatIndex = static_cast<int16_t*>(allocator.Allocate(2 * sizeof(int16_t), 2));
            entry.m_IntIndex = static_cast<int16_t*>(allocator.Allocate(sizeof(int16_t), 2));
            entry.m_FloatIndex[0] = entry.m_FloatIndex[1] = entry.m_IntIndex[0] = -1;
            for (uint32_t k = 0; k < n; ++k) {
                if (descs[c].targets[k] == kR) entry.m_IntIndex[0] = int16_t(k);
                else if (descs[c].targets[k] != kNoTarget) entry.m_FloatIndex[descs[c].targets[k] - kF0] = int16_t(k);
            }
            if (entryMaps) entryMaps(entry);
        }
        input = CreateAvatarInput(allocator);
        CreateGotoStateInfos(*input, controller->m_LayerArray.count, allocator);
        memory = CreateAvatarMemory(allocator);
        memory->m_ControllerMemory.Set(CreateControllerMemory(*controller, values, allocator));
        workspace = CreateAvatarWorkspace(allocator);
        workspace->m_ControllerWorkspace = CreateControllerWorkspace(*controller, *set, values, allocator);
        output = CreateAvatarOutput(allocator);
        output->m_Values = CreateValueArray(values, allocator);
        clipMemories = CreateClipMemorySet(*set, true, allocator);
        constant = {values, defaults, controller, set};
    }

    void Step(float delta) {
        input->m_DeltaTime = delta;
        EvaluateStateMachines(*input, *memory, *workspace, controller, *set);
        EvaluateAnimation(constant, *input, *output, *memory, *workspace, *clipMemories);
    }

    float F(uint32_t i) const { return output->m_Values->m_FloatValues.Get()[i]; }
    ControllerWorkspace& Workspace() { return *workspace->m_ControllerWorkspace; }

    CountingAllocator allocator;
    std::vector<ClipDesc> descs;
    std::vector<LayerDesc> layers;
    std::vector<uint32_t> firstLayerMaskedOut;  // floats the first layer's mask leaves out
    // Sets an entry's maps before the workspace reads them.
    std::function<void(AnimationSetClip&)> entryMaps;
    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;
    ControllerConstant* controller = nullptr;
    AnimationSet* set = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;
    ClipMemorySet* clipMemories = nullptr;
    EvaluationConstant constant;
};

// Machines whose state s plays clip clips[s] (-1: a state without motion).
StateMachineConstant* AddMachine(Rig& rig, const std::vector<int32_t>& clips) {
    uint32_t index = rig.controller->m_StateMachineArray.count;
    // Grow the record array by one, keeping the machines already there.
    RecordArray<StateMachineConstant>& array = rig.controller->m_StateMachineArray;
    std::vector<StateMachineConstant*> kept;
    for (uint32_t i = 0; i < index; ++i) kept.push_back(array[i]);
    ResizeArray(rig.allocator, array.count, array.elements, index + 1);
    for (uint32_t i = 0; i < index; ++i) array.elements.Get()[i].Set(kept[i]);
    StateMachineConstant* machine = Construct<StateMachineConstant>(rig.allocator);
    array.elements.Get()[index].Set(machine);
    machine->m_MotionSetCount = 1;
    SetRecords(rig.allocator, machine->m_StateConstantArray, uint32_t(clips.size()));
    for (uint32_t s = 0; s < clips.size(); ++s) {
        StateConstant& state = *machine->m_StateConstantArray[s];
        if (clips[s] >= 0) {
            MakeSingleClipState(rig.allocator, state, s, uint32_t(clips[s]));
        } else {
            state.m_NameID = 1 + s;
            state.m_MotionSetCount = 1;
            ResizeArray(rig.allocator, state.m_MotionSetCount, state.m_BlendTreeConstantIndexArray, 1);
            state.m_BlendTreeConstantIndexArray.Get()[0] = -1;
            uint32_t count = 1;
            ResizeArray(rig.allocator, count, state.m_LeafInfoArray, 1);
        }
    }
    return machine;
}

const ClipDesc kRamp = {{{0, 1}, {5, 5}}, {kF0, kF1}};  // F0 0 -> 1, F1 5
const ClipDesc kHundred = {{{100, 100}}, {kF0}};          // F0 only
const ClipDesc kNoConstant = {};

}  // namespace

TEST(AnimatorEvaluation, SyncedLayerTimingWeightAndTriggersAcrossMachines) {
    for (bool affectsTiming : {false, true}) {
        Rig rig({kRamp, kHundred}, {{900, kTriggerType}});
        StateMachineConstant* first = AddMachine(rig, {0, 1});
        first->m_MotionSetCount = 2;
        SetTransitions(rig.allocator, first->m_StateConstantArray[0]->m_TransitionConstantArray,
                       {{1, {{kConditionIf, 900}}, 0}});
        StateMachineConstant* second = AddMachine(rig, {0, 1});
        SetTransitions(rig.allocator, second->m_StateConstantArray[0]->m_TransitionConstantArray,
                       {{1, {{kConditionIf, 900}}, 0.5f}});
        rig.layers = {{0, 0, 1, 0}, {0, 1, 0.5f, 0, affectsTiming}, {1, 0, 1, 0}};
        rig.Start();
        bool& trigger = rig.memory->m_ControllerMemory->m_Values->m_BoolValues.Get()[0];
        trigger = true;
        rig.Step(0.1f);
        EXPECT_FLOAT_EQ(rig.Workspace().m_MotionSetTimingWeights[1], affectsTiming ? 0.5f : 0.0f);
        // Machine 0 completed its transition; machine 1 still saw the trigger.
        EXPECT_EQ(rig.memory->m_ControllerMemory->m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
        EXPECT_TRUE(rig.memory->m_ControllerMemory->m_StateMachineMemory[1]->m_InTransition);
        EXPECT_FALSE(trigger);
    }
}

// Vectors from dense curves: P0 and P1 positions, P2 a position without a
// curve, a quaternion and a scale (a vector at the curves' end), a float
// and an int without curves. The layer's second slot blends as it is
// sampled; the values must be those of the slot blend, bit for bit. With
// every value on a curve (P2 reading curves 7-9, no float or int) the layer
// mask is full and the first slot is sampled inside that blend too.
TEST(AnimatorEvaluation, SecondSlotBlendedWhileSampledMatchesTheSlotBlend) {
    auto clip = [](float phase) {
        ClipDesc desc;
        for (uint32_t k = 0; k < 13; ++k)
            desc.curves.push_back({std::sin(phase + float(k)), std::cos(2 * phase + float(k)) - 0.5f});
        desc.targets.assign(13, kNoTarget);
        desc.loop = true;
        return desc;
    };
    auto build = [&](Rig& rig, bool full) {
        std::vector<ParameterDesc> parameters = {
            {1, kPositionType}, {2, kPositionType}, {3, kPositionType}, {4, kQuaternionType}, {5, kScaleType}};
        if (!full) parameters.insert(parameters.end(), {{6, kFloatType}, {7, kIntType}});
        rig.values = MakeParameters(rig.allocator, parameters);
        rig.defaults = CreateValueArray(rig.values, rig.allocator);
        rig.defaults->m_PositionValues.Get()[2] = {7, 8, 9, 0};
        rig.defaults->m_QuaternionValues.Get()[0] = {0, 0, 0, 1};
        rig.defaults->m_ScaleValues.Get()[0] = {1, 1, 1, 1};
        if (!full) {
            rig.defaults->m_FloatValues.Get()[0] = 4;
            rig.defaults->m_IntValues.Get()[0] = 9;
        }
        rig.entryMaps = [&rig, full](AnimationSetClip& entry) {
            if (!full) entry.m_FloatIndex[0] = entry.m_IntIndex[0] = -1;
            auto map = [&](std::vector<int16_t> curves) {
                auto* m = static_cast<int16_t*>(rig.allocator.Allocate(curves.size() * sizeof(int16_t), 2));
                std::memcpy(m, curves.data(), curves.size() * sizeof(int16_t));
                return m;
            };
            entry.m_PositionIndex = map({0, 3, int16_t(full ? 7 : -1)});
            entry.m_QuaternionIndex = map({6});
            entry.m_ScaleIndex = map({10});
        };
        AddMachine(rig, {0});
        rig.layers = {{0, 0, 1, 0}};
        rig.Start();
    };
    auto setLeaves = [](Rig& rig, float w0, float w1) {
        StateOutput& state = rig.Workspace().m_StateMachineOutput[0]->m_Source;
        state.m_NormalizedTime = 0.37f;
        state.m_PreviousNormalizedTime = 0.3f;
        LeafList& leaves = state.m_LeafLists[0];
        leaves.m_Count = 2;
        leaves.m_ClipIndices[0] = 0, leaves.m_ClipIndices[1] = 1;
        leaves.m_Weights[0] = w0, leaves.m_Weights[1] = w1;
        leaves.m_CycleOffsets[0] = leaves.m_CycleOffsets[1] = 0;
    };
    // Weights short of 1 (the defaults take the rest), the second heavier.
    const float weights[][2] = {{0.6f, 0.3f}, {0.25f, 0.75f}, {0.7f, 0.3f}};
    for (bool full : {false, true})
    for (const auto& w : weights) {
        SCOPED_TRACE(full ? "full mask" : "partial mask");
        Rig fused({clip(0.0f), clip(1.5f)}), reference({clip(0.0f), clip(1.5f)});
        build(fused, full);
        build(reference, full);
        setLeaves(fused, w[0], w[1]);
        setLeaves(reference, w[0], w[1]);
        // A slot of the fused rig the blend must not need.
        ValueArray& unread = *fused.Workspace().m_Slots->m_ValueArrays[1];
        unread.m_PositionValues.Get()[0] = {-5, -5, -5, -5};

        bool overrideUsed = false;
        EXPECT_EQ(EvaluateLayer(fused.constant, *fused.input, 0, fused.Workspace().m_LayerResult, *fused.memory,
                                *fused.workspace, fused.output->m_Values, *fused.clipMemories, overrideUsed),
                  2u);
        EXPECT_TRUE(overrideUsed);

        ControllerWorkspace& workspace = reference.Workspace();
        workspace.m_LayerMaskClearPending = true;
        workspace.m_LayerMaskFull = false;
        uint32_t slot = 0;
        EvaluateStateClips(reference.constant, *reference.input, 0, false, StateSelector::kCurrent, slot, 1.0f,
                           *reference.workspace, reference.output->m_Values, *reference.clipMemories);
        ASSERT_EQ(slot, 2u);
        EXPECT_EQ(workspace.m_LayerMaskFull, full);  // without P2's curve the flags are read
        EXPECT_TRUE(BlendLayerValues(*reference.defaults, *workspace.m_LayerMask, *workspace.m_Slots, slot,
                                     *workspace.m_LayerResult.m_DynamicValuesBlending, nullptr,
                                     reference.output->m_Values, false, workspace.m_LayerMaskFull));

        const ValueArray& a = *fused.output->m_Values;
        const ValueArray& b = *reference.output->m_Values;
        EXPECT_EQ(std::memcmp(a.m_PositionValues.Get(), b.m_PositionValues.Get(), 3 * sizeof(float4)), 0);
        EXPECT_EQ(std::memcmp(a.m_QuaternionValues.Get(), b.m_QuaternionValues.Get(), sizeof(float4)), 0);
        EXPECT_EQ(std::memcmp(a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), sizeof(float4)), 0);
        if (!full) {
            EXPECT_EQ(std::memcmp(a.m_FloatValues.Get(), b.m_FloatValues.Get(), sizeof(float)), 0);
            EXPECT_EQ(a.m_IntValues.Get()[0], b.m_IntValues.Get()[0]);
        }
        EXPECT_EQ(unread.m_PositionValues.Get()[0].x, -5.0f);
        // The blend really mixed both clips.
        const ValueArray& second = *workspace.m_Slots->m_ValueArrays[1];
        EXPECT_NE(a.m_PositionValues.Get()[1].x, second.m_PositionValues.Get()[1].x);
        EXPECT_EQ(fused.Workspace().m_Slots->m_Weights[1], w[1]);
        EXPECT_EQ(fused.Workspace().m_EvaluatedClipCount, 2u);
    }
}

TEST(AnimatorEvaluation, ClipsWithoutConstantTakeNoSlot) {
    Rig rig({kRamp, kNoConstant, kHundred});
    AddMachine(rig, {0});
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    LeafList& leaves = rig.Workspace().m_StateMachineOutput[0]->m_Source.m_LeafLists[0];
    const uint32_t indices[] = {0, 1, 2};
    const float weights[] = {0.2f, 0.3f, 0.5f};
    leaves.m_Count = 3;
    for (uint32_t i = 0; i < 3; ++i) leaves.m_ClipIndices[i] = indices[i], leaves.m_Weights[i] = weights[i];
    uint32_t slot = 0;
    EvaluateStateClips(rig.constant, *rig.input, 0, false, StateSelector::kCurrent, slot, 1.0f, *rig.workspace,
                       nullptr, *rig.clipMemories);
    EXPECT_EQ(slot, 2u);
    EXPECT_FLOAT_EQ(rig.Workspace().m_Slots->m_Weights[1], 0.5f);
    EXPECT_FLOAT_EQ(rig.Workspace().m_Slots->m_ValueArrays[1]->m_FloatValues.Get()[0], 100.0f);
    ASSERT_EQ(rig.Workspace().m_EvaluatedClipCount, 2u);
    EXPECT_EQ(rig.Workspace().m_EvaluatedClips[1].m_ClipIndex, 2u);
}

TEST(AnimatorEvaluation, SingleFullWeightSlotWithOverrideCopiesNothing) {
    Rig rig({kRamp});
    AddMachine(rig, {0});
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    SlotArrays& slots = *rig.Workspace().m_Slots;
    slots.m_Weights[0] = 1.0f;
    slots.m_ValueArrays[0]->m_FloatValues.Get()[0] = 3;
    ValueArray& output = *rig.Workspace().m_LayerResult.m_DynamicValuesBlending;
    output.m_FloatValues.Get()[0] = 42;
    ValueArray& override = *rig.output->m_Values;
    ValueArrayMaskSet(*rig.Workspace().m_LayerMask, true);
    EXPECT_TRUE(BlendLayerValues(*rig.defaults, *rig.Workspace().m_LayerMask, slots, 1, output, nullptr, &override,
                                 false));
    EXPECT_EQ(output.m_FloatValues.Get()[0], 42.0f);
    EXPECT_FALSE(BlendLayerValues(*rig.defaults, *rig.Workspace().m_LayerMask, slots, 1, output, nullptr, nullptr,
                                  false));
    EXPECT_EQ(output.m_FloatValues.Get()[0], 3.0f);
}

TEST(AnimatorEvaluation, FirstLayerWritesStraightThroughOrLeavesDefaults) {
    Rig rig({kHundred});
    AddMachine(rig, {0});
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    rig.Step(0.1f);
    EXPECT_EQ(rig.F(0), 100.0f);
    EXPECT_EQ(rig.F(1), 20.0f);
    // The untouched mask is the inverse of what the clip wrote.
    const ValueArrayMask& untouched = *rig.Workspace().m_UntouchedMask;
    EXPECT_EQ(untouched.m_FloatValues.Get()[0], 0);
    EXPECT_EQ(untouched.m_FloatValues.Get()[1], 1);
    EXPECT_EQ(untouched.m_IntValues.Get()[0], 1);

    Rig empty({kHundred});
    AddMachine(empty, {-1});
    empty.layers = {{0, 0, 1, 0}};
    empty.Start();
    empty.output->m_Values->m_FloatValues.Get()[0] = 7;
    empty.Step(0.1f);
    EXPECT_EQ(empty.F(0), 10.0f);
    EXPECT_EQ(empty.F(1), 20.0f);
}

TEST(AnimatorEvaluation, LayerMaskAndClipCoverageDecideWhatKeepsItsDefault) {
    const ClipDesc everything = {{{100, 100}, {50, 50}, {0, 0}}, {kF0, kF1, kR}};
    const ClipDesc firstOnly = {{{100, 100}}, {kF0}};
    struct Case {
        const char* what;
        ClipDesc clip;
        std::vector<uint32_t> maskedOut;
        float f1;
        uint8_t f1Untouched;
    };
    const Case cases[] = {
        {"a clip of every value under a full layer mask", everything, {}, 50.0f, 0},
        {"a clip of every value, the layer mask leaving F1 out", everything, {1}, 20.0f, 1},
        {"a clip of F0 alone", firstOnly, {}, 20.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig({c.clip});
        AddMachine(rig, {0});
        rig.layers = {{0, 0, 1, 0}};
        rig.firstLayerMaskedOut = c.maskedOut;
        rig.Start();
        // The second frame starts from the masks the first one left.
        for (int frame = 0; frame < 2; ++frame) {
            rig.Step(0.1f);
            EXPECT_EQ(rig.F(0), 100.0f);
            EXPECT_EQ(rig.F(1), c.f1);
            const ValueArrayMask& untouched = *rig.Workspace().m_UntouchedMask;
            EXPECT_EQ(untouched.m_FloatValues.Get()[0], 0);
            EXPECT_EQ(untouched.m_FloatValues.Get()[1], c.f1Untouched);
        }
    }
}

TEST(AnimatorEvaluation, UpperLayersOverrideByWeightAndAddByHalf) {
    struct Case {
        int32_t mode;
        float weight;
        float f0, f1;
        const char* what;
    };
    // Layer 0 plays F0 = 100; layer 1 plays F0 = 8 (additive reference 2), F1 = 50.
    const ClipDesc upper = {{{8, 8}, {50, 50}}, {kF0, kF1}, false, {2, 0}};
    const Case cases[] = {
        {0, 0.0f, 100, 20, "override of weight 0: lower values stay, unwritten ones take defaults"},
        {0, 0.5f, 54, 35, "override of weight 0.5"},
        {1, 0.5f, 103, 45, "additive at 0.5 adds half of the difference to the reference"},
    };
    for (const Case& c : cases) {
        Rig rig({kHundred, upper});
        AddMachine(rig, {0});
        AddMachine(rig, {1});
        rig.layers = {{0, 0, 1, 0}, {1, 0, c.weight, c.mode}};
        rig.Start();
        rig.Step(0.1f);
        EXPECT_FLOAT_EQ(rig.F(0), c.f0) << c.what;
        EXPECT_FLOAT_EQ(rig.F(1), c.f1) << c.what;
    }
}

TEST(AnimatorEvaluation, CycleOffsetMovesTheSampleNotThePreviousTime) {
    ClipDesc loop = kRamp;
    loop.loop = true;
    Rig rig({loop});
    StateMachineConstant* machine = AddMachine(rig, {0});
    machine->m_StateConstantArray[0]->m_CycleOffset = 0.25f;
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    rig.Step(0.1f);
    EXPECT_NEAR(rig.F(0), 0.35f, 1e-5f);
    ASSERT_EQ(rig.Workspace().m_EvaluatedClipCount, 1u);
    EXPECT_NEAR(rig.Workspace().m_EvaluatedClips[0].m_Time, 0.35f, 1e-5f);
    EXPECT_NEAR(rig.Workspace().m_EvaluatedClips[0].m_PreviousTime, 0.0f, 1e-5f);
}

TEST(AnimatorEvaluation, CurveDrivenParametersReachTheController) {
    Rig rig({kRamp}, {{900, kFloatType}, {kF0, kFloatType}});
    AddMachine(rig, {0});
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    rig.set->m_ParameterMap[1] = 0;  // parameter 1 follows value F0
    rig.Step(0.5f);
    EXPECT_NEAR(rig.memory->m_ControllerMemory->m_Values->m_FloatValues.Get()[1], 0.5f, 1e-5f);
    EXPECT_EQ(rig.memory->m_ControllerMemory->m_Values->m_FloatValues.Get()[0], 0.0f);
}

TEST(AnimatorEvaluation, MemoriesFollowTheController) {
    Rig rig({}, {{900, kFloatType}});
    rig.Start();
    EXPECT_EQ(rig.set->m_LayerMaskArray, nullptr);
    EXPECT_EQ(rig.memory->m_ControllerMemory->m_LayerCount, 0u);
    EXPECT_EQ(rig.memory->m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray.Get(), nullptr);
    EXPECT_EQ(rig.memory->m_ControllerMemory->m_LayerWeights.Get(), nullptr);
    EXPECT_EQ(rig.Workspace().m_EvaluatedClipCapacity, 0u);
    EXPECT_EQ(rig.Workspace().m_EvaluatedClips, nullptr);
    // Without bool or trigger parameters there is nothing to reset.
    EXPECT_EQ(rig.Workspace().m_TriggerResetFlags, nullptr);
    EXPECT_EQ(rig.Workspace().m_TriggerResetCount, 0u);
    rig.Step(0.1f);

    Rig withTriggers({kRamp}, {{900, kTriggerType}, {901, kBoolType}, {902, kFloatType}});
    AddMachine(withTriggers, {0});
    withTriggers.layers = {{0, 0, 1, 0}};
    withTriggers.Start();
    EXPECT_EQ(withTriggers.Workspace().m_TriggerResetCount, 2u);
    EXPECT_EQ(withTriggers.memory->m_ControllerMemory->m_LayerWeights[0], 1.0f);
}

TEST(AnimatorEvaluation, EvaluatingNeverAllocates) {
    Rig rig({kRamp, kHundred}, {{900, kFloatType}, {901, kTriggerType}});
    StateMachineConstant* machine = AddMachine(rig, {0, 1});
    SetTransitions(rig.allocator, machine->m_StateConstantArray[0]->m_TransitionConstantArray,
                   {{1, {{kConditionExitTime, 0, 0, 0.5f}}, 0.25f}});
    SetTransitions(rig.allocator, machine->m_StateConstantArray[1]->m_TransitionConstantArray,
                   {{0, {{kConditionExitTime, 0, 0, 0.5f}}, 0.25f}});
    rig.layers = {{0, 0, 1, 0}};
    rig.Start();
    int before = rig.allocator.count;
    for (int i = 0; i < 100; ++i) rig.Step(0.05f);
    EXPECT_EQ(rig.allocator.count, before);
}

TEST(AnimatorEvaluation, ReferenceCurvesOutsideTheTableNameNothing) {
    ChainedAllocator allocator;
    ValueArrayConstant* values = MakeParameters(allocator, {{kR, kIntType}});
    ValueArray* defaults = CreateValueArray(values, allocator);
    ValueArray* out = CreateValueArray(values, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
    int16_t map[] = {0};
    PPtr<Object> table[] = {PPtr<Object>(7), PPtr<Object>(9)};
    AnimationSetClip entry;
    entry.m_IntIndex = map;
    entry.m_PPtrCurveMapping = table;
    entry.m_PPtrCurveMappingCount = 2;
    struct Case {
        float sample;
        int32_t id;
    };
    const Case cases[] = {{0, 7}, {1.7f, 9}, {-1, 0}, {2, 0}, {1e9f, 0}};
    for (const Case& c : cases) {
        out->m_IntValues.Get()[0] = -5;
        ValuesFromClip(*defaults, &c.sample, entry, 4, *out, *mask);
        EXPECT_EQ(out->m_IntValues.Get()[0], c.id) << c.sample;
        EXPECT_EQ(mask->m_IntValues.Get()[0], 1);
    }
}

}  // namespace animator_evaluation_tests
