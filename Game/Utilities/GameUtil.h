#pragma once
#include <cstdint>
#include <functional>

#include "Game/Track/Spline.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A float function value; the factories capture their parameters by value.
using FloatMapping = std::function<float(float)>;

// Stateless helpers: range mapping and easing, pose arithmetic, bit counts,
// methods by name and hierarchy look-ups.
class GameUtil {
public:
    using Vector3 = OrvanEngine::Vector3;
    using Matrix4x4 = OrvanEngine::Matrix4x4;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using StringRef = sr::Ref<System::String>;

    // An empty source range maps to the start of the target range.
    static float MapRange(float value, float inMin, float inMax, float outMin, float outMax);
    // MapRange clamped to the target range, whichever way it runs.
    static float MapRangeClamped(float value, float inMin, float inMax, float outMin, float outMax);
    // The scaled frame's critically damped step; at the target the velocity stops.
    static float SmoothDampTo(float current, float target, float& velocity, float smoothTime);
    // 1 - (1 - t)^power for t the clamped place of value in [from, to].
    static float EaseOutPower(float value, float from, float to, float power);
    static FloatMapping MakeRangeMapping(float inMin, float inMax, float outMin, float outMax);
    // The clamped mapping, but aboveValue for anything above inMax.
    static FloatMapping MakeCappedRangeMapping(float inMin, float inMax, float outMin, float outMax, float aboveValue);
    // The point of the segment start + direction * [0, length] nearest to the point.
    static SplineLocation NearestOnSegment(Vector3 start, Vector3 direction, float length, Vector3 point);
    // Forward is the matrix's third column, up its second.
    static OrvanEngine::Quaternion RotationOf(const Matrix4x4& matrix);
    static Matrix4x4 WithoutScale(const Matrix4x4& matrix);
    static bool MatricesApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b);
    static Vector3 RunningAverage(Vector3 average, Vector3 sample, int32_t count);
    // The mean of count uniform draws, spread around the center: a bell-shaped value.
    static float RandomAround(System::Random& random, int32_t count, float center, float spread);
    static int32_t CountSetBits(int32_t value);
    // Calls the target's public method of that name; null (and no call) when it has none.
    static sr::Ref<System::Object> InvokeByName(const sr::Ref<System::Object>& target, const StringRef& method,
                                                const sr::Ref<sr::Array<sr::Ref<System::Object>>>& arguments);
    // The first of the root and its descendants, inactive ones too, in
    // hierarchy order, of that name (or tag); null when none.
    static GameObjectRef FindChildByName(const GameObjectRef& root, const StringRef& name);
    static GameObjectRef FindChildByTag(const GameObjectRef& root, const StringRef& tag);
};

// Version texts: three whole numbers joined by VersionSeparator.
class VersionUtil {
public:
    using StringRef = sr::Ref<System::String>;
    using Numbers = sr::Ref<sr::Array<int32_t>>;

    static StringRef FormatVersion(int32_t major, int32_t minor, int32_t patch);
    // On failure numbers is a new empty array.
    static bool TryParseVersion(const StringRef& text, Numbers& numbers);
    static bool IsValidVersion(const StringRef& text);
    // 1 when a is newer, 2 when b is, 0 when parts 0..lastPart agree. Both
    // texts must hold three numbers: a short one raises an index error, a
    // non-numeric part a format error.
    static int32_t CompareVersions(const StringRef& a, const StringRef& b, int32_t lastPart);
};

}  // namespace Game
