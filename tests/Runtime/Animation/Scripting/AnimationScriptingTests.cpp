// The legacy animation script API: the script classes calling the engine's
// bodies by name, with the script runtime and the engine started as the
// player starts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/AnimationInternalCalls.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The animation module's classes and its script calls.
void RegisterAnimationUnderTest(ModuleRegistry& registry) {
    RegisterAnimationModule(registry);
    RegisterAnimationScriptingModule(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterAnimationUnderTest});

using AnimationTest::ClipPtr;
using AnimationTest::NewNamedClip;
using scriptingtest::Thrown;
namespace SE = OrvanEngine;

struct ComponentDeleter {
    void operator()(Animation* animation) const { DestroySingleObject(animation); }
};
using AnimationPtr = std::unique_ptr<Animation, ComponentDeleter>;

AnimationPtr NewAnimation(std::initializer_list<AnimationClip*> clips) {
    auto* animation =
        NewObjectWithLabel<Animation>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(animation);
    for (AnimationClip* clip : clips) animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
    return AnimationPtr(animation);
}

template <class T>
T* Wrap(Object* object) {
    return static_cast<T*>(GetOrCreateScriptingWrapper(object));
}

std::vector<std::string> s_Messages;
void RecordMessages(const char* text, int, const char*, int, int, int, int) { s_Messages.push_back(text); }

class AnimationScripting : public ::testing::Test {
protected:
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
};

TEST_F(AnimationScripting, TheCallsRegisterInTheScriptSidesOrder) {
    const std::vector<std::string>& names = AnimationScriptingCallNames();
    ASSERT_EQ(names.size(), 61u);
    EXPECT_EQ(names.front(), "OrvanEngine.AnimationEvent::Create");
    EXPECT_EQ(names.back(), "OrvanEngine.AnimationState::get_name");
    const std::vector<std::string> script = SE::AnimationInternalCallNames();
    ASSERT_EQ(script.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(script[i].substr(0, script[i].find('(')), names[i]);
    EXPECT_EQ(SE::UnregisteredInternalCalls(script), std::vector<std::string>{});
}

TEST_F(AnimationScripting, StatesByNameAndIndexAndTheirLifetime) {
    ClipPtr walk = NewNamedClip("Walk"), run = NewNamedClip("Run");
    AnimationPtr animation = NewAnimation({walk.get(), run.get()});
    SE::Animation* script = Wrap<SE::Animation>(animation.get());
    ASSERT_NE(script, nullptr);

    EXPECT_EQ(script->GetStateCount(), 2);
    sr::Ref<SE::AnimationState> state = script->get_Item(sr::Str("Run"));
    ASSERT_TRUE(state && *state);
    EXPECT_EQ(script->GetState(sr::Str("Run")).get(), state.get());  // one script object per state
    EXPECT_EQ(script->GetStateAtIndex(1).get(), state.get());
    EXPECT_EQ(script->GetState(sr::Str("Fly")).get(), nullptr);
    EXPECT_EQ(state->get_name()->ToUtf8(), "Run");
    EXPECT_EQ(state->get_clip().get(), Wrap<SE::AnimationClip>(run.get()));
    for (int index : {-1, 2})
        EXPECT_EQ(Thrown([&] { script->GetStateAtIndex(index); }),
                  "OrvanEngine.OrvanException: Animation State out of bounds!")
            << index;

    // The iterator reads the count at every step.
    std::vector<SE::AnimationState*> walked;
    sr::Ref<System::Object> enumerator = script->GetEnumerator();
    auto* it = sr::detail::ObjectAs<System::Collections::IEnumerator>(enumerator.get());
    while (it->MoveNext()) walked.push_back(static_cast<SE::AnimationState*>(it->get_Current().get()));
    EXPECT_EQ(walked, (std::vector<SE::AnimationState*>{script->GetStateAtIndex(0).get(), state.get()}));
    EXPECT_NE(Thrown([&] { it->get_Current(); }), "");
    it->Reset();
    EXPECT_TRUE(it->MoveNext());

    // A removed clip's state goes; its script object stays, false and raising.
    script->RemoveClip(sr::Ref<SE::AnimationClip>(Wrap<SE::AnimationClip>(run.get())));
    EXPECT_FALSE(*state);
    EXPECT_EQ(Thrown([&] { state->get_weight(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(script->GetStateCount(), 1);
    EXPECT_EQ(Thrown([&] { script->RemoveClip(sr::Ref<SE::AnimationClip>()); }), "System.NullReferenceException");
}

TEST_F(AnimationScripting, StateAccessorsReachTheState) {
    ClipPtr walk = NewNamedClip("Walk");  // range [0, 1]
    AnimationPtr animation = NewAnimation({walk.get()});
    SE::Animation* script = Wrap<SE::Animation>(animation.get());
    sr::Ref<SE::AnimationState> state = script->GetState(sr::Str("Walk"));
    AnimationState& native = *animation->GetState("Walk");

    EXPECT_TRUE(script->Play(sr::Str("Walk")));
    EXPECT_TRUE(script->get_isPlaying());
    EXPECT_TRUE(script->IsPlaying(sr::Str("Walk")));
    EXPECT_TRUE(state->get_enabled());
    state->set_weight(0.25f);
    EXPECT_EQ(native.GetWeight(), 0.25f);
    state->set_speed(2);
    EXPECT_EQ(state->get_speed(), 2.0f);
    state->set_wrapMode(SE::WrapMode::Loop);
    EXPECT_EQ(native.GetWrapMode(), 2);
    EXPECT_EQ(state->get_wrapMode(), SE::WrapMode::Loop);
    state->set_normalizedTime(0.5f);
    EXPECT_FLOAT_EQ(state->get_time(), 0.5f);
    state->set_time(3);
    EXPECT_FLOAT_EQ(state->get_normalizedTime(), 3.0f);  // time over the range end, unwrapped
    EXPECT_EQ(state->get_length(), 1.0f);
    state->set_layer(3);
    EXPECT_EQ(native.GetLayer(), 3);
    state->set_enabled(false);
    EXPECT_FALSE(script->get_isPlaying());
    EXPECT_FLOAT_EQ(Wrap<SE::AnimationClip>(walk.get())->get_length(), 1.0f);

    script->Play(sr::Str("Walk"));
    script->Stop(sr::Str("Walk"));
    EXPECT_FALSE(native.IsEnabled());
}

TEST_F(AnimationScripting, PlayAndCrossFadeWithoutAModeStopTheSameLayerOnly) {
    ClipPtr walk = NewNamedClip("Walk"), run = NewNamedClip("Run"), wave = NewNamedClip("Wave");
    AnimationPtr animation = NewAnimation({walk.get(), run.get(), wave.get()});
    SE::Animation* script = Wrap<SE::Animation>(animation.get());
    script->GetState(sr::Str("Wave"))->set_layer(1);
    script->Play(sr::Str("Walk"));
    script->Play(sr::Str("Wave"));
    script->Play(sr::Str("Run"));
    EXPECT_FALSE(animation->GetState("Walk")->IsEnabled());
    EXPECT_TRUE(animation->GetState("Wave")->IsEnabled());
    script->CrossFade(sr::Str("Walk"), 0.5f);
    EXPECT_TRUE(animation->GetState("Run")->IsFading());
    EXPECT_FALSE(animation->GetState("Wave")->IsFading());
}

TEST_F(AnimationScripting, DefaultClipAndPlayDefault) {
    ClipPtr walk = NewNamedClip("Walk");
    AnimationPtr animation = NewAnimation({walk.get()});
    SE::Animation* script = Wrap<SE::Animation>(animation.get());
    script->set_clip(sr::Ref<SE::AnimationClip>(Wrap<SE::AnimationClip>(walk.get())));
    EXPECT_EQ(script->get_clip().get(), Wrap<SE::AnimationClip>(walk.get()));
    EXPECT_TRUE(script->Play());
    EXPECT_TRUE(animation->GetState("Walk")->IsEnabled());

    script->set_clip(nullptr);
    EXPECT_EQ(animation->m_Animation.GetInstanceID(), 0);
    EXPECT_EQ(script->get_clip().get(), nullptr);
    s_Messages.clear();
    SetLogEntryCallback(&RecordMessages);
    EXPECT_FALSE(script->Play(SE::PlayMode::StopAll));
    SetLogEntryCallback(nullptr);
    EXPECT_TRUE(s_Messages.empty());
}

TEST_F(AnimationScripting, AddClipCopiesAFrameRangeWithALoopFrame) {
    ClipPtr source = NewNamedClip("Source");  // a position curve (0, 0) .. (1, 1)
    source->m_SampleRate = 30;
    AnimationPtr animation = NewAnimation({source.get()});
    SE::Animation* script = Wrap<SE::Animation>(animation.get());
    sr::Ref<SE::AnimationClip> clip(Wrap<SE::AnimationClip>(source.get()));

    script->AddClip(clip, sr::Str("Part"), 10, 20);
    AnimationClip* part = animation->GetState("Part")->GetClip();
    ASSERT_NE(part, source.get());
    ASSERT_EQ(part->m_PositionCurves.size(), 1u);
    const AnimationCurveVec3& cut = part->m_PositionCurves[0].curve;
    ASSERT_EQ(cut.GetKeyCount(), 2);
    EXPECT_NEAR(cut.GetKey(0).time, 0.0f, 1e-6f);
    EXPECT_NEAR(cut.GetKey(1).time, 0.33333f, 1e-5f);
    // Interpolated at frame 10 on the flat-ended segment: 3u^2 - 2u^3.
    EXPECT_NEAR(cut.GetKey(0).value.x, 3.0f / 9 - 2.0f / 27, 1e-5f);

    // The whole clip closed one frame after its end.
    script->AddClip(clip, sr::Str("Looped"), 0, 30, true);
    const AnimationCurveVec3& looped = animation->GetState("Looped")->GetClip()->m_PositionCurves[0].curve;
    ASSERT_EQ(looped.GetKeyCount(), 3);
    EXPECT_NEAR(looped.GetKey(2).time, 1.0333333f, 1e-6f);
    EXPECT_EQ(looped.GetKey(2).value.x, 0.0f);

    // Under its own name and without a range: the clip itself.
    script->AddClip(clip, sr::Str("Source"));
    EXPECT_EQ(animation->GetState("Source")->GetClip(), source.get());
    for (const char* name : {"Part", "Looped"}) DestroySingleObject(animation->GetState(name)->GetClip());
}

TEST_F(AnimationScripting, CurvesSortTheirKeysAndGuardMoveKey) {
    sr::Ref<SE::AnimationCurve::KeyArray> keys = SE::AnimationCurve::KeyArray::New(3);
    keys->Data()[0] = SE::Keyframe(2, 20);
    keys->Data()[1] = SE::Keyframe(0, 0);
    keys->Data()[2] = SE::Keyframe(1, 10, 10, 10);
    sr::Ref<SE::AnimationCurve> curve = sr::New<SE::AnimationCurve>(keys);
    ASSERT_EQ(curve->get_length(), 3);
    sr::Ref<SE::AnimationCurve::KeyArray> stored = curve->get_keys();
    ASSERT_EQ(stored->Length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stored->Data()[i].get_time(), float(i));
    EXPECT_EQ(curve->Evaluate(1), 10.0f);
    EXPECT_EQ(curve->Evaluate(5), 20.0f);  // clamped

    EXPECT_EQ(curve->MoveKey(0, SE::Keyframe(1.5f, 15)), 1);
    for (int index : {-1, 3})
        EXPECT_EQ(Thrown([&] { curve->MoveKey(index, SE::Keyframe(0, 0)); }), "System.IndexOutOfRangeException: MoveKey")
            << index;

    sr::Ref<SE::AnimationCurve> empty = sr::New<SE::AnimationCurve>();
    EXPECT_EQ(empty->get_length(), 0);
    EXPECT_EQ(empty->GetKeys()->Length(), 0);

    sr::Ref<SE::AnimationCurve> line = SE::AnimationCurve::Straight(0, 0, 2, 4);
    sr::Ref<SE::AnimationCurve::KeyArray> ends = line->GetKeys();
    EXPECT_EQ(ends->Data()[0].get_inSlope(), 0.0f);
    EXPECT_EQ(ends->Data()[0].get_outSlope(), 2.0f);
    EXPECT_EQ(ends->Data()[1].get_inSlope(), 2.0f);
    EXPECT_EQ(ends->Data()[1].get_outSlope(), 0.0f);
    EXPECT_EQ(line->Evaluate(1), 2.0f);

    // An object the engine made without a curve raises; freeing it is quiet.
    auto* bare = static_cast<SE::AnimationCurve*>(sr::ObjectNew(SE::AnimationCurve::StaticClass()));
    sr::Ref<SE::AnimationCurve> held(bare);
    EXPECT_EQ(Thrown([&] { bare->Evaluate(0); }), "System.NullReferenceException: GetRef");
    SE::AnimationInternalCalls::AnimationCurve_Cleanup(bare);
}

TEST_F(AnimationScripting, EventsOwnTheirRecordUntilDestroyed) {
    sr::Ref<SE::AnimationEvent> event = sr::New<SE::AnimationEvent>();
    EXPECT_EQ(event->get_time(), 0.0f);
    EXPECT_EQ(event->get_functionName()->ToUtf8(), "");
    EXPECT_EQ(event->get_objectReferenceParameter().get(), nullptr);
    EXPECT_EQ(event->get_animationState().get(), nullptr);
    event->set_data(sr::Str("left"));
    EXPECT_EQ(event->get_stringParameter()->ToUtf8(), "left");  // one field
    event->set_stringParameter(sr::Str("right"));
    EXPECT_EQ(event->get_data()->ToUtf8(), "right");
    event->set_functionName(sr::Str("OnStep"));
    EXPECT_EQ(event->get_functionName()->ToUtf8(), "OnStep");
    event->set_floatParameter(0.5f);
    event->set_intParameter(7);
    event->set_time(1.25f);
    event->set_messageOptions(SE::SendMessageOptions::NoReceiverRequired);
    EXPECT_EQ(event->get_floatParameter(), 0.5f);
    EXPECT_EQ(event->get_intParameter(), 7);
    EXPECT_EQ(event->get_time(), 1.25f);
    EXPECT_EQ(event->get_messageOptions(), SE::SendMessageOptions::NoReceiverRequired);

    ClipPtr clip = NewNamedClip("Ref");
    SE::AnimationClip* clipWrapper = Wrap<SE::AnimationClip>(clip.get());
    event->set_objectReferenceParameter(sr::Ref<SE::Object>(clipWrapper));
    EXPECT_EQ(event->get_objectReferenceParameter().get(), clipWrapper);
    event->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(event->get_objectReferenceParameter().get(), nullptr);

    SE::AnimationInternalCalls::AnimationEvent_Destroy(event.get());
    EXPECT_EQ(Thrown([&] { event->get_time(); }), "System.NullReferenceException: Animation Event is out of scope");
    SE::AnimationInternalCalls::AnimationEvent_Destroy(event.get());  // nothing left to free
}

TEST_F(AnimationScripting, TheStateOfAnEventBeingDeliveredHasItsScriptObject) {
    ClipPtr walk = NewNamedClip("Walk");
    AnimationPtr animation = NewAnimation({walk.get()});
    AnimationState& state = *animation->GetState("Walk");
    // A handler's event borrows the clip's record, which names its sender.
    AnimationEvent record;
    record.stateSender = &state;
    auto* borrowed = static_cast<SE::AnimationEvent*>(sr::ObjectNew(SE::AnimationEvent::StaticClass()));
    sr::Ref<SE::AnimationEvent> held(borrowed);
    SetNativePointer(borrowed, &record);
    EXPECT_EQ(borrowed->get_animationState().get(), Wrap<SE::Animation>(animation.get())->GetState(sr::Str("Walk")).get());
    SetNativePointer(borrowed, nullptr);
    EXPECT_EQ(Thrown([&] { borrowed->get_time(); }), "System.NullReferenceException: Animation Event is out of scope");

    // Finalizing a borrowing object leaves the record it points at alone
    // (freeing this stack record would be reported).
    SetNativePointer(borrowed, &record);
    s_Messages.clear();
    SetLogEntryCallback(&RecordMessages);
    held = nullptr;
    sr::GCCollect();
    SetLogEntryCallback(nullptr);
    EXPECT_EQ(s_Messages, std::vector<std::string>{});
}

}  // namespace
