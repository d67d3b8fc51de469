#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/EngineClassRows.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"

using namespace AnimationContent;
using Bytes = std::vector<uint8_t>;

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterCoreModule, &RegisterEngineClassRows}, EngineTestEnvironment::kWithoutGraphics));

template <class T>
Bytes Write(T& value, void* userData = nullptr) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer;
    transfer.SetUserData(userData);
    transfer.GetCachedWriter().InitWrite(sink);
    transfer.Transfer(value, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}
Bytes WriteObject(Object& object) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(sink);
    object.TransferWrite(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}
size_t ReadObject(Object& object, const Bytes& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

using animatortest::NewAsset;
using animatortest::Owned;

int s_ErrorCount = 0;
void CountErrors(const char*, int, const char*, int, int, int, int) { ++s_ErrorCount; }

Controller Locomotion() {
    Controller c;
    c.parameters = {{"Speed"}, {"DirectionX"}, {"DirectionY"}, {"Jump", ParameterType::kTrigger}, {"Grounded", ParameterType::kBool, 0, 0, true}};
    Layer base;
    base.name = "Base Layer";
    State idle{"Idle", "Calm", 1, true, "Idle"};
    State move{"Move"};
    move.hasTree = true;
    move.tree.parameter = "Speed";
    move.tree.children = {{"Walk", 0}, {"Run", 1}};
    State strafe{"Strafe"};
    strafe.hasTree = true;
    strafe.tree.blendType = 1;
    strafe.tree.parameter = "DirectionX";
    strafe.tree.parameterY = "DirectionY";
    strafe.tree.children = {{"Walk", 0, 0, 1}, {"Run", 0, 1, 0}, {"Idle", 0, -1, 0}};
    State still{"Still"};  // no motion
    Transition toMove{"Move"};
    toMove.conditions = {{3, "Speed", 0.1f}};
    idle.transitions = {toMove};
    Transition back{"Idle"};
    back.conditions = {{4, "Speed", 0.1f}};
    move.transitions = {back};
    base.states = {idle, move, strafe, still};
    Transition jump{"Still"};
    jump.conditions = {{1, "Jump"}};
    base.anyStateTransitions = {jump};
    Layer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0.5f;
    upper.blendingMode = 1;
    upper.skeletonMask = {{"Hips/Spine", 1}};
    upper.states = {State{"Wave", "", 1, false, "Wave"}};
    c.layers = {base, upper};
    return c;
}

MuscleClip ClipOf(float offset, bool animatedRotation) {
    MuscleClip clip;
    clip.dense.push_back({{"Hips", "m_LocalPosition"}, {{0, offset, 0}, {0, offset + 1, 0}}});
    clip.dense.push_back({{"", "Speed", 95}, {{offset}, {offset}}});
    if (animatedRotation)
        clip.dense.push_back({{"Hips/Spine", "m_LocalRotation"}, {{0, 0, 0, 1}, {0, 0.1f, 0, 0.99f}}});
    else
        clip.constants.push_back({{"Hips/Spine", "m_LocalRotation"}, {0, 0, 0, 1}});
    clip.constants.push_back({{"Hips", "m_LocalScale"}, {1, 1, 1}});
    return clip;
}

// An animation clip holding the built muscle clip.
Owned<AnimationClip> MakeClip(const char* name, const MuscleClip& description) {
    Owned<AnimationClip> clip = NewAsset<AnimationClip>(name);
    clip->m_AnimationType = AnimationClip::kGeneric;
    BuiltMuscleClip built = BuildMuscleClip(description, clip->GetMuscleAllocator());
    clip->m_MuscleClip = built.constant;
    clip->m_MuscleClipSize = built.blobSize;
    for (const ClipGenericBinding& b : built.bindings) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    return clip;
}

// The stored form of a controller: name, blob size, constant, names, clips.
Bytes ControllerStream(const std::string& name, BuiltController& built, kinetra::memory::Allocator& allocator,
                       const std::vector<int>& clipIDs) {
    Bytes stream;
    auto putU32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) stream.push_back(uint8_t(v >> (8 * i)));
    };
    putU32(uint32_t(name.size()));
    stream.insert(stream.end(), name.begin(), name.end());
    while (stream.size() % 4) stream.push_back(0);
    putU32(built.blobSize);
    const Bytes constant = Write(*built.constant, &allocator);
    stream.insert(stream.end(), constant.begin(), constant.end());
    const Bytes names = Write(built.names);
    stream.insert(stream.end(), names.begin(), names.end());
    putU32(uint32_t(clipIDs.size()));
    for (int id : clipIDs) {
        putU32(uint32_t(id));
        putU32(0);
    }
    return stream;
}

}  // namespace

TEST(AnimationContent, ControllerFromItsDescription) {
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built = BuildController(Locomotion(), allocator);
    ASSERT_NE(built.constant, nullptr);
    // One clip entry per leaf: Idle, Walk, Run (Move), Walk, Run, Idle (Strafe), Wave.
    const std::vector<std::string> clips = {"Idle", "Walk", "Run", "Walk", "Run", "Idle", "Wave"};
    EXPECT_EQ(built.clips, clips);
    EXPECT_TRUE(kinetra::IsControllerConstantValid(*built.constant, uint32_t(clips.size())));
    EXPECT_EQ(built.names.at(ComputeCRC32("Base Layer.Move")), "Base Layer.Move");
    EXPECT_EQ(built.names.at(ComputeCRC32("Speed")), "Speed");
    const kinetra::StateMachineConstant& machine = *built.constant->m_StateMachineArray[0];
    EXPECT_EQ(machine.m_StateConstantArray.count, 4u);
    EXPECT_EQ(machine.m_StateConstantArray[1]->m_LeafInfoArray.Get()[0].m_IndexOffset, 1u);
    EXPECT_EQ(machine.m_StateConstantArray[3]->m_BlendTreeConstantIndexArray.Get()[0], -1);
    EXPECT_EQ(machine.m_AnyStateTransitionConstantArray[0]->m_DestinationState, 3u);
    EXPECT_EQ(built.constant->m_DefaultValues->m_BoolCount, 2u);
    EXPECT_TRUE(built.constant->m_DefaultValues->m_BoolValues.Get()[1]);

    // Written, read back into one block of the measured size, written again: the same bytes.
    const Bytes bytes = Write(*built.constant, &allocator);
    kinetra::memory::ChainedAllocator other;
    other.AddBlock(built.blobSize);
    kinetra::ControllerConstant* copy = kinetra::CreateControllerConstant(other);
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&other));
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    transfer.Transfer(*copy, "Base");
    transfer.GetCachedReader().End();
    EXPECT_EQ(other.GetBlockCount(), 1u);
    EXPECT_EQ(Write(*copy, &other), bytes);

    Controller broken = Locomotion();
    broken.layers[0].states[0].transitions[0].destination = "Nowhere";
    EXPECT_THROW(BuildController(broken, allocator), std::invalid_argument);
}

TEST(AnimationContent, SynchronizedLayersAddMotionSetsToTheirSourceMachine) {
    Controller c;
    c.parameters = {{"Speed"}};
    Layer base;
    base.name = "Base";
    State walk{"Walk", "", 1, true, "Walk"};
    walk.transitions = {Transition{"Rest"}};
    walk.transitions[0].conditions = {{5, "", 0, 0.9f}};
    base.states = {walk, State{"Rest", "", 1, false, "Rest"}};
    Layer injured;
    injured.name = "Injured";
    injured.syncedLayer = "Base";
    injured.syncedLayerAffectsTiming = true;
    injured.defaultWeight = 0.5f;
    injured.states = {State{"Walk", "", 1, false, "Limp"}};  // Rest has no motion here
    c.layers = {base, injured};
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built = BuildController(c, allocator);
    EXPECT_EQ(built.clips, (std::vector<std::string>{"Walk", "Limp", "Rest"}));
    EXPECT_TRUE(kinetra::IsControllerConstantValid(*built.constant, uint32_t(built.clips.size())));
    ASSERT_EQ(built.constant->m_StateMachineArray.count, 1u);
    const kinetra::LayerConstant& layer = *built.constant->m_LayerArray[1];
    EXPECT_EQ(layer.m_StateMachineIndex, 0u);
    EXPECT_EQ(layer.m_StateMachineMotionSetIndex, 1u);
    EXPECT_TRUE(layer.m_SyncedLayerAffectsTiming);
    const kinetra::StateMachineConstant& machine = *built.constant->m_StateMachineArray[0];
    EXPECT_EQ(machine.m_MotionSetCount, 2u);
    const kinetra::StateConstant& walkState = *machine.m_StateConstantArray[0];
    ASSERT_EQ(walkState.m_MotionSetCount, 2u);
    EXPECT_EQ(walkState.m_BlendTreeConstantIndexArray.Get()[1], 1);
    EXPECT_EQ(walkState.m_LeafInfoArray.Get()[1].m_IndexOffset, 1u);
    EXPECT_EQ(machine.m_StateConstantArray[1]->m_BlendTreeConstantIndexArray.Get()[1], -1);
    EXPECT_EQ(walkState.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ExitTime, 0.9f);

    Layer stray = injured;
    stray.syncedLayer = "Nowhere";
    c.layers = {base, stray};
    EXPECT_THROW(BuildController(c, allocator), std::invalid_argument);
}

TEST(AnimationContent, PlayerLoadsControllerClipsAndOverride) {
    InitializeAnimatorAssetTables();
    auto idle = MakeClip("Idle", ClipOf(0, false));
    auto walk = MakeClip("Walk", ClipOf(1, true));
    auto run = MakeClip("Run", ClipOf(2, true));
    auto wave = MakeClip("Wave", ClipOf(3, false));
    auto sneak = MakeClip("Sneak", ClipOf(4, true));
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built = BuildController(Locomotion(), allocator);
    auto idOf = [&](const std::string& clip) {
        if (clip == "Idle") return idle->GetInstanceID();
        if (clip == "Walk") return walk->GetInstanceID();
        if (clip == "Run") return run->GetInstanceID();
        return wave->GetInstanceID();
    };
    std::vector<int> ids;
    for (const std::string& clip : built.clips) ids.push_back(idOf(clip));
    const Bytes stream = ControllerStream("Locomotion", built, allocator, ids);

    s_ErrorCount = 0;
    SetLogEntryCallback(&CountErrors);
    Owned<AnimatorController> controller = NewAsset<AnimatorController>("");
    ASSERT_EQ(ReadObject(*controller, stream), stream.size());
    // The measured size holds the whole constant in the block reserved for it.
    EXPECT_EQ(controller->GetAllocator().GetBlockCount(), 1u);
    controller->OnAfterLoad(0);
    SetLogEntryCallback(nullptr);
    EXPECT_EQ(s_ErrorCount, 0);
    EXPECT_EQ(WriteObject(*controller), stream);  // read back identical
    EXPECT_EQ(controller->StringFromID(ComputeCRC32("Base Layer.Strafe")), "Base Layer.Strafe");

    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    // Hips position and Spine rotation are animated, Hips scale constant; Speed drives its parameter.
    EXPECT_EQ(bindings->m_TransformBindingCount, 3u);
    EXPECT_EQ(bindings->m_AnimatedTransformCount, 2u);
    EXPECT_EQ(bindings->m_ConstantValueCount, 3u);
    EXPECT_EQ(bindings->m_FloatBindingCount, 1u);
    const AnimationSet& set = *bindings->m_AnimationSet;
    EXPECT_EQ(set.m_DynamicFullValuesConstant->m_Count, 4u);
    EXPECT_EQ(set.m_ClipCount, 7u);
    EXPECT_EQ(set.m_LayerCount, 2u);
    EXPECT_EQ(set.m_LeafCapacity, 6u);  // the 2D tree evaluates three clips at once
    EXPECT_EQ(set.m_ParameterMap[0], 0);
    // The upper layer's mask lets the spine through and holds the hips back.
    const kinetra::ValueArrayMask* upper = set.m_LayerMaskArray[1];
    EXPECT_EQ(upper->m_QuaternionValues.Get()[0], 1);
    EXPECT_EQ(upper->m_PositionValues.Get()[0], 0);

    // The override controller: Walk becomes Sneak.
    Owned<AnimatorOverrideController> override = NewAsset<AnimatorOverrideController>("Sneaking");
    override->m_Controller = PPtr<RuntimeAnimatorController>(controller.get());
    override->m_Clips.push_back({PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(sneak.get())});
    const Bytes overrideBytes = WriteObject(*override);
    Owned<AnimatorOverrideController> loaded = NewAsset<AnimatorOverrideController>("");
    ASSERT_EQ(ReadObject(*loaded, overrideBytes), overrideBytes.size());
    EXPECT_EQ(WriteObject(*loaded), overrideBytes);
    loaded->OnAfterLoad(0);
    const auto clips = loaded->GetAnimationClips();
    EXPECT_EQ(clips[1].GetInstanceID(), sneak->GetInstanceID());
    EXPECT_EQ(clips[3].GetInstanceID(), sneak->GetInstanceID());
    ASSERT_NE(loaded->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(loaded->GetAnimationSetBindings()->m_AnimationSet->m_ClipConstant[1].m_Clip, sneak->GetRuntimeAsset());
}
