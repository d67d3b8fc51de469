#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Utilities/PathSpline.h"
#include "Game/Utilities/Tween/TweenKeys.h"
#include "Game/Utilities/TweenEngineHooks.h"
#include "Game/Utilities/TweenTypes.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// What a tween animates. The text of a kind (the "kind" argument) is its
// member name in lower case; the tween compares it exactly.
SR_ENUM_CLASS(TweenKind, int32_t, "", Value = 0, Color = 1, Audio = 2, Move = 3, Scale = 4, Rotate = 5, Shake = 6,
              Punch = 7, Look = 8, PlayClip = 9);

// How a kind animates (the "method" argument), its text likewise the
// lower-cased member name. Valid pairs: Value with Float, Vector2, Vector3,
// Color or Rect; Color, Audio and Look with To; Move, Scale and Rotate with
// To, By or Add; Shake and Punch with Position, Scale or Rotation; PlayClip
// with any.
SR_ENUM_CLASS(TweenMethod, int32_t, "", Float = 0, Vector2 = 1, Vector3 = 2, Color = 3, Rect = 4, To = 5, By = 6,
              Add = 7, Position = 8, Scale = 9, Rotation = 10);

// The material colour a colour tween drives on renderers: one member per
// colour property of the game's shaders, the property's name being "_" and
// the member's name; member 0 is the main colour.
SR_ENUM_CLASS(ColorProperty, int32_t, "", Color = 0, TintColor = 1, Tint = 2);

// The texts of the kinds, the methods and the colour properties.
namespace TweenText {
std::string_view Kind(TweenKind kind);
std::string_view Method(TweenMethod method);
std::string_view PropertyName(ColorProperty property);  // "_Color", ...
}  // namespace TweenText

// A running tween: one component per tween on the animated object, made by
// the static entry points, which put the tween's argument table at the
// front of the registry and add the component. It reads its table when it
// wakes, waits its delay, captures its start and end values, advances its
// progress every frame through its easing curve into the object, and
// removes itself when done. An object may carry several at once.
//
// The implementation is split by concern: TweenEasing.cpp (the curves),
// TweenArguments.cpp (reading the table, the curve's selection, ids),
// TweenLaunch.cpp (the pair builder, the normaliser, the launcher),
// TweenTargets.cpp (start and end values, the per-kind application),
// TweenLifecycle.cpp (wake, update, completion, callbacks), TweenRegistry.cpp
// (discarding, conflicts).
class TweenEngine final : public TweenEngineHooks {
    SR_CLASS(TweenEngine, TweenEngineHooks);

public:
    using ArgumentTable = DictionaryWrapper;
    using Registry = System::Collections::Generic::List<sr::Ref<DictionaryWrapper>>;
    using Vector3Array = sr::Array<OrvanEngine::Vector3>;
    using Vector2Array = sr::Array<OrvanEngine::Vector2>;
    using ColorRow = sr::Array<OrvanEngine::Color>;
    using ColorRows = sr::Array<sr::Ref<ColorRow>>;
    using FloatArray = sr::Array<float>;
    using RectArray = sr::Array<OrvanEngine::Rect>;

    // The tween's state, all zero, false or none until its table is read.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, id);        // finds its table in the registry
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, kindName);  // text of a TweenKind
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, methodName);  // text of a TweenMethod
    SR_NONSERIALIZED_FIELD(EasingKind, easing) = EasingKind::QuadIn;
    SR_NONSERIALIZED_FIELD(float, duration) = 0;  // seconds of one run
    SR_NONSERIALIZED_FIELD(float, delay) = 0;     // seconds before the first run
    SR_NONSERIALIZED_FIELD(LoopMode, loopMode) = LoopMode::None;
    SR_NONSERIALIZED_FIELD(bool, running) = false;  // from the start step to the end of a run
    SR_NONSERIALIZED_FIELD(bool, paused) = false;   // by the pause operations
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, label);  // the name the stop-by-name operations match
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;              // seconds of the current run
    // Elapsed over duration, mirrored while reversed, clamped only at the
    // end: the fraction handed to the curve.
    SR_NONSERIALIZED_FIELD(float, progress) = 0;
    SR_NONSERIALIZED_FIELD(float, delayStartTime) = 0;  // game time at which the last wait began
    SR_NONSERIALIZED_FIELD(bool, useLocal) = false;     // positions and rotations relative to the parent
    SR_NONSERIALIZED_FIELD(bool, restarting) = false;   // a loop's restart keeps the targets
    SR_NONSERIALIZED_FIELD(bool, reversed) = false;     // a ping-pong run going back
    SR_NONSERIALIZED_FIELD(bool, pausedInDelay) = false;  // the delay wait begins the tween itself
    SR_NONSERIALIZED_FIELD(bool, usesRigidbody) = false;  // moves and turns go through the rigidbody
    SR_NONSERIALIZED_FIELD(sr::Ref<ArgumentTable>, args);  // the registry's own table, not a copy
    SR_NONSERIALIZED_FIELD(OrvanEngine::Space, space) = OrvanEngine::Space::World;  // axes of relative steps
    SR_NONSERIALIZED_FIELD(sr::Ref<EasingFunction>, easingCurve);
    SR_NONSERIALIZED_FIELD(sr::Ref<ApplyFunction>, applyStep);  // the kind's per-frame application
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioSource>, audioSource);
    SR_NONSERIALIZED_FIELD(sr::Ref<Vector3Array>, vec3Work);  // start, end and work values of vectors
    SR_NONSERIALIZED_FIELD(sr::Ref<Vector2Array>, vec2Work);  // of Vector2 values; volume and pitch
    SR_NONSERIALIZED_FIELD(sr::Ref<ColorRows>, colorWork);    // per colour target: start, end, current
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatArray>, floatWork);   // start, end, current of a float value
    SR_NONSERIALIZED_FIELD(sr::Ref<RectArray>, rectWork);     // start, end, current of a rectangle
    SR_NONSERIALIZED_FIELD(sr::Ref<PathSpline>, pathSpline);  // the curve of a path move
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, positionBefore);  // before the current step
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, positionAfter);   // after it
    SR_NONSERIALIZED_FIELD(ColorProperty, colorProperty) = ColorProperty::Color;
    SR_NONSERIALIZED_FIELD(float, lastRealTime) = 0;  // the real-time clock at the previous step
    SR_NONSERIALIZED_FIELD(bool, useRealTime) = false;  // unscaled real time instead of frame time

    // The argument tables of the live tweens, newest first (made at the
    // first use: Tweens()).
    SR_STATIC_FIELD(sr::Ref<Registry>, registry);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, fadeOverlay);  // the screen fade object
    // The source of tween ids, its own so that launching tweens leaves the
    // game's random numbers alone (made at the first id).
    SR_STATIC_FIELD(sr::Ref<System::Random>, idRandom);

    static constexpr int32_t IdRandomSeed = 20161;
    static constexpr int32_t IdLength = 15;
    // The id characters; ids use the first 60.
    static constexpr std::string_view IdAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";
    static_assert(IdAlphabet.size() == 61);

    // The registry, made empty at its first use.
    static sr::Ref<Registry> Tweens();

    // The curves: (start, end, fraction) to the eased value; the value of
    // an EasingKind is the position of its curve in this list.
    static float CurveQuadIn(float start, float end, float t);
    static float CurveQuadOut(float start, float end, float t);
    static float CurveQuadInOut(float start, float end, float t);
    static float CurveCubicIn(float start, float end, float t);
    static float CurveCubicOut(float start, float end, float t);
    static float CurveCubicInOut(float start, float end, float t);
    static float CurveQuartIn(float start, float end, float t);
    static float CurveQuartOut(float start, float end, float t);
    static float CurveQuartInOut(float start, float end, float t);
    static float CurveQuintIn(float start, float end, float t);
    static float CurveQuintOut(float start, float end, float t);
    static float CurveQuintInOut(float start, float end, float t);
    static float CurveSineIn(float start, float end, float t);
    static float CurveSineOut(float start, float end, float t);
    static float CurveSineInOut(float start, float end, float t);
    static float CurveExpoIn(float start, float end, float t);
    static float CurveExpoOut(float start, float end, float t);
    static float CurveExpoInOut(float start, float end, float t);
    static float CurveCircIn(float start, float end, float t);
    static float CurveCircOut(float start, float end, float t);
    static float CurveCircInOut(float start, float end, float t);
    static float CurveLinear(float start, float end, float t);
    static float CurveSpring(float start, float end, float t);
    static float CurveBounceIn(float start, float end, float t);
    static float CurveBounceOut(float start, float end, float t);
    static float CurveBounceInOut(float start, float end, float t);
    static float CurveBackIn(float start, float end, float t);
    static float CurveBackOut(float start, float end, float t);
    static float CurveBackInOut(float start, float end, float t);
    static float CurveElasticIn(float start, float end, float t);
    static float CurveElasticOut(float start, float end, float t);
    static float CurveElasticInOut(float start, float end, float t);
    using Curve = float (*)(float, float, float);
    static constexpr int32_t CurveCount = 32;
    // The curve of an easing, null for Punch and for values outside 0 to 31.
    static Curve CurveOf(EasingKind kind);

    // Reads the tween's settings from its table (the first registry table
    // whose target is this object), taking the defaults for what it leaves
    // out, then selects the curve. Without such a table
    // NullReferenceException; a mistyped value InvalidCastException.
    void ReadArguments();
    // Binds the curve of easing; Punch and values outside the curves leave
    // it as it is.
    void SelectEasingCurve();
    // A new id: 15 characters, each among the first 60 of the alphabet.
    static sr::Ref<System::String> GenerateTweenId();

    // A new table of the pairs key, value, key, value, ... (an odd count:
    // null). A key twice is an ArgumentException.
    static sr::Ref<ArgumentTable> MakeArgs(const sr::Ref<sr::Array<sr::Ref<System::Object>>>& pairs);
    // Turns the 32-bit integers and doubles of the caller's table into floats
    // (in that table), then returns a copy with lower-case keys (keys equal
    // in lower case: ArgumentException; a null value NullReferenceException).
    static sr::Ref<ArgumentTable> NormalizeArgs(const sr::Ref<ArgumentTable>& table);
    // Completes the table with an id and the target where it has none, puts
    // it at the front of the registry and adds a tween component to the
    // target.
    static void LaunchTween(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<ArgumentTable>& table);

protected:
    // Reads the table as the component wakes.
    SR_METHOD(Awake);
    void Awake();

    StartFields GetStartFields() override {
        return {kindName, delay, delayStartTime, pausedInDelay, restarting, running, audioSource};
    }
    void SendCallback(sr::Ref<System::String> callbackName) override;
    void ResolveConflicts() override;
    void GenerateTargets() override;
};

}  // namespace Game
