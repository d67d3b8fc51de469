#include <gtest/gtest.h>

#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Player/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

constexpr int kAnimationClassID = 111;

// A game object with an Animation component that plays one looping clip.
struct Animated {
    AnimationTest::ClipPtr clip;
    Orvan::GameObject* gameObject = nullptr;
    Animation* animation = nullptr;
    Animated(const char* name, std::vector<float> eventTimes = {}, bool physics = false) {
        clip = AnimationTest::NewNamedClip(name, std::move(eventTimes));
        clip->m_WrapMode = AnimationState::kWrapLoop;
        gameObject = CoreTest::NewGameObject(name, {kAnimationClassID});
        animation = gameObject->QueryComponent<Animation>();
        animation->m_AnimatePhysics = physics;
        animation->m_Animations.push_back(PPtr<AnimationClip>(clip.get()));
        animation->Play(name, Animation::kStopAll);
    }
    ~Animated() { CoreTest::DestroyHierarchy(gameObject); }
    double Time() { return animation->GetState(clip->GetName())->GetTime(); }
};

// A test clock: the step's time and kind.
double s_ModuleNow = 0.0;
bool s_ModuleFixed = false;
struct ClockScope {
    ClockScope() {
        static const LegacyAnimationClock clock{[] { return s_ModuleNow; }, [] { return s_ModuleFixed; }};
        s_ModuleNow = 0.0;
        s_ModuleFixed = false;
        SetLegacyAnimationClock(&clock);
    }
    ~ClockScope() { SetLegacyAnimationClock(nullptr); }
};

std::vector<Animation*> s_DisableOnEvent;
bool DisableOthers(AnimationEvent&, AnimationState*, Object*) {
    for (Animation* other : s_DisableOnEvent) other->SetEnabled(false);
    return true;
}

}  // namespace

TEST(AnimationModule, RegistersItsClassesAndFillsBothLoopSlots) {
    const ClassInfo* animation = Object::GetClassInfo(kAnimationClassID);
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation->factory, nullptr);
    EXPECT_NE(Object::GetClassInfo(74)->factory, nullptr);  // AnimationClip
    EXPECT_EQ(Object::GetClassInfo(207)->factory, nullptr);  // Motion: abstract
    EXPECT_EQ(Object::GetClassInfo(93)->factory, nullptr);   // RuntimeAnimatorController: abstract
    for (int placeholder : {91, 95, 90, 221}) EXPECT_NE(Object::GetClassInfo(placeholder), nullptr) << placeholder;

    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_EQ(hooks.slots[kHookLegacyAnimation], &UpdateLegacyAnimations);
    EXPECT_EQ(hooks.slots[kHookLegacyAnimationUnused], &UpdateLegacyAnimations);
    EXPECT_NE(GetLegacyAnimationLists(), nullptr);
    EXPECT_TRUE(HasIAnimationStateNetworkProvider());
    EXPECT_NE(GetTypeTreeCache(), nullptr);
}

TEST(AnimationModule, ClassStartUpRegistersTheOldFieldNames) {
    InitializeFieldRenames();
    Animation::InitializeClass();  // a second start-up keeps the lists and the provider
    const FieldRenameSet* physics = GetFieldRenames("Animation", "m_AnimatePhysics");
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->count("m_PlayFixedFrameRate"), 1u);
    const FieldRenameSet* visible = GetFieldRenames("Animation", "m_AnimateOnlyIfVisible");
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->count("m_AnimateIfVisible"), 1u);
    EXPECT_NE(GetLegacyAnimationLists(), nullptr);
}

TEST(AnimationModule, EachStepUpdatesItsOwnList) {
    ClockScope clock;
    Animated frame("Frame");
    Animated physics("Physics", {}, true);
    EXPECT_TRUE(frame.animation->IsInUpdateList());
    EXPECT_TRUE(physics.animation->IsInUpdateList());
    s_ModuleNow = 0.25;
    UpdateLegacyAnimations();
    EXPECT_DOUBLE_EQ(frame.Time(), 0.25);
    EXPECT_DOUBLE_EQ(physics.Time(), 0.0);
    s_ModuleFixed = true;
    s_ModuleNow = 0.5;
    UpdateLegacyAnimations();
    EXPECT_DOUBLE_EQ(frame.Time(), 0.25);
    EXPECT_DOUBLE_EQ(physics.Time(), 0.5);

    frame.animation->SetEnabled(false);
    EXPECT_FALSE(frame.animation->IsInUpdateList());
    frame.animation->SetEnabled(true);
    EXPECT_TRUE(frame.animation->IsInUpdateList());
    frame.gameObject->Deactivate();
    EXPECT_FALSE(frame.animation->IsInUpdateList());
}

TEST(AnimationModule, ComponentWithoutStatesOrVisibilityStaysOut) {
    Orvan::GameObject* empty = CoreTest::NewGameObject("Empty", {kAnimationClassID});
    EXPECT_FALSE(empty->QueryComponent<Animation>()->IsInUpdateList());
    CoreTest::DestroyHierarchy(empty);

    Animated culled("Culled");
    culled.animation->m_CullingType = Animation::kBasedOnRenderers;
    culled.animation->AddToManager();
    EXPECT_FALSE(culled.animation->IsInUpdateList());
    const int blends = culled.animation->GetBlendCount();
    culled.animation->SetVisible(true);  // joins, and is posed at once
    EXPECT_TRUE(culled.animation->IsInUpdateList());
    EXPECT_EQ(culled.animation->GetBlendCount(), blends + 1);
}

TEST(AnimationModule, ComponentDisabledByAnEventIsSkippedLaterInTheWalk) {
    ClockScope clock;
    Animated first("First", {0.25f});
    Animated second("Second");
    Animated third("Third");
    s_DisableOnEvent = {second.animation};
    AnimationClip::SetEventDispatch(&DisableOthers);
    const int secondBlends = second.animation->GetBlendCount();
    const int thirdBlends = third.animation->GetBlendCount();
    s_ModuleNow = 0.5;
    UpdateLegacyAnimations();
    AnimationClip::SetEventDispatch(nullptr);
    s_DisableOnEvent.clear();
    EXPECT_FALSE(second.animation->IsInUpdateList());
    EXPECT_EQ(second.animation->GetBlendCount(), secondBlends);
    EXPECT_EQ(third.animation->GetBlendCount(), thirdBlends + 1);
    // The walk put every visited node back: the first and third stay listed.
    EXPECT_TRUE(first.animation->IsInUpdateList());
    EXPECT_TRUE(third.animation->IsInUpdateList());
}

TEST(AnimationStateNetworkProvider, RecordsRoundTripAndAssignLeavesFadesRunning) {
    Animated a("Net");
    ASSERT_TRUE(HasIAnimationStateNetworkProvider());
    IAnimationStateNetworkProvider* provider = &GetIAnimationStateNetworkProvider();
    ASSERT_EQ(provider->GetNetworkedAnimationStateCount(*a.animation), 1);
    AnimationState* state = a.animation->GetState("Net");
    state->SetTime(0.25f);

    NetworkedAnimationState record{};
    record.padding[0] = 0xAB;
    provider->RetrieveNetworkedAnimationStates(*a.animation, &record, 1);
    EXPECT_TRUE(record.enabled);
    EXPECT_FLOAT_EQ(record.weight, 1.0f);
    EXPECT_FLOAT_EQ(record.time, 0.25f);
    EXPECT_EQ(record.padding[0], 0xAB);  // padding is not written

    // Count 0 changes nothing; enabled 0 disables without touching the weight.
    NetworkedAnimationState off{false, {}, 0.5f, 0.75f};
    provider->AssignNetworkedAnimationStates(*a.animation, &off, 0);
    EXPECT_TRUE(state->IsEnabled());
    state->Fade(false, 0.0f, 1.0f);
    provider->AssignNetworkedAnimationStates(*a.animation, &off, 1);
    EXPECT_FALSE(state->IsEnabled());
    EXPECT_FLOAT_EQ(state->GetWeight(), 0.5f);
    EXPECT_NEAR(state->GetTime(), 0.75, 1e-6);
    EXPECT_TRUE(state->IsFading());
}

#include "Runtime/Graphics/MeshRenderer.h"

TEST(AnimationModule, CulledComponentFollowsItsRenderersVisibility) {
    Animated a("Culled");
    a.animation->m_CullingType = Animation::kBasedOnRenderers;
    Orvan::GameObject* child = CoreTest::NewGameObject("Body");
    CoreTest::Attach(child, a.gameObject);
    auto* renderer =
        NewObjectWithLabel<MeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(renderer);
    child->AddComponentInternal(renderer);
    a.animation->RecomputeTrackedRenderers();
    EXPECT_EQ(a.animation->GetTrackedRendererCount(), 1);
    EXPECT_FALSE(a.animation->IsInUpdateList());  // every renderer hidden

    const int blends = a.animation->GetBlendCount();
    renderer->BecameVisible();  // joins the list, posed at once
    EXPECT_TRUE(a.animation->IsInUpdateList());
    EXPECT_EQ(a.animation->GetBlendCount(), blends + 1);
    renderer->BecameInvisible();
    EXPECT_FALSE(a.animation->IsInUpdateList());
}
