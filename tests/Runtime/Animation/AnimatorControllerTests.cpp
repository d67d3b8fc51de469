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
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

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
struct ClipSpec {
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
ClipGenericBinding FloatCurve(uint16_t classID, const char* attribute, uint8_t customType = 0) {
    ClipGenericBinding b;
    b.classID = classID;
    b.attribute = ComputeCRC32(attribute);
    b.customType = customType;
    return b;
}
uint32_t Width(const ClipGenericBinding& b) {
    return b.classID == 4 ? (b.attribute == 2 ? 4 : 3) : 1;
}

AnimationTest::ClipPtr MakeMuscleClip(const char* name, const ClipSpec& spec) {
    AnimationTest::ClipPtr clip = AnimationTest::NewNamedClip(name);
    ChainedAllocator& allocator = clip->GetMuscleAllocator();
    ClipMuscleConstant* muscle = CreateClipMuscleConstant(allocator);
    Clip* k = Construct<Clip>(allocator);
    uint32_t dense = 0;
    for (const auto& b : spec.animated) dense += Width(b);
    k->m_DenseClip.m_FrameCount = 2;
    k->m_DenseClip.m_CurveCount = dense;
    k->m_DenseClip.m_SampleRate = 1;
    ResizeArray(allocator, k->m_DenseClip.m_SampleArraySize, k->m_DenseClip.m_SampleArray, dense * 2);
    ResizeArray(allocator, k->m_ConstantClip.curveCount, k->m_ConstantClip.data, uint32_t(spec.constantValues.size()));
    std::copy(spec.constantValues.begin(), spec.constantValues.end(), k->m_ConstantClip.data.Get());
    muscle->m_Clip.Set(k);
    clip->m_MuscleClip = muscle;
    clip->m_MuscleClipSize = 1;
    for (const auto& b : spec.animated) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    for (const auto& b : spec.constant) clip->m_ClipBindingConstant.genericBindings.push_back(b);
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
