#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KinetraHumanFixture.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorEvaluation.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "tests/Runtime/Animation/AnimatorTestScene.h"

namespace avatar_tests {
using namespace kinetra;
using AnimationTest::Bytes;
using animatortest::NewAsset;
using animatortest::Owned;

namespace {


// An Avatar whose whole skeleton is the fixture human's.
Owned<Avatar> NewHumanAvatar(const char* name) {
    Owned<Avatar> avatar = NewAsset<Avatar>(name);
    AvatarConstant* constant = avatar->GetOrCreateStoredConstant();
    Human* human = KinetraHumanFixture::BuildFixtureHuman(avatar->GetAllocator());
    constant->m_Human.Set(human);
    constant->m_AvatarSkeleton.Set(human->m_Skeleton.Get());
    constant->m_AvatarSkeletonPose.Set(human->m_SkeletonPose.Get());
    constant->m_DefaultPose.Set(human->m_SkeletonPose.Get());
    return avatar;
}

Owned<Avatar> ReadBack(const Bytes& bytes) {
    Owned<Avatar> read = NewAsset<Avatar>("");
    EXPECT_EQ(AnimationTest::ReadObject(*read, bytes), bytes.size());
    read->CheckConsistency();
    return read;
}

}  // namespace

TEST(Avatar, WithoutHumanItIsNotHumanAndStillWritesADefaultHuman) {
    Owned<Avatar> avatar = NewAsset<Avatar>("Crate");
    EXPECT_EQ(avatar->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(avatar->IsHuman());
    const Bytes bytes = AnimationTest::WriteObject(*avatar);
    Owned<Avatar> read = ReadBack(bytes);
    ASSERT_NE(read->GetAvatarConstant(), nullptr);
    const Human* human = read->GetAvatarConstant()->m_Human.Get();
    ASSERT_NE(human, nullptr);
    EXPECT_FLOAT_EQ(human->m_HumanBoneMass[kHips], 12.0f / 82.5f);
    EXPECT_EQ(human->m_HumanBoneIndex[kHips], -1);
    EXPECT_FALSE(read->IsHuman());  // a human with an empty skeleton
    EXPECT_EQ(read->GetAvatarConstant()->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(AnimationTest::WriteObject(*read), bytes);
}

TEST(Avatar, HumanRoundTripRebuildsAWrongIndexArrayOnly) {
    Owned<Avatar> avatar = NewHumanAvatar("Stick");
    avatar->m_TOS[1000] = "Root";
    const Bytes bytes = AnimationTest::WriteObject(*avatar);
    Owned<Avatar> read = ReadBack(bytes);
    EXPECT_TRUE(read->IsHuman());
    EXPECT_EQ(read->StringFromID(1000), "Root");
    const AvatarConstant& constant = *read->GetAvatarConstant();
    ASSERT_EQ(constant.m_HumanSkeletonIndexCount, uint32_t(KinetraHumanFixture::kNodeCount));
    for (int32_t i = 0; i < KinetraHumanFixture::kNodeCount; ++i)
        EXPECT_EQ(constant.m_HumanSkeletonIndexArray.Get()[i], i);
    ASSERT_EQ(constant.m_HumanSkeletonReverseIndexCount, uint32_t(KinetraHumanFixture::kNodeCount));
    EXPECT_EQ(constant.m_HumanSkeletonReverseIndexArray.Get()[5], 5);

    // An array of the right count is kept as stored.
    AvatarConstant* stored = read->GetOrCreateStoredConstant();
    for (uint32_t i = 0; i < stored->m_HumanSkeletonIndexCount; ++i) stored->m_HumanSkeletonIndexArray.Get()[i] = 0;
    Owned<Avatar> again = ReadBack(AnimationTest::WriteObject(*read));
    EXPECT_EQ(again->GetAvatarConstant()->m_HumanSkeletonIndexArray.Get()[7], 0);
}

TEST(Avatar, InvalidBlobsAreReportedAndNotUsed) {
    struct Case {
        const char* what;
        std::function<void(AvatarConstant&, Human&)> corrupt;
    } cases[] = {
        {"parent after its child", [](AvatarConstant& a, Human&) { a.m_AvatarSkeleton->m_Node.Get()[3].m_ParentId = 9; }},
        {"axes past the array", [](AvatarConstant& a, Human&) { a.m_AvatarSkeleton->m_Node.Get()[2].m_AxesId = 40; }},
        {"pose of another count", [](AvatarConstant& a, Human&) { a.m_DefaultPose->m_Count = 3; }},
        {"bone past the skeleton", [](AvatarConstant&, Human& h) { h.m_HumanBoneIndex[kHead] = 18; }},
        {"no spine", [](AvatarConstant&, Human& h) { h.m_HumanBoneIndex[kSpine] = -1; }},
        {"hand bone past the skeleton",
         [](AvatarConstant&, Human& h) { h.m_LeftHand.Get()->m_HandBoneIndex[4] = 100; }},
        {"root-motion bone past the skeleton", [](AvatarConstant& a, Human&) { a.m_RootMotionBoneIndex = 18; }},
        {"index array entry past the skeleton",
         [](AvatarConstant& a, Human&) { a.m_HumanSkeletonIndexArray.Get()[2] = 50; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owned<Avatar> avatar = NewHumanAvatar("Broken");
        AvatarConstant& constant = *avatar->GetOrCreateStoredConstant();
        Human& human = *constant.m_Human.Get();
        // Records the write would otherwise create empty.
        human.m_LeftHand.Set(Construct<Hand>(avatar->GetAllocator()));
        avatar->BuildHumanSkeletonIndexArray();
        c.corrupt(constant, human);
        const Bytes bytes = AnimationTest::WriteObject(*avatar);
        AnimationTest::LoggedTexts errors;
        Owned<Avatar> read = NewAsset<Avatar>("");
        AnimationTest::ReadObject(*read, bytes);
        read->CheckConsistency();
        ASSERT_EQ(AnimationTest::LoggedTexts::Texts().size(), 1u);
        EXPECT_NE(AnimationTest::LoggedTexts::Texts()[0].find("The Avatar 'Broken' holds an invalid avatar and is not used."), std::string::npos);
        EXPECT_EQ(read->GetAvatarConstant(), nullptr);
        EXPECT_FALSE(read->IsHuman());
    }
}

TEST(Avatar, OldSkeletonFieldNamesReadIntoTheNewOnes) {
    InitializeAnimatorAssetTables();
    const FieldRenameSet* skeleton = GetFieldRenames("AvatarConstant", "m_AvatarSkeleton");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->count("m_Skeleton"), 1u);
    const FieldRenameSet* pose = GetFieldRenames("AvatarConstant", "m_AvatarSkeletonPose");
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->count("m_SkeletonPose"), 1u);
}

namespace {

// A skeleton: root, Hips, Hips/Spine, Hips/Spine/Head, Hips/LeftLeg.
struct RootSkeleton {
    memory::ChainedAllocator allocator;
    Skeleton* skeleton;
    uint32_t names[5];
    RootSkeleton() {
        skeleton = CreateSkeleton(5, 0, allocator);
        const int32_t parents[5] = {-1, 0, 1, 2, 1};
        const char* paths[5] = {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/LeftLeg"};
        const char* leaf[5] = {"", "Hips", "Spine", "Head", "LeftLeg"};
        for (int i = 0; i < 5; ++i) {
            skeleton->m_Node.Get()[i] = {parents[i], -1};
            skeleton->m_ID.Get()[i] = ComputeCRC32(paths[i]);
            names[i] = ComputeCRC32(leaf[i]);
        }
    }
};

struct Tree {
    std::vector<Orvan::GameObject*> objects;
    Orvan::GameObject* Add(const char* name, Orvan::GameObject* parent) {
        Orvan::GameObject* go = CoreTest::NewGameObject(name);
        if (parent) CoreTest::Attach(go, parent);
        objects.push_back(go);
        return go;
    }
    // Hips with its children in the given order.
    void AddBody(Orvan::GameObject* parent, bool reversed = false) {
        Orvan::GameObject* hips = Add("Hips", parent);
        if (reversed) Add("LeftLeg", hips);
        Add("Head", Add("Spine", hips));
        if (!reversed) Add("LeftLeg", hips);
    }
    ~Tree() { CoreTest::DestroyHierarchy(objects[0]); }
};

Transform* FindIn(const RootSkeleton& s, Tree& tree, bool keepsHierarchy) {
    return FindAvatarRoot(*s.skeleton, s.names, 5, CoreTest::TransformOf(tree.objects[0]), keepsHierarchy);
}

}  // namespace

TEST(AvatarRoot, FindsTheTransformThatCarriesTheSkeleton) {
    RootSkeleton skeleton;
    {
        Tree tree;  // the root itself carries it
        tree.AddBody(tree.Add("Root", nullptr));
        EXPECT_EQ(FindIn(skeleton, tree, true), &CoreTest::TransformOf(tree.objects[0]));
    }
    {
        Tree tree;  // a model one level down
        Orvan::GameObject* root = tree.Add("Root", nullptr);
        Orvan::GameObject* model = tree.Add("Model", root);
        tree.AddBody(model);
        EXPECT_EQ(FindIn(skeleton, tree, true), &CoreTest::TransformOf(model));
    }
    {
        Tree tree;  // two equal models: the first in pre-order
        Orvan::GameObject* root = tree.Add("Root", nullptr);
        Orvan::GameObject* first = tree.Add("A", root);
        tree.AddBody(first);
        tree.AddBody(tree.Add("B", root));
        EXPECT_EQ(FindIn(skeleton, tree, true), &CoreTest::TransformOf(first));
    }
    {
        Tree tree;  // a partial match first, then the full one with its children in another order
        Orvan::GameObject* root = tree.Add("Root", nullptr);
        tree.Add("Hips", tree.Add("Partial", root));
        Orvan::GameObject* model = tree.Add("Model", root);
        tree.AddBody(model, true);
        EXPECT_EQ(FindIn(skeleton, tree, true), &CoreTest::TransformOf(model));
    }
    {
        Tree tree;  // nothing matches
        tree.Add("Cube", tree.Add("Root", nullptr));
        EXPECT_EQ(FindIn(skeleton, tree, true), nullptr);
    }
    {
        Tree tree;  // a flattened hierarchy matches by the names of direct children
        Orvan::GameObject* root = tree.Add("Root", nullptr);
        tree.Add("Hips", root);
        Orvan::GameObject* flat = tree.Add("Flat", root);
        for (const char* name : {"Hips", "Spine", "Head"}) tree.Add(name, flat);
        EXPECT_EQ(FindIn(skeleton, tree, false), &CoreTest::TransformOf(flat));
    }
}

TEST(HumanPoseLayers, HandsTheHumanLacksAndTheBasePose) {
    Human human;
    human.m_HasRightHand = true;
    HumanPose layer;
    layer.m_RootX.t = {1, 0, 0, 0};
    layer.m_DoFArray[0] = 1;
    for (float& m : layer.m_LeftHandPose.m_DoFArray) m = 1;
    for (float& m : layer.m_RightHandPose.m_DoFArray) m = 1;
    HumanPose pose, base;
    pose.m_LeftHandPose.m_DoFArray[0] = 0.25f;
    HumanPoseMask mask = HumanPoseMask::Full();
    BlendHumanPoseLayer(human, layer, mask, 1, false, pose, base, 0.5f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[0], 0.25f);  // no left hand: untouched
    EXPECT_FLOAT_EQ(pose.m_RightHandPose.m_DoFArray[0], 0.5f);
    EXPECT_FLOAT_EQ(base.m_DoFArray[0], 0.5f);  // the mask has the root: the base pose too
    mask.Set(HumanPoseMask::kRootBit, false);
    HumanPose other;
    BlendHumanPoseLayer(human, layer, mask, 1, true, pose, other, 1);
    EXPECT_EQ(other.m_DoFArray[0], 0.0f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[0], 1.5f);
    // Layer 0 copies under the mask into both.
    BlendHumanPoseLayer(human, layer, mask, 0, false, pose, other, 0.1f);
    EXPECT_EQ(other.m_DoFArray[0], 1.0f);
    EXPECT_EQ(other.m_RootX.t.x, 0.0f);

    const HumanPose slots[2] = {layer, HumanPose{}};
    const float weights[2] = {0.5f, 0.5f};
    HumanPose blended, copy;
    BlendLayerHumanPoses(slots, weights, 2, blended, &copy);
    EXPECT_FLOAT_EQ(blended.m_DoFArray[0], 0.5f);
    EXPECT_FLOAT_EQ(copy.m_RootX.t.x, 0.5f);
}

}  // namespace avatar_tests

namespace avatar_tests {

// The blob size an Avatar or a controller stores is reserved in one block
// before the blob is read: a size the bytes after it cannot hold is refused
// as a count past the end is, with one error and no such block.
TEST(AnimatorAssets, AStoredBlobSizeBeyondTheBytesLeftIsRefused) {
    const Bytes tooLarge = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};  // no name, then a 4 GB blob
    auto check = [&](auto asset) {
        {
            AnimationTest::LoggedTexts errors;
            AnimationTest::ReadObject(*asset, tooLarge);
            ASSERT_EQ(AnimationTest::LoggedTexts::Texts().size(), 1u);
            EXPECT_NE(AnimationTest::LoggedTexts::Texts()[0].find("is corrupted"), std::string::npos)
                << AnimationTest::LoggedTexts::Texts()[0];
        }
        EXPECT_LE(asset->GetAllocator().GetTailCapacity(), 4096u);
        EXPECT_EQ(asset->GetAllocator().GetBlockCount(), 1u);
        // Written again, it stores no size it could not hold.
        const Bytes written = AnimationTest::WriteObject(*asset);
        ASSERT_GE(written.size(), 8u);
        EXPECT_EQ(Bytes(written.begin() + 4, written.begin() + 8), Bytes(4, 0));
    };
    {
        SCOPED_TRACE("Avatar");
        check(NewAsset<Avatar>(""));
    }
    {
        SCOPED_TRACE("AnimatorController");
        check(NewAsset<AnimatorController>(""));
    }
}

}  // namespace avatar_tests
