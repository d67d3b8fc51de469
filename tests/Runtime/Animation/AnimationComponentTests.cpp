#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Logging/LogMessage.h"

using AnimationTest::ClipPtr;
using AnimationTest::NewNamedClip;

namespace {

struct ComponentDeleter {
    void operator()(Animation* animation) const { DestroySingleObject(animation); }
};
using AnimationPtr = std::unique_ptr<Animation, ComponentDeleter>;

AnimationPtr NewAnimation(std::initializer_list<AnimationClip*> clips) {
    auto* animation = NewObjectWithLabel<Animation>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                    kCreateObjectDefault);
    Object::AssignNewInstanceID(animation);
    for (AnimationClip* clip : clips) animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
    return AnimationPtr(animation);
}

std::vector<std::string> s_Messages;
void RecordMessages(const char* text, int, const char*, int, int, int, int) { s_Messages.push_back(text); }

}  // namespace

TEST(AnimationComponent, PlayByAnUnknownNameLogsAndChangesNothing) {
    ClipPtr walk = NewNamedClip("Walk");
    AnimationPtr animation = NewAnimation({walk.get()});
    s_Messages.clear();
    SetLogEntryCallback(&RecordMessages);
    EXPECT_TRUE(animation->Play("Run", Animation::kStopSameLayer));  // always reports success
    SetLogEntryCallback(nullptr);
    ASSERT_EQ(s_Messages.size(), 1u);
    EXPECT_NE(s_Messages[0].find("The animation state Run could not be played because it couldn't be found!\nPlease "
                                 "attach an animation clip with the name 'Run' or call this function only for "
                                 "existing animations."),
              std::string::npos);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST(AnimationComponent, CrossFadeByLayerAndPlayMode) {
    ClipPtr walk = NewNamedClip("Walk"), run = NewNamedClip("Run"), wave = NewNamedClip("Wave");
    AnimationPtr animation = NewAnimation({walk.get(), run.get(), wave.get()});
    animation->GetState("Wave")->SetLayer(1);
    animation->Play("Walk", Animation::kStopSameLayer);
    animation->Play("Wave", Animation::kStopSameLayer);
    EXPECT_EQ(animation->GetState("Walk")->GetWeight(), 1.0f);

    // 0.001 behaves like Play: jump and stop the others of the layer.
    animation->CrossFade("Run", 0.001f, Animation::kStopSameLayer);
    EXPECT_EQ(animation->GetState("Run")->GetWeight(), 1.0f);
    EXPECT_FALSE(animation->GetState("Walk")->IsEnabled());
    EXPECT_TRUE(animation->GetState("Wave")->IsEnabled());  // another layer

    animation->CrossFade("Walk", 0.5f, Animation::kStopAll);
    EXPECT_TRUE(animation->GetState("Wave")->IsFading());
    EXPECT_EQ(animation->GetState("Wave")->GetFadeTarget(), 0.0f);
    EXPECT_TRUE(animation->GetState("Walk")->IsFading());
    EXPECT_EQ(animation->GetState("Walk")->GetFadeTarget(), 1.0f);
}

TEST(AnimationComponent, QueuedCloneCountsAndPlaysForItsParent) {
    ClipPtr walk = NewNamedClip("Walk");
    AnimationPtr animation = NewAnimation({walk.get()});
    EXPECT_TRUE(animation->Play("Walk", Animation::kPlayQueued));
    ASSERT_EQ(animation->GetStateCount(), 2);
    AnimationState* clone = animation->GetStateAtIndex(1);
    EXPECT_EQ(clone->GetName(), "Walk - Queued Clone");
    EXPECT_EQ(clone->GetParentName(), "Walk");
    EXPECT_EQ(animation->GetQueue().size(), 1u);
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    clone->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    EXPECT_EQ(animation->GetState("Walk - Queued Clone"), clone);

    animation->Stop("Walk");
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(animation->GetQueue().empty());
    EXPECT_EQ(animation->GetStateCount(), 2);  // the clone stays, disabled
}

TEST(AnimationComponent, StatesRemovedDuringAWalkGoAfterIt) {
    ClipPtr walk = NewNamedClip("Walk"), run = NewNamedClip("Run");
    AnimationPtr animation = NewAnimation({walk.get(), run.get()});
    AnimationState* state = animation->GetState("Walk");
    animation->BeginStateWalk();
    animation->RemoveClip(*walk);
    // Still readable inside the walk, flagged and disabled.
    EXPECT_EQ(animation->GetStateCount(), 2);
    EXPECT_TRUE(state->HasFlag(AnimationState::kDestroyPending));
    EXPECT_FALSE(state->IsEnabled());
    animation->EndStateWalk();
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_EQ(animation->GetState("Walk"), nullptr);
    EXPECT_NE(animation->CollectDirtyBits() & Animation::kRebuildCurves, 0u);

    // Outside a walk: at once.
    animation->RemoveClip("Run");
    EXPECT_EQ(animation->GetStateCount(), 0);
}

TEST(AnimationComponent, AddClipWithItsOwnNameAddsTheClipItself) {
    ClipPtr walk = NewNamedClip("Walk"), run = NewNamedClip("Run");
    AnimationPtr animation = NewAnimation({walk.get()});
    ASSERT_EQ(animation->GetStateCount(), 1);
    animation->AddClip(*run, "Run");
    ASSERT_EQ(animation->m_Animations.size(), 2u);
    EXPECT_EQ(static_cast<AnimationClip*>(animation->m_Animations[1]), run.get());
    ASSERT_NE(animation->GetState("Run"), nullptr);
    EXPECT_EQ(animation->GetState("Run")->GetClip(), run.get());

    // Under a new name: a copy of the clip with that name.
    animation->AddClip(*run, "Sprint");
    AnimationState* sprint = animation->GetState("Sprint");
    ASSERT_NE(sprint, nullptr);
    ASSERT_NE(sprint->GetClip(), run.get());
    EXPECT_STREQ(sprint->GetClip()->GetName(), "Sprint");
    EXPECT_EQ(sprint->GetClip()->m_PositionCurves.size(), 1u);
    // The copy destroyed: its state learns it through the class callback
    // (installed by the module's start-up).
    DestroySingleObject(sprint->GetClip());
    EXPECT_EQ(sprint->GetClip(), nullptr);
}

TEST(AnimationComponent, NonLegacyClipsAreSkippedWithAWarning) {
    ClipPtr walk = NewNamedClip("Walk");
    walk->m_AnimationType = AnimationClip::kGeneric;
    AnimationPtr animation = NewAnimation({walk.get()});
    animation->SetName("Hero");
    s_Messages.clear();
    SetLogEntryCallback(&RecordMessages);
    EXPECT_EQ(animation->GetStateCount(), 0);
    SetLogEntryCallback(nullptr);
    ASSERT_EQ(s_Messages.size(), 1u);
    EXPECT_NE(s_Messages[0].find("The AnimationClip 'Walk' used by the Animation component"), std::string::npos);
}

TEST(AnimationComponent, CullingTypesTwoAndThreeReadAsOne) {
    for (int stored : {0, 1, 2, 3}) {
        AnimationPtr source = NewAnimation({});
        source->m_CullingType = stored;
        const AnimationTest::Bytes bytes = AnimationTest::WriteObject(*source);
        AnimationPtr read = NewAnimation({});
        AnimationTest::ReadObject(*read, bytes);
        EXPECT_EQ(read->m_CullingType, stored >= 1 ? 1 : 0) << stored;
    }
}
