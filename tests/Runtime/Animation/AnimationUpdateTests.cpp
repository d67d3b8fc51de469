#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/LayerWeights.h"

namespace {

struct UpdateDeleter {
    void operator()(Animation* animation) const { DestroySingleObject(animation); }
};
std::unique_ptr<Animation, UpdateDeleter> NewUpdateAnimation(std::initializer_list<AnimationClip*> clips) {
    auto* animation = NewObjectWithLabel<Animation>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                    kCreateObjectDefault);
    Object::AssignNewInstanceID(animation);
    for (AnimationClip* clip : clips) animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
    return std::unique_ptr<Animation, UpdateDeleter>(animation);
}

}  // namespace

TEST(ComputeLayerWeights, HigherLayersTakeWeightFirst) {
    struct Case {
        std::vector<int> layers;
        std::vector<float> weights;
        std::vector<bool> takesPart;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, {true, true}, {0.5f, 0.5f}},
        {{0, 0}, {1, 1}, {true, true}, {0.5f, 0.5f}},
        {{1, 0}, {1, 1}, {true, true}, {1, 0}},
        {{1, 0}, {0.3f, 1}, {true, true}, {0.3f, 0.7f}},
        {{1, 0, 0}, {0.3f, 1, 1}, {true, true, true}, {0.3f, 0.35f, 0.35f}},
        {{0}, {0.2f}, {true}, {1}},
        // A state that does not take part still separates the layers.
        {{2, 1, 0}, {1, 1, 0.5f}, {false, true, true}, {0, 1, 0}},
        // A layer met again after another is a group of its own.
        {{1, 0, 1}, {0.5f, 0.5f, 0.5f}, {true, true, true}, {4 / 7.f, 2 / 7.f, 1 / 7.f}},
        {{0, 0}, {1, 1}, {false, false}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<float> out(c.layers.size());
        bool parts[8];
        for (size_t i = 0; i < c.takesPart.size(); ++i) parts[i] = c.takesPart[i];
        ComputeLayerWeights(c.layers.data(), c.weights.data(), parts, c.layers.size(), out.data());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << i;
    }
}

TEST(QuaternionAccumulator, OppositeSignsDoNotCancel) {
    const Quaternionf q(0, 0, 0.3826834f, 0.9238795f);
    QuaternionAccumulator blend;
    blend.Add(q, 0.5f);
    blend.Add(Quaternionf(-q.x, -q.y, -q.z, -q.w), 0.5f);
    const Quaternionf result = blend.Result();
    EXPECT_NEAR(result.z, q.z, 1e-6f);
    EXPECT_NEAR(result.w, q.w, 1e-6f);
    EXPECT_EQ(QuaternionAccumulator{}.Result().w, 1.0f);
}

TEST(AnimationUpdate, StoppedStateIsBlendedOnceAndTheQueuedCloneTakesOver) {
    auto walk = AnimationTest::NewNamedClip("Walk");
    auto animation = NewUpdateAnimation({walk.get()});
    animation->GetState("Walk")->SetWrapMode(AnimationState::kWrapOnce);
    animation->Play("Walk", Animation::kStopSameLayer);
    animation->PlayQueued("Walk", false, Animation::kStopSameLayer, 0.0f);
    AnimationState::SetTimeSource(nullptr);
    ASSERT_EQ(animation->GetStateCount(), 2);

    animation->UpdateAnimation(0.5);
    EXPECT_EQ(animation->GetBlendCount(), 1);
    EXPECT_EQ(animation->GetQueue().size(), 1u);
    animation->UpdateAnimation(1.1);  // Walk ends: final sample, and the clone starts
    EXPECT_EQ(animation->GetBlendCount(), 2);
    EXPECT_FALSE(animation->GetState("Walk")->IsEnabled());
    EXPECT_TRUE(animation->GetQueue().empty());
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    // The clone ends in its turn and goes away.
    animation->UpdateAnimation(1.5);
    animation->UpdateAnimation(2.2);
    animation->UpdateAnimation(2.3);
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_FALSE(animation->IsPlaying());
}

namespace {
Animation* s_RemovingComponent = nullptr;
AnimationClip* s_RemovedClip = nullptr;
int s_RemovingEvents = 0;
bool RemoveFromHandler(AnimationEvent&, AnimationState* sender, Object*) {
    ++s_RemovingEvents;
    s_RemovingComponent->RemoveClip(*s_RemovedClip);
    // The caller reads the state after delivery: it must still be there.
    EXPECT_TRUE(sender->HasFlag(AnimationState::kDestroyPending));
    return true;
}
}  // namespace

TEST(AnimationUpdate, StateRemovedByItsOwnEventGoesAfterTheWalk) {
    auto walk = AnimationTest::NewNamedClip("Walk", {0.25f, 0.5f});
    auto run = AnimationTest::NewNamedClip("Run");
    auto animation = NewUpdateAnimation({walk.get(), run.get()});
    animation->Play("Walk", Animation::kStopAll);
    s_RemovingComponent = animation.get();
    s_RemovedClip = walk.get();
    s_RemovingEvents = 0;
    AnimationClip::SetEventDispatch(&RemoveFromHandler);
    animation->UpdateAnimation(0.75);
    AnimationClip::SetEventDispatch(nullptr);
    // The removal ended the state's playing: the second event is not fired.
    EXPECT_EQ(s_RemovingEvents, 1);
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_EQ(animation->GetState("Walk"), nullptr);
}
