#include "Game/Utilities/GameUtil.h"

#include <bit>
#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Track/TrackGeometry.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Mathf;

float GameUtil::MapRange(float value, float inMin, float inMax, float outMin, float outMax) {
    const float t = inMin == inMax ? 0.f : (value - inMin) / (inMax - inMin);
    return (outMax - outMin) * t + outMin;
}

float GameUtil::MapRangeClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    const float v = MapRange(value, inMin, inMax, outMin, outMax);
    return outMin < outMax ? Mathf::Clamp(v, outMin, outMax) : Mathf::Clamp(v, outMax, outMin);
}

float GameUtil::SmoothDampTo(float current, float target, float& velocity, float smoothTime) {
    if (current == target) {
        velocity = 0;
        return target;
    }
    return Mathf::SmoothDamp(current, target, velocity, smoothTime);
}

float GameUtil::EaseOutPower(float value, float from, float to, float power) {
    const float t = Mathf::Clamp(from == to ? 0.f : (value - from) / (to - from), 0.f, 1.f);
    return 1.f - std::pow(1.f - t, power);
}

FloatMapping GameUtil::MakeRangeMapping(float inMin, float inMax, float outMin, float outMax) {
    return [=](float x) { return MapRangeClamped(x, inMin, inMax, outMin, outMax); };
}

FloatMapping GameUtil::MakeCappedRangeMapping(float inMin, float inMax, float outMin, float outMax, float aboveValue) {
    return [=](float x) { return x > inMax ? aboveValue : MapRangeClamped(x, inMin, inMax, outMin, outMax); };
}

SplineLocation GameUtil::NearestOnSegment(Vector3 start, Vector3 direction, float length, Vector3 point) {
    return ClosestPointOnSegment(start, direction, length, point);
}

OrvanEngine::Quaternion GameUtil::RotationOf(const Matrix4x4& matrix) { return RotationOfMatrix(matrix); }

GameUtil::Matrix4x4 GameUtil::WithoutScale(const Matrix4x4& matrix) {
    return Matrix4x4::TRS(matrix.MultiplyPoint3x4(Vector3()), RotationOf(matrix), Vector3(1, 1, 1));
}

bool GameUtil::MatricesApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b) {
    for (int32_t i = 0; i < 16; ++i)
        if (!Mathf::Approximately(a.get_Item(i), b.get_Item(i))) return false;
    return true;
}

GameUtil::Vector3 GameUtil::RunningAverage(Vector3 average, Vector3 sample, int32_t count) {
    return (average * static_cast<float>(count) + sample) / static_cast<float>(count + 1);
}

float GameUtil::RandomAround(System::Random& random, int32_t count, float center, float spread) {
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += random.NextDouble();
    const float mean = static_cast<float>(sum / count);
    return (mean * 2.f - 1.f) * spread + center;
}

int32_t GameUtil::CountSetBits(int32_t value) { return std::popcount(static_cast<uint32_t>(value)); }

sr::Ref<System::Object> GameUtil::InvokeByName(const sr::Ref<System::Object>& target, const StringRef& method,
                                               const sr::Ref<sr::Array<sr::Ref<System::Object>>>& arguments) {
    if (target.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    const sr::Method* found = sr::GetMethod(target->GetClass(), method->ToUtf8(),
                                            sr::BindingFlags::kInstance | sr::BindingFlags::kPublic);
    if (found == nullptr) return nullptr;
    return sr::Ref<System::Object>(sr::InvokeMethod(found, target.get(), arguments.get()));
}

namespace {

template<class Matches>
sr::Ref<OrvanEngine::GameObject> FindInHierarchy(const sr::Ref<OrvanEngine::Transform>& node, const Matches& matches) {
    const sr::Ref<OrvanEngine::GameObject> gameObject = node->get_gameObject();
    if (matches(gameObject)) return gameObject;
    const int32_t count = node->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (sr::Ref<OrvanEngine::GameObject> found = FindInHierarchy(node->GetChild(i), matches); found.get() != nullptr)
            return found;
    return nullptr;
}

}  // namespace

GameUtil::GameObjectRef GameUtil::FindChildByName(const GameObjectRef& root, const StringRef& name) {
    if (root == nullptr) throw sr::Error<System::NullReferenceException>();
    return FindInHierarchy(root->get_transform(), [&](const GameObjectRef& g) { return g->get_name() == name; });
}

GameUtil::GameObjectRef GameUtil::FindChildByTag(const GameObjectRef& root, const StringRef& tag) {
    if (root == nullptr) throw sr::Error<System::NullReferenceException>();
    return FindInHierarchy(root->get_transform(), [&](const GameObjectRef& g) { return g->get_tag() == tag; });
}

VersionUtil::StringRef VersionUtil::FormatVersion(int32_t major, int32_t minor, int32_t patch) {
    const StringRef separator = sr::Str(Names::VersionSeparator);
    return System::Int32::ToString(major) + separator + System::Int32::ToString(minor) + separator +
           System::Int32::ToString(patch);
}

bool VersionUtil::TryParseVersion(const StringRef& text, Numbers& numbers) {
    numbers = sr::Array<int32_t>::New(0);
    if (text.get() == nullptr || text->Length() == 0) return false;
    const auto parts = text->Split(Names::VersionSeparator[0]);
    if (parts->Length() != 3) return false;
    Numbers parsed = sr::Array<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        if (!System::Int32::TryParse((*parts)[i].get(), (*parsed)[i])) return false;
    numbers = parsed;
    return true;
}

bool VersionUtil::IsValidVersion(const StringRef& text) {
    Numbers numbers;
    return TryParseVersion(text, numbers);
}

namespace {

sr::Ref<sr::Array<int32_t>> VersionParts(const sr::Ref<System::String>& text) {
    const auto parts = text->Split(Names::VersionSeparator[0]);
    auto numbers = sr::Array<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i) (*numbers)[i] = System::Int32::Parse((*parts)[i].get());
    return numbers;
}

}  // namespace

int32_t VersionUtil::CompareVersions(const StringRef& a, const StringRef& b, int32_t lastPart) {
    const auto second = VersionParts(b);
    const auto first = VersionParts(a);
    for (int32_t i = 0; i <= lastPart; ++i) {
        if ((*first)[i] > (*second)[i]) return 1;
        if ((*first)[i] < (*second)[i]) return 2;
    }
    return 0;
}

}  // namespace Game
