#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Objects/EventManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

Quaternionf AboutZ(float degrees) {
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0, 0, std::sin(half), std::cos(half));
}

AnimationTest::ClipPtr NewBlendClip(const char* name) {
    auto* clip = NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(name);
    return AnimationTest::ClipPtr(clip);
}

void AddPosition(AnimationClip& clip, const char* path, Vector3f from, Vector3f to) {
    Vector3Curve curve;
    curve.path = path;
    const Vector3f slope = to - from;
    Vector3Keyframe keys[2] = {Vector3Keyframe(0.0f, from, slope, slope), Vector3Keyframe(1.0f, to, slope, slope)};
    curve.curve.Assign(keys, keys + 2);
    clip.m_PositionCurves.push_back(curve);
    clip.OnAfterLoad(0);
}

// A root with the component and a child "Pivot".
struct Rig {
    Orvan::GameObject* root = CoreTest::NewGameObject("Root");
    Orvan::GameObject* pivot = CoreTest::NewGameObject("Pivot");
    Animation* animation = nullptr;
    explicit Rig(std::initializer_list<AnimationClip*> clips) {
        CoreTest::Attach(pivot, root);
        animation = NewObjectWithLabel<Animation>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                  kCreateObjectDefault);
        Object::AssignNewInstanceID(animation);
        for (AnimationClip* clip : clips) animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
        root->AddComponentInternal(animation);
    }
    ~Rig() {
        CoreTest::DestroyHierarchy(root);
    }
    Transform& Pivot() { return CoreTest::TransformOf(pivot); }
};

}  // namespace

TEST(AnimationBlend, SwingingPivotFollowsTheClipEachFrame) {
    auto swing = NewBlendClip("Swing");
    QuaternionCurve rotation;
    rotation.path = "Pivot";
    const Quaternionf zero(0, 0, 0, 0);
    QuaternionKeyframe keys[3] = {QuaternionKeyframe(0.0f, AboutZ(-40), zero, zero),
                                  QuaternionKeyframe(0.5f, AboutZ(40), zero, zero),
                                  QuaternionKeyframe(1.0f, AboutZ(-40), zero, zero)};
    rotation.curve.Assign(keys, keys + 3);
    swing->m_RotationCurves.push_back(rotation);
    swing->m_WrapMode = AnimationState::kWrapLoop;
    swing->OnAfterLoad(0);
    Rig rig({swing.get()});
    rig.animation->Play("Swing", Animation::kStopAll);
    for (int frame = 1; frame <= 40; ++frame) {
        const double now = frame / 30.0;
        rig.animation->UpdateAnimation(now);
        const float wrapped = float(std::fmod(now, 1.0));
        // A single state at full weight writes the clip's rotation, normalised.
        Quaternionf expected = swing->m_RotationCurves[0].curve.EvaluateClamp(wrapped);
        const float length = std::sqrt(expected.z * expected.z + expected.w * expected.w);
        expected = Quaternionf(0, 0, expected.z / length, expected.w / length);
        const Quaternionf& actual = rig.Pivot().GetLocalRotation();
        ASSERT_NEAR(actual.z, expected.z, 1e-5f) << frame;
        ASSERT_NEAR(actual.w, expected.w, 1e-5f) << frame;
    }
    EXPECT_NEAR(rig.animation->GetState("Swing")->GetWrappedTime(), 1.0f / 3.0f, 1e-4f);
}

TEST(AnimationBlend, LayersShareTheWeightAndSingleKeysAnimateNothing) {
    auto low = NewBlendClip("Low"), high = NewBlendClip("High"), still = NewBlendClip("Still");
    AddPosition(*low, "Pivot", Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    AddPosition(*high, "Pivot", Vector3f(10, 0, 0), Vector3f(10, 0, 0));
    Vector3Curve single;
    single.path = "Pivot";
    Vector3Keyframe key(0.0f, Vector3f(0, 99, 0));
    single.curve.Assign(&key, &key + 1);
    still->m_ScaleCurves.push_back(single);
    still->OnAfterLoad(0);
    Rig rig({low.get(), high.get(), still.get()});
    AnimationState* highState = rig.animation->GetState("High");
    highState->SetLayer(1);
    rig.animation->GetState("Low")->SetEnabled(true);
    rig.animation->GetState("Low")->SetWeight(1.0f);
    rig.animation->GetState("Still")->SetEnabled(true);
    rig.animation->GetState("Still")->SetWeight(1.0f);
    highState->SetEnabled(true);
    highState->SetWeightImmediate(false, 0.3f);
    CoreTest::TransformOf(rig.pivot).SetLocalScale(Vector3f(1, 1, 1));
    rig.animation->UpdateAnimation(0.1);
    // Layer 1 takes 0.3, layer 0 the remaining 0.7.
    EXPECT_NEAR(rig.Pivot().GetLocalPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(rig.Pivot().GetLocalScale().y, 1.0f);
}

TEST(AnimationBlend, AdditiveStatesAddTheirChangeAndWeightTwoActsAsOne) {
    auto base = NewBlendClip("Base"), lean = NewBlendClip("Lean");
    AddPosition(*base, "Pivot", Vector3f(1, 0, 0), Vector3f(1, 0, 0));
    AddPosition(*lean, "Pivot", Vector3f(0, 0, 0), Vector3f(0, 4, 0));
    Rig rig({base.get(), lean.get()});
    rig.animation->Play("Base", Animation::kStopSameLayer);
    AnimationState* additive = rig.animation->GetState("Lean");
    additive->SetBlendMode(1);
    additive->SetLayer(1);
    additive->SetEnabled(true);
    additive->SetWeightImmediate(false, 2.0f);
    additive->SetTime(0.5f);
    rig.animation->Sample();
    EXPECT_NEAR(rig.Pivot().GetLocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rig.Pivot().GetLocalPosition().y, 2.0f, 1e-5f);  // 4 * 0.5, weight clamped to 1
}

// A bound transform deleted between two steps is neither written nor kept:
// the next step binds the transform now found at the path.
TEST(AnimationBlend, ADeletedBoundTransformRebindsToItsSuccessor) {
    auto slide = NewBlendClip("Slide");
    AddPosition(*slide, "Pivot", Vector3f(0, 0, 0), Vector3f(10, 0, 0));
    Rig rig({slide.get()});
    rig.animation->Play("Slide", Animation::kStopAll);
    rig.animation->UpdateAnimation(0.0);
    rig.animation->UpdateAnimation(0.25);
    EXPECT_NEAR(rig.Pivot().GetLocalPosition().x, 2.5f, 1e-5f);
    ASSERT_EQ(rig.animation->GetBoundCurves().size(), 1u);

    // The successor is made first, so that it cannot take the old one's
    // memory; the deletion itself tells the component.
    ASSERT_NE(GetEventManager(), nullptr);
    Orvan::GameObject* successor = CoreTest::NewGameObject("Pivot");
    CoreTest::Attach(successor, rig.root);
    CoreTest::DestroyHierarchy(rig.pivot);
    rig.pivot = successor;
    rig.animation->UpdateAnimation(0.5);
    ASSERT_EQ(rig.animation->GetBoundCurves().size(), 1u);
    EXPECT_EQ(rig.animation->GetBoundCurves()[0].target, &rig.Pivot());
    EXPECT_NEAR(rig.Pivot().GetLocalPosition().x, 5.0f, 1e-5f);
}

// Up to 32 states blend by masks, more by the general path: both give every
// state that animates the curve its share, and leave out those that do not.
TEST(AnimationBlend, ThirtyTwoAndThirtyThreeStatesBlendAlike) {
    for (int count : {3, 32, 33, 40}) {
        SCOPED_TRACE(count);
        std::vector<AnimationTest::ClipPtr> clips;
        std::vector<AnimationClip*> raw;
        for (int i = 0; i < count; ++i) {
            const std::string name = "Hold" + std::to_string(i);
            clips.push_back(NewBlendClip(name.c_str()));
            // The last state animates another transform alone.
            const char* path = i == count - 1 ? "Other" : "Pivot";
            AddPosition(*clips.back(), path, Vector3f(float(i), 0, 0), Vector3f(float(i), 0, 0));
            raw.push_back(clips.back().get());
        }
        Rig rig({});
        for (AnimationClip* clip : raw) rig.animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
        Orvan::GameObject* other = CoreTest::NewGameObject("Other");
        CoreTest::Attach(other, rig.root);
        rig.animation->UpdateAnimation(0.0);
        for (int i = 0; i < count; ++i) {
            AnimationState* state = rig.animation->GetState(("Hold" + std::to_string(i)).c_str());
            ASSERT_NE(state, nullptr);
            state->SetEnabled(true);
            state->SetWeight(1.0f);
        }
        rig.animation->UpdateAnimation(0.1);
        // The mean of 0 .. count - 2 on the pivot; the last state's own value on the other.
        EXPECT_NEAR(rig.Pivot().GetLocalPosition().x, float(count - 2) / 2.0f, 1e-4f);
        EXPECT_NEAR(CoreTest::TransformOf(other).GetLocalPosition().x, float(count - 1), 1e-4f);
    }
}

// A scale curve writes the pivot's scale in place; what is placed under it by
// a world position afterwards lands there (the pivot starts unscaled, so its
// kind of scale must follow the curve).
TEST(AnimationBlend, AWorldPositionSetUnderAnAnimatedScaleLandsWhereItWasAsked) {
    auto grow = NewBlendClip("Grow");
    Vector3Curve scale;
    scale.path = "Pivot";
    const Vector3f slope(1, 1, 0);
    Vector3Keyframe keys[2] = {Vector3Keyframe(0.0f, Vector3f(1, 1, 1), slope, slope),
                               Vector3Keyframe(1.0f, Vector3f(2, 2, 1), slope, slope)};
    scale.curve.Assign(keys, keys + 2);
    grow->m_ScaleCurves.push_back(scale);
    grow->OnAfterLoad(0);
    Rig rig({grow.get()});
    Orvan::GameObject* leaf = CoreTest::NewGameObject("Leaf");
    CoreTest::Attach(leaf, rig.pivot);
    rig.animation->Play("Grow", Animation::kStopAll);
    for (const double now : {0.5, 1.0}) {
        rig.animation->UpdateAnimation(now);
        const float s = rig.Pivot().GetLocalScale().x;
        ASSERT_GT(s, 1.0f) << now;
        Transform& placed = CoreTest::TransformOf(leaf);
        placed.SetPosition(Vector3f(0, -4, 0));
        EXPECT_NEAR(placed.GetLocalPosition().y, -4.0f / s, 1e-4f) << now;
        EXPECT_NEAR(placed.GetPosition().y, -4.0f, 1e-4f) << now;
        // Moving it up by one in the world moves it up by one.
        placed.SetPosition(placed.GetPosition() + Vector3f(0, 1, 0));
        EXPECT_NEAR(placed.GetPosition().y, -3.0f, 1e-4f) << now;
    }
}
