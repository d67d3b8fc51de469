#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

// The tests keep the kinetra names to themselves: test files are built
// together in one unit.
namespace animator_controller_tests {
using namespace kinetra;
using namespace kinetra::memory;
using AnimationTest::Bytes;

namespace {

std::vector<std::string> s_Errors;
void CollectErrors(const char* text, int, const char*, int, int, int, int) { s_Errors.emplace_back(text); }

struct ErrorCapture {
    ErrorCapture() {
        s_Errors.clear();
        SetLogEntryCallback(&CollectErrors);
    }
    ~ErrorCapture() { SetLogEntryCallback(nullptr); }
};

template <class T>
T* New(const char* name = "") {
    T* object = NewObjectWithLabel<T>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(object);
    object->SetName(name);
    return object;
}

template <class T>
T* Record(Allocator& allocator) {
    return Construct<T>(allocator);
}

template <class T>
void SetRecords(Allocator& allocator, RecordArray<T>& array, uint32_t count) {
    ResizeArray(allocator, array.count, array.elements, count);
    for (uint32_t i = 0; i < count; ++i) array.elements.Get()[i].Set(Record<T>(allocator));
}

// One layer playing one state machine with states "Idle" (no blend tree) and
// "Move" (a 1D tree over two clips), a transition Idle -> Move on a float.
ControllerConstant* MakeController(Allocator& allocator) {
    ControllerConstant* constant = CreateControllerConstant(allocator);
    SetRecords(allocator, constant->m_LayerArray, 1);
    constant->m_LayerArray[0]->m_DefaultWeight = 1;
    SetRecords(allocator, constant->m_StateMachineArray, 1);
    StateMachineConstant* machine = constant->m_StateMachineArray[0];
    machine->m_MotionSetCount = 1;
    SetRecords(allocator, machine->m_StateConstantArray, 2);
    for (uint32_t s = 0; s < 2; ++s) {
        StateConstant* state = machine->m_StateConstantArray[s];
        state->m_NameID = ComputeCRC32(s ? "Move" : "Idle");
        state->m_MotionSetCount = 1;
        ResizeArray(allocator, state->m_MotionSetCount, state->m_BlendTreeConstantIndexArray, 1);
        state->m_BlendTreeConstantIndexArray.Get()[0] = s ? 0 : -1;
        uint32_t count = 1;
        ResizeArray(allocator, count, state->m_LeafInfoArray, 1);
        state->m_MotionSetCount = 1;
    }
    StateConstant* move = machine->m_StateConstantArray[1];
    SetRecords(allocator, move->m_BlendTreeConstantArray, 1);
    BlendTreeConstant* tree = move->m_BlendTreeConstantArray[0];
    SetRecords(allocator, tree->m_NodeArray, 3);
    BlendTreeNodeConstant* root = tree->m_NodeArray[0];
    ResizeArray(allocator, root->m_ChildCount, root->m_ChildIndices, 2);
    root->m_ChildIndices.Get()[0] = 1;
    root->m_ChildIndices.Get()[1] = 2;
    root->m_Blend1dData.Set(Record<Blend1dDataConstant>(allocator));
    ResizeArray(allocator, root->m_Blend1dData->m_ChildCount, root->m_Blend1dData->m_ChildThresholdArray, 2);
    root->m_Blend1dData->m_ChildThresholdArray.Get()[1] = 1;
    tree->m_NodeArray[1]->m_ClipID = 11;
    tree->m_NodeArray[2]->m_ClipID = 12;
    LeafInfoConstant& leaves = move->m_LeafInfoArray.Get()[0];
    ResizeArray(allocator, leaves.m_Count, leaves.m_IDArray, 2);
    leaves.m_IDArray.Get()[0] = 11;
    leaves.m_IDArray.Get()[1] = 12;
    StateConstant* idle = machine->m_StateConstantArray[0];
    SetRecords(allocator, idle->m_TransitionConstantArray, 1);
    idle->m_TransitionConstantArray[0]->m_DestinationState = 1;
    SetRecords(allocator, idle->m_TransitionConstantArray[0]->m_ConditionConstantArray, 1);
    constant->m_Values.Set(CreateValueArrayConstant(kFloatType, 1, allocator));
    constant->m_Values->m_ValueArray.Get()[0].m_ID = ComputeCRC32("Speed");
    constant->m_DefaultValues.Set(CreateValueArray(constant->m_Values.Get(), allocator));
    return constant;
}

const TypeTree* Find(const TypeTree& node, const std::string& name) {
    if (node.m_Name.c_str() == name) return &node;
    for (const TypeTree& child : node.m_Children)
        if (const TypeTree* found = Find(child, name)) return found;
    return nullptr;
}

void CollectByType(const TypeTree& node, const char* type, std::vector<const TypeTree*>& out) {
    if (node.m_Type == type) out.push_back(&node);
    for (const TypeTree& child : node.m_Children) CollectByType(child, type, out);
}

Bytes Zeros(size_t n) { return Bytes(n, 0); }

// A clip whose muscle constant has dense curves for the animated bindings
// (values a at frame 0 and b at frame 1) and constants for the others.
struct ClipCurves {
    std::vector<ClipGenericBinding> animated;
    std::vector<ClipGenericBinding> constant;
    std::vector<float> constantValues;
};

ClipGenericBinding TransformCurve(uint32_t attribute, const char* path) {
    ClipGenericBinding b;
    b.classID = 4;
    b.attribute = attribute;
    b.path = ComputeCRC32(path);
    return b;
}
ClipGenericBinding FloatBindingOf(uint16_t classID, const char* attribute, uint8_t customType = 0) {
    ClipGenericBinding b;
    b.classID = classID;
    b.attribute = ComputeCRC32(attribute);
    b.customType = customType;
    return b;
}
uint32_t Width(const ClipGenericBinding& b) {
    return b.classID == 4 ? (b.attribute == 2 ? 4 : 3) : 1;
}

AnimationTest::ClipPtr MakeMuscleClip(const char* name, const ClipCurves& curves) {
    AnimationTest::ClipPtr clip = AnimationTest::NewNamedClip(name);
    ChainedAllocator& allocator = clip->GetMuscleAllocator();
    ClipMuscleConstant* muscle = CreateClipMuscleConstant(allocator);
    Clip* k = Construct<Clip>(allocator);
    uint32_t dense = 0;
    for (const auto& b : curves.animated) dense += Width(b);
    k->m_DenseClip.m_FrameCount = 2;
    k->m_DenseClip.m_CurveCount = dense;
    k->m_DenseClip.m_SampleRate = 1;
    ResizeArray(allocator, k->m_DenseClip.m_SampleArraySize, k->m_DenseClip.m_SampleArray, dense * 2);
    ResizeArray(allocator, k->m_ConstantClip.curveCount, k->m_ConstantClip.data, uint32_t(curves.constantValues.size()));
    std::copy(curves.constantValues.begin(), curves.constantValues.end(), k->m_ConstantClip.data.Get());
    muscle->m_Clip.Set(k);
    clip->m_MuscleClip = muscle;
    clip->m_MuscleClipSize = 1;
    for (const auto& b : curves.animated) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    for (const auto& b : curves.constant) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    return clip;
}

struct ControllerDeleter {
    void operator()(Object* object) const { DestroySingleObject(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ControllerDeleter>;

}  // namespace

TEST(ControllerConstant, TypeTreeFixedPoints) {
    ControllerConstant constant;
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.Transfer(constant, "m_Controller");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "ControllerConstant");
    const TypeTree* mode = Find(root, "(int&)m_LayerBlendingMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(std::string(mode->m_Type.c_str()), "int");
    const TypeTree* blend1d = Find(root, "m_Blend1dData");
    ASSERT_NE(blend1d, nullptr);
    ASSERT_EQ(blend1d->m_Children.size(), 1u);
    EXPECT_EQ(std::string(blend1d->m_Children.front().m_Type.c_str()), "Blend2dDataConstant");
    std::vector<const TypeTree*> vectors;
    CollectByType(root, "Vector2f", vectors);
    EXPECT_EQ(vectors.size(), 2u);
    for (const TypeTree* node : vectors) EXPECT_TRUE(node->m_MetaFlag & 0x200000);
    EXPECT_NE(Find(root, "m_PathID"), nullptr);
    EXPECT_EQ(Find(root, "m_HumanLayerArray"), nullptr);
}

TEST(ControllerConstant, EmptyRecordsWriteTheirEmptyVectors) {
    ChainedAllocator allocator;
    // An empty controller: two zero counts, an empty m_ValueArray, six empty vectors.
    ControllerConstant* empty = CreateControllerConstant(allocator);
    EXPECT_EQ(AnimationTest::Write(*empty, &allocator), Zeros(4 * 9));
    EXPECT_FALSE(empty->m_Values.IsNull());  // created while writing
    // A state without motion sets: transitions, two shared-count vectors, trees, then its fields.
    StateConstant* state = Record<StateConstant>(allocator);
    const Bytes stateBytes = AnimationTest::Write(*state, &allocator);
    ASSERT_EQ(stateBytes.size(), 40u);
    EXPECT_EQ(Bytes(stateBytes.begin(), stateBytes.begin() + 28), Zeros(28));
    // A leaf: empty children, an empty 1D record and an empty 2D record.
    BlendTreeNodeConstant* leaf = Record<BlendTreeNodeConstant>(allocator);
    leaf->m_ClipID = 5;
    const Bytes leafBytes = AnimationTest::Write(*leaf, &allocator);
    ASSERT_EQ(leafBytes.size(), 12u + 4 + 4 + 20 + 8 + 8 + 4);
    EXPECT_EQ(Bytes(leafBytes.begin() + 12, leafBytes.begin() + 40), Zeros(28));
}

TEST(ControllerConstant, ReadsBackIdenticalAndRegistersTheRenames) {
    ChainedAllocator allocator;
    ControllerConstant* constant = MakeController(allocator);
    const Bytes bytes = AnimationTest::Write(*constant, &allocator);
    ChainedAllocator other;
    ControllerConstant* copy = CreateControllerConstant(other);
    EXPECT_EQ(AnimationTest::Read(*copy, bytes, &other), bytes.size());
    EXPECT_EQ(AnimationTest::Write(*copy, &other), bytes);
    EXPECT_EQ(copy->m_StateMachineArray[0]->m_StateConstantArray[1]->m_MotionSetCount, 1u);
    EXPECT_TRUE(IsControllerConstantValid(*copy, 2));

    InitializeAnimatorAssetTables();
    const FieldRenameSet* layers = GetFieldRenames("ControllerConstant", "m_LayerArray");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->count("m_HumanLayerArray"), 1u);
    const FieldRenameSet* path = GetFieldRenames("StateConstant", "m_PathID");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->count("m_ID"), 1u);
}

TEST(ControllerConstant, CorruptIndicesAreRejected) {
    struct Case {
        const char* what;
        std::function<void(ControllerConstant&, Allocator&)> corrupt;
    };
    const Case cases[] = {
        {"sound", [](ControllerConstant&, Allocator&) {}},
        {"state machine index", [](ControllerConstant& c, Allocator&) { c.m_LayerArray[0]->m_StateMachineIndex = 1; }},
        {"motion set index",
         [](ControllerConstant& c, Allocator&) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; }},
        {"default state", [](ControllerConstant& c, Allocator&) { c.m_StateMachineArray[0]->m_DefaultState = 2; }},
        {"destination state past the count",
         [](ControllerConstant& c, Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_TransitionConstantArray[0]->m_DestinationState = 2;
         }},
        {"blend tree index",
         [](ControllerConstant& c, Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantIndexArray.Get()[0] = 1;
         }},
        {"child before its parent",
         [](ControllerConstant& c, Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantArray[0]->m_NodeArray[0]
                 ->m_ChildIndices.Get()[0] = 0;
         }},
        {"child past the nodes",
         [](ControllerConstant& c, Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantArray[0]->m_NodeArray[0]
                 ->m_ChildIndices.Get()[1] = 3;
         }},
        {"leaf offset past the clips",
         [](ControllerConstant& c, Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_LeafInfoArray.Get()[0].m_IndexOffset = 1;
         }},
        {"parameter index past the defaults",
         [](ControllerConstant& c, Allocator&) { c.m_Values->m_ValueArray.Get()[0].m_Index = 1; }},
    };
    for (const Case& c : cases) {
        ChainedAllocator allocator;
        ControllerConstant* constant = MakeController(allocator);
        c.corrupt(*constant, allocator);
        EXPECT_EQ(IsControllerConstantValid(*constant, 2), std::string(c.what) == "sound") << c.what;
    }
}

TEST(AnimatorController, FreshWriteAndBlockReservation) {
    Owned<AnimatorController> controller(New<AnimatorController>());
    const Bytes bytes = AnimationTest::WriteObject(*controller);
    // Name "" (4), size 0, the empty constant (36), empty m_TOS, empty clip list.
    EXPECT_EQ(bytes, Zeros(4 + 4 + 36 + 4 + 4));

    Owned<AnimatorController> read(New<AnimatorController>());
    EXPECT_EQ(AnimationTest::ReadObject(*read, bytes), bytes.size());
    EXPECT_EQ(read->GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(read->GetAllocator().GetTailCapacity(), 4096u);
    EXPECT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->StringFromID(1234), "");
    // The written controller had no clip entry: the bindings are built with no clips.
    read->OnAfterLoad(0);
    ASSERT_NE(read->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(read->GetAnimationSetBindings()->m_AnimationSet->m_LeafCapacity, 2u);

    // With no constant after load the bindings stay null.
    Owned<AnimatorController> unread(New<AnimatorController>());
    unread->OnAfterLoad(0);
    EXPECT_EQ(unread->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(unread->GetControllerConstant(), nullptr);
}

TEST(AnimatorController, RoundTripNamesClipsAndTheCorruptConstantError) {
    auto walk = AnimationTest::NewNamedClip("Walk");
    auto run = AnimationTest::NewNamedClip("Run");
    ChainedAllocator scratch;
    ControllerConstant* constant = MakeController(scratch);
    const Bytes constantBytes = AnimationTest::Write(*constant, &scratch);

    // Serialized controller: name, size, constant, m_TOS {Speed}, clips.
    Bytes stream;
    auto putU32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) stream.push_back(uint8_t(v >> (8 * i)));
    };
    auto putString = [&](const std::string& s) {
        putU32(uint32_t(s.size()));
        stream.insert(stream.end(), s.begin(), s.end());
        while (stream.size() % 4) stream.push_back(0);
    };
    putString("Locomotion");
    putU32(8192);  // the blob's size in memory: one block holds the whole constant
    stream.insert(stream.end(), constantBytes.begin(), constantBytes.end());
    putU32(1);
    putU32(ComputeCRC32("Speed"));
    putString("Speed");
    putU32(2);
    putU32(uint32_t(walk->GetInstanceID()));
    putU32(0);
    putU32(uint32_t(run->GetInstanceID()));
    putU32(0);

    ErrorCapture errors;
    Owned<AnimatorController> controller(New<AnimatorController>());
    ASSERT_EQ(AnimationTest::ReadObject(*controller, stream), stream.size());
    EXPECT_TRUE(s_Errors.empty());
    EXPECT_EQ(AnimationTest::WriteObject(*controller), stream);
    EXPECT_EQ(controller->StringFromID(ComputeCRC32("Speed")), "Speed");
    EXPECT_EQ(controller->m_AnimationClips.capacity(), 2u);
    // The block reserved for the constant holds all of it.
    EXPECT_EQ(controller->GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(controller->GetAllocator().GetTailCapacity(), 8192u);

    // Reading again reads into the same record; the earlier blocks stay and
    // the bindings built before stay as they are.
    controller->OnAfterLoad(0);
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    const ControllerConstant* record = controller->GetControllerConstant();
    const size_t blocks = controller->GetAllocator().GetBlockCount();
    ASSERT_EQ(AnimationTest::ReadObject(*controller, stream), stream.size());
    controller->OnAfterLoad(0);
    EXPECT_EQ(controller->GetControllerConstant(), record);
    EXPECT_GE(controller->GetAllocator().GetBlockCount(), blocks);
    EXPECT_EQ(controller->GetAnimationSetBindings(), bindings);
    EXPECT_EQ(AnimationTest::WriteObject(*controller), stream);

    // One clip fewer: the leaf offsets point past the list.
    Bytes shorter(stream.begin(), stream.end() - 20);
    shorter.insert(shorter.end(), {1, 0, 0, 0});
    const uint32_t id = uint32_t(walk->GetInstanceID());
    for (int i = 0; i < 4; ++i) shorter.push_back(uint8_t(id >> (8 * i)));
    shorter.insert(shorter.end(), {0, 0, 0, 0});
    Owned<AnimatorController> corrupt(New<AnimatorController>());
    AnimationTest::ReadObject(*corrupt, shorter);
    ASSERT_EQ(s_Errors.size(), 1u);
    EXPECT_NE(s_Errors[0].find("The AnimatorController 'Locomotion' holds an invalid controller and is not used."),
              std::string::npos);
    EXPECT_EQ(corrupt->GetControllerConstant(), nullptr);
    corrupt->OnAfterLoad(0);
    EXPECT_EQ(corrupt->GetAnimationSetBindings(), nullptr);
}

TEST(AnimatorController, DependenciesAndUsers) {
    auto walk = AnimationTest::NewNamedClip("Walk");
    Owned<AnimatorController> controller(New<AnimatorController>());
    controller->m_AnimationClips = {PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(nullptr)};
    controller->m_AnimationClips[1].SetInstanceID(987654);  // resolves to nothing
    const uint64_t before = walk->GetUserList().GetSize();
    controller->UpdateDependencies();
    controller->UpdateDependencies();
    EXPECT_EQ(controller->GetDependencyList().GetSize(), 1u);
    EXPECT_EQ(walk->GetUserList().GetSize(), before + 1);

    // Two users attached; destruction lets both go before anything is freed.
    UserListNode first(nullptr), second(nullptr);
    controller->GetUserList().AddUser(first);
    controller->GetUserList().AddUser(second);
    EXPECT_TRUE(first.IsAttached());
    controller.reset();
    EXPECT_FALSE(first.IsAttached());
    EXPECT_FALSE(second.IsAttached());
    EXPECT_EQ(walk->GetUserList().GetSize(), before);
}

namespace {

// A controller read from its stored form with MakeController's constant and
// the clips, then loaded.
Owned<AnimatorController> LoadController(const char* name, const std::vector<AnimationClip*>& clips,
                                         const std::function<void(ControllerConstant&, Allocator&)>& edit = {}) {
    ChainedAllocator scratch;
    ControllerConstant* constant = MakeController(scratch);
    if (edit) edit(*constant, scratch);
    Owned<AnimatorController> writer(New<AnimatorController>(name));
    writer->m_ControllerSize = 0;
    Bytes constantBytes = AnimationTest::Write(*constant, &scratch);
    Bytes stream;
    auto putU32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) stream.push_back(uint8_t(v >> (8 * i)));
    };
    const std::string text(name);
    putU32(uint32_t(text.size()));
    stream.insert(stream.end(), text.begin(), text.end());
    while (stream.size() % 4) stream.push_back(0);
    putU32(8192);
    stream.insert(stream.end(), constantBytes.begin(), constantBytes.end());
    putU32(0);
    putU32(uint32_t(clips.size()));
    for (AnimationClip* clip : clips) {
        putU32(clip ? uint32_t(clip->GetInstanceID()) : 0);
        putU32(0);
    }
    Owned<AnimatorController> controller(New<AnimatorController>());
    AnimationTest::ReadObject(*controller, stream);
    controller->OnAfterLoad(0);
    return controller;
}

ClipGenericBinding WithPath(ClipGenericBinding b, const char* path) {
    b.path = ComputeCRC32(path);
    return b;
}

}  // namespace

TEST(AnimationSetBindings, ClassifiesMergesAndMapsTheClips) {
    // Clip 1: A's position animated, a muscle channel, Speed from a root curve;
    // B's position and C's rotation constant.
    ClipCurves first;
    first.animated = {TransformCurve(1, "A"), FloatBindingOf(95, "Spine Front-Back", 8), FloatBindingOf(95, "Speed"),
                      FloatBindingOf(114, "GravityWeight")};
    first.constant = {TransformCurve(1, "B"), TransformCurve(2, "C")};
    first.constantValues = {1, 2, 3, 0, 0, 0, 1};
    // Clip 2: A constant, B equal, C different; Speed again from another path.
    ClipCurves second;
    second.animated = {WithPath(FloatBindingOf(95, "Speed"), "Other")};
    second.constant = {TransformCurve(1, "A"), TransformCurve(1, "B"), TransformCurve(2, "C")};
    second.constantValues = {5, 5, 5, 1, 2, 3, 0, 0, 1, 0};
    auto clip1 = MakeMuscleClip("One", first);
    auto clip2 = MakeMuscleClip("Two", second);

    Owned<AnimatorController> controller = LoadController("Set", {clip1.get(), clip2.get()});
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    const AnimationSet& set = *bindings->m_AnimationSet;

    // Transforms: A (animated in one clip) and C (constants differ) animated, B constant.
    ASSERT_EQ(bindings->m_TransformBindingCount, 3u);
    EXPECT_EQ(bindings->m_AnimatedTransformCount, 2u);
    EXPECT_EQ(bindings->m_TransformBindings[0].path, ComputeCRC32("A"));
    EXPECT_EQ(bindings->m_TransformBindings[1].path, ComputeCRC32("C"));
    EXPECT_EQ(bindings->m_TransformBindings[2].path, ComputeCRC32("B"));
    ASSERT_EQ(bindings->m_ConstantValueCount, 3u);
    EXPECT_EQ(bindings->m_ConstantValues[0], 1);
    EXPECT_EQ(bindings->m_ConstantValues[2], 3);

    // The muscle binding has no value; floats: GravityWeight? no - class order: 95 (two Speed), then 114.
    ASSERT_EQ(bindings->m_FloatBindingCount, 3u);
    EXPECT_EQ(bindings->m_FloatBindings[0].classID, 95);
    EXPECT_EQ(bindings->m_FloatBindings[2].classID, 114);
    const ValueArrayConstant* values = set.m_DynamicFullValuesConstant;
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_Count, 3u + 3u);
    // Both Speed curves drive parameter 0; the later binding wins.
    ASSERT_EQ(set.m_ParameterCount, 1u);
    EXPECT_EQ(set.m_ParameterMap[0], 1);
    EXPECT_EQ(set.m_GravityWeightIndex, 2);
    EXPECT_EQ(set.m_PPtrStride, 4);
    EXPECT_EQ(set.m_LeafCapacity, 4u);  // the 1D tree plays two clips at once

    // Clip 1's channels: A at 0..2, the muscle channel at 3 (no map entry), Speed at 4, GravityWeight at 5.
    const AnimationSetClip& one = set.m_ClipConstant[0];
    EXPECT_EQ(one.m_PositionIndex[0], 0);
    EXPECT_EQ(one.m_FloatIndex[0], 4);
    EXPECT_EQ(one.m_FloatIndex[1], -1);
    EXPECT_EQ(one.m_FloatIndex[2], 5);
    EXPECT_EQ(one.m_QuaternionIndex[0], 9);
    EXPECT_EQ(one.m_CurveCount, 13);  // the last animated entry (C) ends there
    const AnimationSetClip& two = set.m_ClipConstant[1];
    EXPECT_EQ(two.m_FloatIndex[1], 0);
    EXPECT_EQ(two.m_PositionIndex[0], 1);

    // One layer without skeleton-mask elements: everything passes.
    ASSERT_EQ(set.m_LayerCount, 1u);
    const ValueArrayMask* mask = set.m_LayerMaskArray[0];
    EXPECT_EQ(mask->m_PositionValues.Get()[0], 1);
    EXPECT_EQ(mask->m_QuaternionValues.Get()[0], 1);
}

TEST(AnimationSetBindings, SkeletonMasksAndBrokenClips) {
    ClipCurves curves;
    curves.animated = {TransformCurve(1, "A"), TransformCurve(1, "B"), FloatBindingOf(114, "m_Value")};
    ClipGenericBinding reference = FloatBindingOf(212, "m_Sprite");
    reference.isPPtrCurve = 1;
    reference.attribute = ComputeCRC32("A");
    curves.animated.push_back(reference);
    auto clip = MakeMuscleClip("Masked", curves);
    auto other = MakeMuscleClip("Other", curves);
    Owned<AnimatorController> controller =
        LoadController("Masks", {clip.get(), other.get()}, [](ControllerConstant& c, Allocator& allocator) {
            SkeletonMask* mask = Construct<SkeletonMask>(allocator);
            ResizeArray(allocator, mask->m_Count, mask->m_Data, 2);
            mask->m_Data.Get()[0] = {ComputeCRC32("A"), 1.0f};
            mask->m_Data.Get()[1] = {ComputeCRC32("B"), 0.0f};
            c.m_LayerArray[0]->m_SkeletonMask.Set(mask);
        });
    const AnimationSet& set = *controller->GetAnimationSetBindings()->m_AnimationSet;
    const ValueArrayMask* mask = set.m_LayerMaskArray[0];
    // Transform values go by path hash: B's hash sorts before A's.
    EXPECT_EQ(mask->m_PositionValues.Get()[0], 0);  // B: weight 0
    EXPECT_EQ(mask->m_PositionValues.Get()[1], 1);  // A
    EXPECT_EQ(mask->m_FloatValues.Get()[0], 1);     // floats always pass
    EXPECT_EQ(mask->m_IntValues.Get()[0], 1);       // reference whose attribute matches A's path
    EXPECT_EQ(set.m_GravityWeightIndex, -1);

    // A clip whose bindings are wider than its curves is reported and contributes nothing.
    ClipCurves wide;
    wide.animated = {FloatBindingOf(114, "m_Value")};
    auto broken = MakeMuscleClip("Broken", wide);
    broken->m_ClipBindingConstant.genericBindings.push_back(TransformCurve(1, "Extra"));
    ErrorCapture errors;
    Owned<AnimatorController> withBroken = LoadController("Broken", {broken.get(), clip.get()});
    ASSERT_EQ(s_Errors.size(), 1u);
    EXPECT_NE(s_Errors[0].find("The AnimationClip 'Broken' holds an invalid muscle clip and is not used."),
              std::string::npos);
    const AnimationSet& brokenSet = *withBroken->GetAnimationSetBindings()->m_AnimationSet;
    EXPECT_EQ(brokenSet.m_ClipConstant[0].m_Clip, nullptr);
    EXPECT_EQ(brokenSet.m_ClipConstant[0].m_FloatIndex, nullptr);
    EXPECT_NE(brokenSet.m_ClipConstant[1].m_Clip, nullptr);
}

TEST(AnimationClipMuscle, ALoadedClipWithAnInvalidConstantHasNoRuntimeAsset) {
    ClipCurves curves;
    curves.animated = {FloatBindingOf(114, "m_Value")};
    auto sound = MakeMuscleClip("Sound", curves);
    auto broken = MakeMuscleClip("Broken", curves);
    broken->m_ClipBindingConstant.genericBindings.push_back(TransformCurve(1, "Extra"));
    ErrorCapture errors;
    sound->OnAfterLoad(kAfterLoadFromFile);
    broken->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_NE(sound->GetRuntimeAsset(), nullptr);
    EXPECT_EQ(broken->GetRuntimeAsset(), nullptr);
    ASSERT_EQ(s_Errors.size(), 1u);
    EXPECT_NE(s_Errors[0].find("The AnimationClip 'Broken' holds an invalid muscle clip and is not used."),
              std::string::npos);
    // Asked again, it stays without one and says nothing more.
    EXPECT_EQ(GetCheckedMuscleClip(*broken), nullptr);
    EXPECT_EQ(s_Errors.size(), 1u);
}

TEST(AnimatorOverrideController, ClipListsBindingsAndRebuilds) {
    ClipCurves curves;
    curves.animated = {TransformCurve(1, "A")};
    auto walk = MakeMuscleClip("Walk", curves);
    auto run = MakeMuscleClip("Run", curves);
    ClipCurves sneakCurves;
    sneakCurves.animated = {TransformCurve(1, "A"), FloatBindingOf(114, "m_Value")};
    auto sneak = MakeMuscleClip("Sneak", sneakCurves);
    Owned<AnimatorController> base = LoadController("Base", {walk.get(), run.get()});
    ASSERT_NE(base->GetAnimationSetBindings(), nullptr);

    Owned<AnimatorOverrideController> override(New<AnimatorOverrideController>("Override"));
    override->m_Controller = PPtr<RuntimeAnimatorController>(base.get());
    override->OnAfterLoad(0);
    EXPECT_TRUE(override->GetBaseUserNode().IsAttached());
    EXPECT_EQ(override->GetControllerConstant(), base->GetControllerConstant());
    EXPECT_EQ(override->GetAnimationClips(), base->GetAnimationClips());
    AnimationSetBindings* same = override->GetAnimationSetBindings();
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->m_TransformBindingCount, base->GetAnimationSetBindings()->m_TransformBindingCount);
    EXPECT_EQ(same->m_FloatBindingCount, base->GetAnimationSetBindings()->m_FloatBindingCount);

    // Two elements for Walk: the first decides; an empty override of Run keeps Run and depends on 0.
    AnimationClipOverride first{PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(sneak.get())};
    AnimationClipOverride second{PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(run.get())};
    AnimationClipOverride empty{PPtr<AnimationClip>(run.get()), PPtr<AnimationClip>()};
    override->m_Clips.push_back(first);
    override->m_Clips.push_back(second);
    override->m_Clips.push_back(empty);
    const auto clips = override->GetAnimationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].GetInstanceID(), sneak->GetInstanceID());
    EXPECT_EQ(clips[1].GetInstanceID(), run->GetInstanceID());
    const auto dependencies = override->GetDependencyClips();
    EXPECT_EQ(dependencies[0].GetInstanceID(), sneak->GetInstanceID());
    EXPECT_EQ(dependencies[1].GetInstanceID(), 0);

    // A clip change drops the bindings; the next request rebuilds them once, with the override.
    MessageData data;
    AnimatorOverrideController::OnDidModify(override.get(), 0, data);
    AnimationSetBindings* rebuilt = override->GetAnimationSetBindings();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->m_FloatBindingCount, 1u);
    EXPECT_EQ(override->GetAnimationSetBindings(), rebuilt);
    EXPECT_EQ(override->GetDependencyList().GetSize(), 1u);  // Sneak; the empty override resolves to nothing

    // Without its base the override has no bindings and forgets its clips.
    override->m_Controller = PPtr<RuntimeAnimatorController>();
    override->BuildAnimationSetBindings();
    EXPECT_EQ(override->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(override->m_Clips.size(), 0u);
    EXPECT_EQ(override->StringFromID(1), "");
    override->m_Controller = PPtr<RuntimeAnimatorController>(base.get());
    ASSERT_NE(override->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(override->GetAnimationSetBindings()->m_FloatBindingCount, 0u);
}

TEST(AnimatorOverrideController, StoredFormReadsBack) {
    auto walk = AnimationTest::NewNamedClip("Walk");
    Owned<AnimatorController> base(New<AnimatorController>("Base"));
    Owned<AnimatorOverrideController> override(New<AnimatorOverrideController>("O"));
    override->m_Controller = PPtr<RuntimeAnimatorController>(base.get());
    override->m_Clips.push_back({PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>()});
    const Bytes bytes = AnimationTest::WriteObject(*override);
    ASSERT_EQ(bytes.size(), 8u + 8 + 4 + 16);
    Owned<AnimatorOverrideController> copy(New<AnimatorOverrideController>());
    EXPECT_EQ(AnimationTest::ReadObject(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->m_Controller.GetInstanceID(), base->GetInstanceID());
    ASSERT_EQ(copy->m_Clips.size(), 1u);
    EXPECT_EQ(copy->m_Clips[0].m_OriginalClip.GetInstanceID(), walk->GetInstanceID());
    EXPECT_EQ(AnimationTest::WriteObject(*copy), bytes);
}

}  // namespace animator_controller_tests
