#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"

using AnimationTest::ClipPtr;
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

namespace {

ClipPtr NewClip(const char* name = "Clip") {
    auto* clip = NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(name);
    clip->OnAfterLoad(0);
    return ClipPtr(clip);
}

Vector3Curve PositionCurve(float from, float to) {
    Vector3Curve curve;
    curve.path = "Pivot";
    Vector3Keyframe keys[2] = {Vector3Keyframe(from, Vector3f(0, 0, 0)), Vector3Keyframe(to, Vector3f(1, 0, 0))};
    curve.curve.Assign(keys, keys + 2);
    return curve;
}

QuaternionCurve RotationCurve(std::vector<float> times) {
    QuaternionCurve curve;
    curve.path = "Pivot";
    std::vector<QuaternionKeyframe> keys;
    for (float t : times) keys.emplace_back(t, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0));
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}

AnimationEvent Event(float time, const char* name = "OnEvent") {
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

std::vector<float> s_Fired;
bool RecordEvent(AnimationEvent& event, AnimationState*, Object*) {
    s_Fired.push_back(event.time);
    return true;
}

std::vector<std::string> s_Logged;
void RecordLog(const char* text, int, const char*, int, int mode, int, int) {
    if (mode == 4) s_Logged.push_back(text);
}

}  // namespace

TEST(AnimationClip, RangeAndLength) {
    ClipPtr empty = NewClip();
    EXPECT_EQ(empty->GetRange(), (std::pair<float, float>(0.0f, 1.0f)));
    EXPECT_EQ(empty->GetLength(), 1.0f);

    ClipPtr references = NewClip();
    references->m_SampleRate = 30;
    PPtrCurve curve;
    curve.curve.push_back(PPtrKeyframe{0.0f, {}});
    curve.curve.push_back(PPtrKeyframe{1.0f, {}});
    references->m_PPtrCurves.push_back(curve);
    references->OnAfterLoad(0);
    EXPECT_FLOAT_EQ(references->GetRange().second, 1.0333333f);
    EXPECT_EQ(references->GetRange().first, 0.0f);

    ClipPtr late = NewClip();
    late->m_PositionCurves.push_back(PositionCurve(0.5f, 2.0f));
    late->OnAfterLoad(0);
    EXPECT_EQ(late->GetRange(), (std::pair<float, float>(0.5f, 2.0f)));
    EXPECT_EQ(late->GetLength(), 2.0f);  // the stop, not stop - start

    // Events widen the range; the cache holds until the clip changes.
    late->m_Events.push_back(Event(3.0f));
    EXPECT_EQ(late->GetRange().second, 2.0f);
    late->OnAfterLoad(0);
    EXPECT_EQ(late->GetRange().second, 3.0f);
}

TEST(AnimationClip, FireAnimationEventsForwardAndWrapped) {
    AnimationClip::SetEventDispatch(&RecordEvent);
    ClipPtr clip = NewClip();
    clip->m_Events = {Event(0.0f), Event(0.25f), Event(0.5f)};
    s_Fired.clear();
    clip->FireAnimationEvents(nullptr, 0.0f, 0.5f);
    EXPECT_EQ(s_Fired, (std::vector<float>{0.0f, 0.25f, 0.5f}));

    clip->m_Events = {Event(0.05f), Event(0.1f), Event(0.5f), Event(0.9f), Event(0.95f)};
    s_Fired.clear();
    clip->FireAnimationEvents(nullptr, 0.9f, 0.1f);
    EXPECT_EQ(s_Fired, (std::vector<float>{0.95f, 0.05f}));
    s_Fired.clear();
    clip->FireAnimationEvents(nullptr, 0.5f, 0.5f);
    EXPECT_TRUE(s_Fired.empty());
    AnimationClip::SetEventDispatch(nullptr);
}

TEST(AnimationClip, WritingAddsTheDefaultMuscleClipAndReadsBackIdentical) {
    ClipPtr clip = NewClip("Walk");
    clip->m_PositionCurves.push_back(PositionCurve(0.0f, 1.0f));
    clip->m_Events = {Event(0.5f, "Step")};
    ASSERT_EQ(clip->m_MuscleClip, nullptr);
    const CoreTestBytes bytes = AnimationTest::WriteObject(*clip);
    ASSERT_NE(clip->m_MuscleClip, nullptr);
    EXPECT_EQ(clip->m_MuscleClip->m_IndexArray[0], -1);
    EXPECT_EQ(bytes.size() % 4, 0u);

    ClipPtr read = NewClip();
    EXPECT_EQ(AnimationTest::ReadObject(*read, bytes), bytes.size());
    EXPECT_STREQ(read->GetName(), "Walk");
    ASSERT_EQ(read->m_PositionCurves.size(), 1u);
    EXPECT_EQ(read->m_PositionCurves[0].path, "Pivot");
    ASSERT_EQ(read->m_Events.size(), 1u);
    EXPECT_EQ(read->m_Events[0].functionName, "Step");
    ASSERT_NE(read->m_MuscleClip, nullptr);
    EXPECT_EQ(read->m_MuscleClip->m_StopTime, 1.0f);
    EXPECT_EQ(AnimationTest::WriteObject(*read), bytes);
}

TEST(AnimationClip, NameLengthsEndOnFourByteBoundaries) {
    // Name, then m_AnimationType: its offset shows the padding.
    for (const char* name : {"", "a", "abcde"}) {
        ClipPtr clip = NewClip(name);
        const CoreTestBytes bytes = AnimationTest::WriteObject(*clip);
        const size_t nameLength = std::string(name).size();
        const size_t typeAt = 4 + (nameLength + 3) / 4 * 4;
        int32_t type = 0;
        std::memcpy(&type, bytes.data() + typeAt, 4);
        EXPECT_EQ(type, 1) << '"' << name << '"';
    }
}

TEST(AnimationClip, CompressedRotationsRoundTripAndNegativeTimesLogOnce) {
    s_Logged.clear();
    SetLogEntryCallback(&RecordLog);
    ClipPtr clip = NewClip("Spin");
    clip->m_Compressed = true;
    clip->m_RotationCurves = {RotationCurve({-0.5f, 0.0f, 0.5f}), RotationCurve({-1.0f, 0.0f})};
    const CoreTestBytes bytes = AnimationTest::WriteObject(*clip);
    SetLogEntryCallback(nullptr);
    ASSERT_EQ(s_Logged.size(), 1u);
    EXPECT_NE(s_Logged[0].find("Animation Clip Spin contains negative time keys. This may cause your animation to "
                               "look wrong, as negative time keys are not supported in compressed animation clips!"),
              std::string::npos);

    ClipPtr read = NewClip();
    AnimationTest::ReadObject(*read, bytes);
    EXPECT_TRUE(read->m_Compressed);
    ASSERT_EQ(read->m_RotationCurves.size(), 2u);
    ASSERT_EQ(read->m_RotationCurves[0].curve.GetKeyCount(), 3);
    EXPECT_EQ(read->m_RotationCurves[0].curve.GetKey(2).time, 1.0f);
    // Write, read, write: the same bytes.
    read->SetName("Spin");
    s_Logged.clear();
    EXPECT_EQ(AnimationTest::WriteObject(*read), bytes);
}

TEST(AnimationClip, InvalidTypeBecomesLegacyWithoutMuscleClip) {
    ClipPtr clip = NewClip();
    AnimationTest::WriteObject(*clip);
    ASSERT_NE(clip->m_MuscleClip, nullptr);
    clip->m_AnimationType = 7;
    clip->CheckConsistency();
    EXPECT_EQ(clip->m_AnimationType, 1);
    EXPECT_EQ(clip->m_MuscleClip, nullptr);
    EXPECT_EQ(clip->GetMuscleAllocator().GetBlockCount(), 0u);

    clip->m_AnimationType = 2;
    EXPECT_TRUE(clip->IsAnimatorMotion());
    EXPECT_EQ(clip->GetLength(), 1.0f);  // no muscle clip: the range
}

TEST(AnimationClip, ClassStartUpRegistersTheOldFieldNames) {
    InitializeFieldRenames();
    AnimationClip::InitializeClass();
    const FieldRenameSet* compressed = GetFieldRenames("AnimationClip", "m_Compressed");
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(compressed->count("m_UseCompression"), 1u);
    const FieldRenameSet* settings = GetFieldRenames("AnimationClip", "m_AnimationClipSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->count("m_MuscleClipInfo"), 1u);
    CleanupFieldRenames();
}

namespace {

std::vector<std::string> s_Errors;
void RecordError(const char* text, int, const char*, int, int mode, int, int) {
    if (mode == kLogError) s_Errors.push_back(text);
}

// The offsets of the counts of a compressed record's times, values and
// slopes, behind the path "Pivot" in the clip's bytes.
std::vector<size_t> CompressedCountOffsets(const CoreTestBytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    size_t at = text.find("Pivot");
    EXPECT_NE(at, std::string::npos);
    at += 8;  // "Pivot" padded to 4
    auto skipData = [&](size_t from) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + from, 4);
        return from + 4 + (length + 3) / 4 * 4;
    };
    const size_t times = at;
    const size_t values = skipData(times + 4) + 4;  // the data, then the width padded to 4
    const size_t slopes = skipData(values + 4);
    return {times, values, slopes};
}

}  // namespace

TEST(AnimationClip, CompressedCountsTheBytesDoNotBackRefuseTheClipOnce) {
    ClipPtr clip = NewClip("Spin");
    clip->m_Compressed = true;
    clip->m_RotationCurves = {RotationCurve({0.0f, 0.5f, 1.0f}), RotationCurve({0.0f, 1.0f})};
    const CoreTestBytes bytes = AnimationTest::WriteObject(*clip);
    const std::vector<size_t> counts = CompressedCountOffsets(bytes);
    const char* fields[3] = {"m_Times", "m_Values", "m_Slopes"};
    for (size_t field = 0; field < 3; ++field) {
        for (uint32_t count : {1000u, 0x40000000u, 0xFFFFFFFFu}) {
            CoreTestBytes bad = bytes;
            std::memcpy(bad.data() + counts[field], &count, 4);
            s_Errors.clear();
            SetLogEntryCallback(&RecordError);
            ClipPtr read = NewClip();
            const size_t end = AnimationTest::ReadObject(*read, bad);
            SetLogEntryCallback(nullptr);
            SCOPED_TRACE(std::string(fields[field]) + " " + std::to_string(count));
            EXPECT_EQ(end, bad.size());
            EXPECT_TRUE(read->m_RotationCurves.empty());
            ASSERT_EQ(s_Errors.size(), 1u);
            EXPECT_NE(s_Errors[0].find(std::string("Animation Clip 'Spin': the ") + fields[field] +
                                       " of its compressed rotation curve 0"),
                      std::string::npos)
                << s_Errors[0];
        }
    }
}

// The stored muscle-clip size is reserved in one block before the muscle
// clip is read: a size the bytes left cannot hold is refused with the
// reader's one error, and no such block is reserved.
TEST(AnimationClip, AStoredMuscleClipSizeBeyondTheBytesLeftIsRefused) {
    // Where the size sits: the one field two writes that differ in it differ in.
    ClipPtr clip = NewClip("Walk");
    const CoreTestBytes zero = AnimationTest::WriteObject(*clip);
    ClipPtr other = NewClip("Walk");
    other->m_MuscleClipSize = 8;
    const CoreTestBytes eight = AnimationTest::WriteObject(*other);
    ASSERT_EQ(zero.size(), eight.size());
    size_t at = 0;
    while (at < zero.size() && zero[at] == eight[at]) ++at;
    ASSERT_LT(at + 4, zero.size());
    ASSERT_EQ(eight[at], 8);

    CoreTestBytes bad(eight.begin(), eight.begin() + std::ptrdiff_t(at + 4));
    const uint32_t huge = 0xFFFFFFFFu;
    std::memcpy(bad.data() + at, &huge, 4);
    s_Errors.clear();
    SetLogEntryCallback(&RecordError);
    ClipPtr read = NewClip();
    AnimationTest::ReadObject(*read, bad);
    SetLogEntryCallback(nullptr);
    ASSERT_GE(s_Errors.size(), 1u);
    EXPECT_NE(s_Errors[0].find("is corrupted"), std::string::npos) << s_Errors[0];
    EXPECT_EQ(read->m_MuscleClipSize, 0u);
    EXPECT_LE(read->GetMuscleAllocator().GetTailCapacity(), 1u << 20);
}
