#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/Runtime/Animation/KinetraFixtures.h"

namespace kinetra_state_machine_tests {
using namespace KinetraFixture;

namespace {

// Parameter IDs of the fixtures: a bool, a trigger, an int, a float.
constexpr uint32_t kBool = 50, kTrigger = 51, kInt = 52, kFloat = 53, kBool2 = 54, kBool3 = 55, kBool4 = 56;
const std::vector<ParameterDesc> kParameters = {{kBool, kBoolType},   {kTrigger, kTriggerType}, {kInt, kIntType},
                                                {kFloat, kFloatType}, {kBool2, kBoolType},     {kBool3, kBoolType},
                                                {kBool4, kBoolType}};

}  // namespace

TEST(KinetraStateMachine, ExitTimeBoundsAndExcess) {
    struct Case {
        float exitTime, from, to;
        bool fires;
        float excess;
    };
    const Case cases[] = {
        {0.9f, 0.85f, 1.05f, true, 0.15f}, {0.9f, 0.85f, 0.9f, true, 0},  {0.9f, 0.9f, 1.0f, false, 0},
        {0, 0.95f, 1.05f, true, 0.05f},    {0, 0, 0.1f, false, 0},        {1, 0.95f, 1.05f, true, 0.05f},
        {0.2f, 0.85f, 1.25f, true, 0.05f}, {2.5f, 2.4f, 2.6f, true, 0.1f}, {2.5f, 2.6f, 2.8f, false, 0},
        {2.5f, 3.4f, 3.6f, false, 0},
    };
    ChainedAllocator allocator;
    RecordArray<TransitionConstant> transitions;
    SetTransitions(allocator, transitions, {{1, {{kConditionExitTime, 0, 0, 0}}}});
    for (const Case& c : cases) {
        transitions[0]->m_ConditionConstantArray[0]->m_ExitTime = c.exitTime;
        TransitionContext context{nullptr, nullptr, 1, c.from, c.to};
        TransitionResult result;
        EvaluateTransitionConditions(*transitions[0], context, result);
        EXPECT_EQ(result.m_Fired, c.fires) << c.exitTime << " " << c.from << " " << c.to;
        if (c.fires) {
            EXPECT_NEAR(result.m_Excess, c.excess, 1e-5f) << c.exitTime << " " << c.from;
        }
    }
}

TEST(KinetraStateMachine, ParameterConditions) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeParameters(allocator, kParameters);
    ValueArray* values = CreateValueArray(constant, allocator);
    values->m_BoolValues.Get()[0] = true;
    values->m_IntValues.Get()[0] = 3;
    values->m_FloatValues.Get()[0] = 0.5f;
    struct Case {
        std::vector<ConditionDesc> conditions;
        bool fires;
        const char* what;
    };
    const Case cases[] = {
        {{}, false, "no conditions"},
        {{{kConditionIf, kBool}}, true, "If on a true bool"},
        {{{kConditionIfNot, kBool}}, false, "IfNot on a true bool"},
        {{{kConditionGreater, kBool, -1}}, false, "Greater on a bool"},
        {{{kConditionGreater, kInt, 2.5f}}, true, "Greater on an int"},
        {{{kConditionLess, kFloat, 0.5f}}, false, "Less is strict"},
        {{{kConditionEquals, kInt, 3.0f}}, true, "Equals on an int"},
        {{{kConditionNotEqual, kInt, 3.0f}}, false, "NotEqual on an int"},
        {{{kConditionIf, 999}}, false, "missing parameter"},
        {{{0, kBool}}, false, "mode 0"},
        {{{8, kBool}}, false, "mode 8"},
        {{{kConditionIf, kBool}, {kConditionLess, kFloat, 0.25f}}, false, "second condition false"},
    };
    for (const Case& c : cases) {
        RecordArray<TransitionConstant> transitions;
        SetTransitions(allocator, transitions, {{1, c.conditions}});
        TransitionContext context{constant, values, 1, 0, 0.1f};
        TransitionResult result;
        EvaluateTransitionConditions(*transitions[0], context, result);
        EXPECT_EQ(result.m_Fired, c.fires) << c.what;
    }
}

TEST(KinetraStateMachine, NoStatesGivesZeroWeightsAndEmptyLists) {
    MachineRun run(0, kParameters);
    run.machine->m_MotionSetCount = 1;
    run.Start();
    run.memory->m_MotionSetAutoWeightArray[0] = 7;
    run.Step(0.1f);
    EXPECT_EQ(run.memory->m_MotionSetAutoWeightArray[0], 0.0f);
    EXPECT_EQ(run.output->m_Source.m_LeafLists[0].m_Count, 0u);
}

TEST(KinetraStateMachine, ExitTimeTransitionStartsWithItsExcess) {
    MachineRun run(2, kParameters);
    SetTransitions(run.allocator, run.machine->m_StateConstantArray[0]->m_TransitionConstantArray,
                   {{1, {{kConditionExitTime, 0, 0, 0.9f}}, 0.25f}});
    run.Start();
    run.Step(0.85f);
    EXPECT_FALSE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_MotionSetAutoWeightArray[0], 1.0f);
    run.Step(0.2f);
    ASSERT_TRUE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_TransitionId, 0u);
    // Taken this frame: the transition advances by the excess only.
    EXPECT_NEAR(run.output->m_BlendFactor, 0.15f / 0.25f, 1e-5f);
    EXPECT_NEAR(run.output->m_Destination.m_NormalizedTime, 0.15f, 1e-5f);
    EXPECT_EQ(run.output->m_Destination.m_LeafLists[0].m_ClipIndices[0], 1u);
    run.Step(0.1f);
    // Completed: the destination is current and keeps its time.
    EXPECT_FALSE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(run.output->m_BlendFactor, 1.0f);
    EXPECT_NEAR(run.memory->m_CurrentStatePreviousTime, 0.25f, 1e-5f);
}

TEST(KinetraStateMachine, ZeroDurationCompletesInItsFrameAndMarksTriggers) {
    MachineRun run(2, kParameters);
    SetTransitions(run.allocator, run.machine->m_StateConstantArray[0]->m_TransitionConstantArray,
                   {{1, {{kConditionIf, kTrigger}}, 0}});
    run.Start();
    run.Bool(1) = true;
    run.Step(0.1f);
    EXPECT_EQ(run.output->m_BlendFactor, 1.0f);
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(run.memory->m_InTransition);
    EXPECT_EQ(run.flags[1], 1);
    // The machine only marks: clearing is the caller's.
    EXPECT_TRUE(run.Bool(1));
}

TEST(KinetraStateMachine, TriggerOfAnInterruptedTransitionStaysUnmarked) {
    MachineRun run(3, kParameters);
    SetTransitions(run.allocator, run.machine->m_StateConstantArray[0]->m_TransitionConstantArray,
                   {{2, {{kConditionIf, kBool}}, 0.5f}, {1, {{kConditionIf, kTrigger}}, 0.5f}});
    run.Start();
    run.Bool(1) = true;
    run.Step(0.1f);
    ASSERT_EQ(run.memory->m_TransitionId, 1u);
    run.Bool(0) = true;
    run.Step(0.1f);
    EXPECT_EQ(run.memory->m_TransitionId, 0u);
    EXPECT_TRUE(run.memory->m_InInterruptedTransition);
    for (int i = 0; i < 10; ++i) run.Step(0.1f);
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 2u);
    EXPECT_EQ(run.flags[1], 0);
}

TEST(KinetraStateMachine, SelfTransitionNeedsItsFlag) {
    for (bool toSelf : {false, true}) {
        MachineRun run(2, kParameters);
        TransitionDesc self{0, {{kConditionIf, kBool}}, 0.5f};
        self.canTransitionToSelf = toSelf;
        SetTransitions(run.allocator, run.machine->m_StateConstantArray[0]->m_TransitionConstantArray,
                       {self, {1, {{kConditionIf, kBool}}, 0.5f}});
        run.Start();
        run.Bool(0) = true;
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_NextStateIndex, toSelf ? 0u : 1u);
        EXPECT_EQ(run.memory->m_TransitionId, toSelf ? 0u : 1u);
    }
}

TEST(KinetraStateMachine, InterruptionFollowsPriority) {
    // State 0 has own transitions 0..3 (to states 1..4) on bools 2..5 of
    // its own; any-state transitions 0 and 1 (to states 5, 6) likewise.
    const std::vector<ParameterDesc> parameters = {{10, kBoolType}, {11, kBoolType}, {12, kBoolType},
                                                   {13, kBoolType}, {14, kBoolType}, {15, kBoolType}};
    struct Case {
        uint32_t running;  // transition identifier
        bool atomic;
        uint32_t candidate;  // identifier that becomes true
        bool interrupts;
    };
    const Case cases[] = {
        {2, false, 0, true},       {2, false, 1, true},       {2, false, 3, false},      {2, false, 20000, true},
        {2, false, 20001, true},   {20001, false, 20000, true}, {20001, false, 0, false},  {20000, false, 20001, false},
        {2, true, 0, false},       {2, true, 20000, false},   {30000, false, 0, false},  {30000, false, 20000, false},
    };
    for (const Case& c : cases) {
        MachineRun run(7, parameters);
        std::vector<TransitionDesc> own, any;
        for (uint32_t k = 0; k < 4; ++k) own.push_back({1 + k, {{kConditionIf, 12 + k}}, 10.0f, 0, c.atomic});
        for (uint32_t k = 0; k < 2; ++k) any.push_back({5 + k, {{kConditionIf, 10 + k}}, 10.0f, 0, c.atomic});
        SetTransitions(run.allocator, run.machine->m_StateConstantArray[0]->m_TransitionConstantArray, own);
        SetTransitions(run.allocator, run.machine->m_AnyStateTransitionConstantArray, any);
        run.Start();
        run.memory->m_InTransition = true;
        run.memory->m_TransitionId = c.running;
        run.memory->m_TransitionDuration = 10.0f;
        run.memory->m_NextStateIndex = 1;
        uint32_t slot = c.candidate >= 20000 ? c.candidate - 20000 : 2 + c.candidate;
        run.Bool(slot) = true;
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_TransitionId, c.interrupts ? c.candidate : c.running)
            << "running " << c.running << " atomic " << c.atomic << " candidate " << c.candidate;
        EXPECT_EQ(run.memory->m_InInterruptedTransition, c.interrupts);
    }
}

TEST(KinetraStateMachine, GotoRequests) {
    struct Case {
        uint32_t id;
        float duration;
        bool completes;
        bool pending;
    };
    // By path ID, by name ID, with a duration, and to no state of the machine.
    const Case cases[] = {{1001, 0, true, false}, {2, 0, true, false}, {1001, 0.5f, false, false}, {77, 0, false, true}};
    for (const Case& c : cases) {
        MachineRun run(3, kParameters);
        run.Start();
        run.memory->m_ActiveGotoState = true;
        run.request = {c.id, 0.5f, c.duration, 0, 0};
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_ActiveGotoState, c.pending) << c.id;
        if (c.completes) {
            EXPECT_EQ(run.memory->m_CurrentStateIndex, 1u);
            EXPECT_FALSE(run.memory->m_InTransition);
            EXPECT_NEAR(run.memory->m_CurrentStatePreviousTime, 0.6f, 1e-5f);
        } else if (!c.pending) {
            EXPECT_EQ(run.memory->m_TransitionId, kGotoTransitionId);
            EXPECT_NEAR(run.output->m_BlendFactor, 0.2f, 1e-5f);
        } else {
            EXPECT_EQ(run.memory->m_CurrentStateIndex, 0u);
        }
    }
}

TEST(KinetraStateMachine, StoppedStateKeepsItsTime) {
    // A clip of length 1 (duration infinite) and one of length 0 (duration 0).
    for (float length : {1.0f, 0.0f}) {
        MachineRun run(1, kParameters, {length});
        run.machine->m_StateConstantArray[0]->m_Speed = 0;
        run.Start();
        run.memory->m_CurrentStatePreviousTime = 0.3f;
        run.Step(0.5f);
        EXPECT_FLOAT_EQ(run.output->m_Source.m_NormalizedTime, 0.3f) << length;
        if (length == 0.0f) EXPECT_EQ(run.memory->m_CurrentStateDuration, 0.0f);
        else EXPECT_EQ(run.memory->m_CurrentStateDuration, std::numeric_limits<float>::infinity());
    }
}

}  // namespace kinetra_state_machine_tests
