#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Tween/PathSpline.h"
#include "Game/Tween/TweenKeys.h"
#include "Game/Tween/TweenEngineHooks.h"
#include "Game/Tween/TweenTypes.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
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
// (discarding, conflicts, control from outside), TweenTransforms.cpp (the
// transform entry points), TweenFollow.cpp (the per-frame followers),
// TweenPaths.cpp (path curves, the screen texture).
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
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using StringRef = sr::Ref<System::String>;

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

    // Ends the tween: removes the first registry table carrying its id
    // (none: the registry stays) and destroys the component.
    void Discard();

    // Transform tweens. Each plain form packs its value under its key with
    // "duration"; the table forms take the caller's table (normalised: its
    // numbers become floats), complete it and launch it on the target.
    static void TweenPositionTo(const GameObjectRef& target, OrvanEngine::Vector3 position, float duration);
    static void TweenPositionTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPositionFrom(const GameObjectRef& target, OrvanEngine::Vector3 position, float duration);
    static void TweenPositionFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPositionAdd(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenPositionAdd(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPositionBy(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenPositionBy(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenScaleTo(const GameObjectRef& target, OrvanEngine::Vector3 scale, float duration);
    static void TweenScaleTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenScaleFrom(const GameObjectRef& target, OrvanEngine::Vector3 scale, float duration);
    static void TweenScaleFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenScaleAdd(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenScaleAdd(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenScaleBy(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenScaleBy(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenRotationTo(const GameObjectRef& target, OrvanEngine::Vector3 rotation, float duration);
    static void TweenRotationTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenRotationFrom(const GameObjectRef& target, OrvanEngine::Vector3 rotation, float duration);
    static void TweenRotationFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenRotationAdd(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenRotationAdd(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenRotationBy(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenRotationBy(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenFacingTo(const GameObjectRef& target, OrvanEngine::Vector3 point, float duration);
    static void TweenFacingTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenFacingFrom(const GameObjectRef& target, OrvanEngine::Vector3 point, float duration);
    static void TweenFacingFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenShakePosition(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenShakePosition(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenShakeScale(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenShakeScale(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenShakeRotation(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenShakeRotation(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    // The punch forms always use EasingKind::Punch: their steps shape
    // their own motion.
    static void TweenPunchPosition(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenPunchPosition(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPunchRotation(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenPunchRotation(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPunchScale(const GameObjectRef& target, OrvanEngine::Vector3 amount, float duration);
    static void TweenPunchScale(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    // A zero move over no time: the object stays, the tween runs its
    // start and completes like any other.
    static void WarmUp(const GameObjectRef& target);

    // Colour, alpha, screen-fade, audio, clip and value tweens. The plain
    // forms pack their values with "duration" ("delay" for the clip); the
    // table forms normalise the caller's table and launch it. The colour
    // forms also launch one tween per descendant (unless "children" is
    // false), each on an independent copy marked "fromparent", so the
    // callbacks come from the object's own tween only. The screen-fade forms
    // act on the fade overlay and do nothing without one; an audio tween
    // without a source, and a value tween without "onstep", "from" and "to"
    // or with a "from" of an unsupported type, launch nothing.
    static void TweenColorFrom(const GameObjectRef& target, OrvanEngine::Color color, float duration);
    static void TweenColorFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenColorTo(const GameObjectRef& target, OrvanEngine::Color color, float duration);
    static void TweenColorTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenAlphaFrom(const GameObjectRef& target, float alpha, float duration);
    static void TweenAlphaFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenAlphaTo(const GameObjectRef& target, float alpha, float duration);
    static void TweenAlphaTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenScreenFadeFrom(float amount, float duration);
    static void TweenScreenFadeFrom(const sr::Ref<ArgumentTable>& table);
    static void TweenScreenFadeTo(float amount, float duration);
    static void TweenScreenFadeTo(const sr::Ref<ArgumentTable>& table);
    static void TweenAudioFrom(const GameObjectRef& target, float volume, float pitch, float duration);
    static void TweenAudioFrom(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenAudioTo(const GameObjectRef& target, float volume, float pitch, float duration);
    static void TweenAudioTo(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenPlayClip(const GameObjectRef& target, const sr::Ref<OrvanEngine::AudioClip>& clip, float delay);
    static void TweenPlayClip(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void TweenValue(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);

    // The screen fade overlay: one GUI texture at the screen's centre in
    // front of the other GUI elements, transparent until a screen fade
    // raises its alpha. Create returns none (and changes nothing) while one
    // is present; a destroyed overlay counts as absent. The others do
    // nothing without an overlay.
    static GameObjectRef CreateFadeOverlay(const sr::Ref<OrvanEngine::Texture>& texture, int32_t depth);
    static GameObjectRef CreateFadeOverlay(const sr::Ref<OrvanEngine::Texture>& texture);
    static GameObjectRef CreateFadeOverlay();  // a black texture of the screen's size
    static void SetFadeOverlayDepth(int32_t depth);
    static void DestroyFadeOverlay();
    static void SwapFadeOverlayTexture(const sr::Ref<OrvanEngine::Texture>& texture);
    static constexpr std::string_view FadeOverlayName = "TweenFadeOverlay";

    // Placing on a path: the object's world position goes to the point of
    // the path's curve at the fraction. A transform path is read once, at
    // the call.
    using TransformRef = sr::Ref<OrvanEngine::Transform>;
    using TransformArray = sr::Array<TransformRef>;
    static void PlaceOnPath(const GameObjectRef& object, const sr::Ref<Vector3Array>& path, float fraction);
    static void PlaceOnPath(const TransformRef& object, const sr::Ref<Vector3Array>& path, float fraction);
    static void PlaceOnPath(const GameObjectRef& object, const sr::Ref<TransformArray>& path, float fraction);
    static void PlaceOnPath(const TransformRef& object, const sr::Ref<TransformArray>& path, float fraction);
    static OrvanEngine::Vector3 PathPointAt(const sr::Ref<Vector3Array>& path, float fraction);
    static OrvanEngine::Vector3 PathPointAt(const sr::Ref<TransformArray>& path, float fraction);
    // The world positions of a transform path, in order.
    static sr::Ref<Vector3Array> PositionsOf(const sr::Ref<TransformArray>& path);

    // Drawing a path in the scene view, from a gizmo pass: straight lines
    // between its points, or its curve in 20 lines per point. The plain
    // and the gizmo forms draw with the gizmos, the handle forms draw
    // nothing; without a colour in the default path colour. An empty path
    // draws nothing and leaves the colour as it is.
    static constexpr std::string_view GizmoMethod = "gizmos";
    static constexpr std::string_view HandleMethod = "handles";
    static constexpr int32_t CurveLinesPerPoint = 20;
#define TWEEN_DRAW_FORMS(Name)                                                                 \
    static void Name(const sr::Ref<Vector3Array>& path);                                       \
    static void Name(const sr::Ref<Vector3Array>& path, OrvanEngine::Color color);             \
    static void Name(const sr::Ref<TransformArray>& path);                                     \
    static void Name(const sr::Ref<TransformArray>& path, OrvanEngine::Color color);
    TWEEN_DRAW_FORMS(DrawPolyline)
    TWEEN_DRAW_FORMS(DrawPolylineGizmos)
    TWEEN_DRAW_FORMS(DrawPolylineHandles)
    TWEEN_DRAW_FORMS(DrawPathCurve)
    TWEEN_DRAW_FORMS(DrawPathCurveGizmos)
    TWEEN_DRAW_FORMS(DrawPathCurveHandles)
#undef TWEEN_DRAW_FORMS
    static void DrawPolylineWith(const sr::Ref<Vector3Array>& path, OrvanEngine::Color color, std::string_view method);
    static void DrawPathCurveWith(const sr::Ref<Vector3Array>& path, OrvanEngine::Color color,
                                  std::string_view method);

    // Controlling running tweens (the StopTweens, PauseTweens and
    // ResumeTweens operations). On an object: its tween components, those
    // whose kind and method texts joined begin with the prefix (any letter
    // case), and with children every descendant too. Without an object:
    // the target of every registry table, front to back (one visit per
    // table; destroyed targets are skipped). Stop discards (no "onend",
    // the value stays where it is); Pause keeps the rest of a delay and
    // disables the component (a paused tween stays as it is); Resume
    // enables it again.
    static void Stop(const GameObjectRef& target);
    static void Stop(const GameObjectRef& target, bool children);
    static void Stop(const GameObjectRef& target, const StringRef& prefix);
    static void Stop(const GameObjectRef& target, const StringRef& prefix, bool children);
    static void Stop();  // every tween; the registry ends empty
    static void Stop(const StringRef& prefix);
    static void Pause(const GameObjectRef& target);
    static void Pause(const GameObjectRef& target, bool children);
    static void Pause(const GameObjectRef& target, const StringRef& prefix);
    static void Pause(const GameObjectRef& target, const StringRef& prefix, bool children);
    static void Pause();
    static void Pause(const StringRef& prefix);
    static void Resume(const GameObjectRef& target);
    static void Resume(const GameObjectRef& target, bool children);
    static void Resume(const GameObjectRef& target, const StringRef& prefix);
    static void Resume(const GameObjectRef& target, const StringRef& prefix, bool children);
    static void Resume();
    static void Resume(const StringRef& prefix);
    // Stops the tweens whose "name" is the label exactly.
    static void StopTweensByLabel(const GameObjectRef& target, const StringRef& label);
    static void StopTweensByLabel(const GameObjectRef& target, const StringRef& label, bool children);
    static void StopTweensByLabel(const StringRef& label);
    // The registry's tables (of a prefix), or an object's tween components
    // (of a prefix), paused ones included.
    static int32_t CountTweens();
    static int32_t CountTweens(const StringRef& prefix);
    static int32_t CountTweens(const GameObjectRef& target);
    static int32_t CountTweens(const GameObjectRef& target, const StringRef& prefix);

    // Following, one frame per call: the plain values close the gap at the
    // speed per second; the object forms take one damped step towards the
    // table's target (the table's numbers become floats; its keys are read
    // as given), each plain form packing its values with "duration".
    static float FollowFloat(float current, float target, float speed);
    static OrvanEngine::Vector2 FollowVector2(OrvanEngine::Vector2 current, OrvanEngine::Vector2 target, float speed);
    static OrvanEngine::Vector3 FollowVector3(OrvanEngine::Vector3 current, OrvanEngine::Vector3 target, float speed);
    static OrvanEngine::Rect FollowRect(OrvanEngine::Rect current, OrvanEngine::Rect target, float speed);
    static void FollowColor(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowColor(const GameObjectRef& target, OrvanEngine::Color color, float duration);
    static void FollowAlpha(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowAlpha(const GameObjectRef& target, float alpha, float duration);
    static void FollowAudio(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowAudio(const GameObjectRef& target, float volume, float pitch, float duration);
    static void FollowRotation(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowRotation(const GameObjectRef& target, OrvanEngine::Vector3 rotation, float duration);
    static void FollowScale(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowScale(const GameObjectRef& target, OrvanEngine::Vector3 scale, float duration);
    static void FollowPosition(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowPosition(const GameObjectRef& target, OrvanEngine::Vector3 position, float duration);
    static void FollowFacing(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table);
    static void FollowFacing(const GameObjectRef& target, OrvanEngine::Vector3 point, float duration);

    // Paths: the control points of a path (one mirrored point before and
    // after; a closed path takes them from its other end), the point of
    // their curve at a fraction of the whole, and the curve's length.
    static sr::Ref<Vector3Array> MakeControlPoints(const sr::Ref<Vector3Array>& path);
    static OrvanEngine::Vector3 SplinePoint(const sr::Ref<Vector3Array>& controlPoints, float t);
    static float MeasurePath(const sr::Ref<Vector3Array>& path);
    static float MeasurePath(const sr::Ref<sr::Array<sr::Ref<OrvanEngine::Transform>>>& path);
    // A new texture of the screen's size (32-bit ARGB, no mipmaps), every
    // pixel the colour; the caller owns it.
    static sr::Ref<OrvanEngine::Texture2D> MakeScreenTexture(OrvanEngine::Color color);

protected:
    // Reads the table as the component wakes.
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(Update);
    void Update();
    SR_METHOD(FixedUpdate);
    void FixedUpdate();
    SR_METHOD(LateUpdate);
    void LateUpdate();
    SR_METHOD(OnEnable);
    void OnEnable();
    SR_METHOD(OnDisable);
    void OnDisable() {}
    SR_METHOD(OnDestroy);
    void OnDestroy();

    StartFields GetStartFields() override {
        return {kindName, delay, delayStartTime, pausedInDelay, restarting, running, audioSource, useRealTime,
                lastRealTime};
    }
    void SendCallback(sr::Ref<System::String> callbackName) override;
    void ResolveConflicts() override;
    void GenerateTargets() override;

private:
    using Step = void (TweenEngine::*)();

    // The per-frame run: apply, report, advance; at the end of a run the
    // final application, the loop or the discard, and "onend".
    void StepOrComplete();
    void UpdateStep();
    void AdvanceProgress();
    void CompleteStep();
    void LoopStep();
    // A tween whose kind and method bound no application, or whose step
    // eases without a curve (an easing that selects none), warns once and
    // discards itself (true).
    bool DiscardedWithoutStep();
    void Apply();

    // Start and end values of each kind and method, and the per-frame
    // application they bind.
    void GenerateFloatTargets();
    void GenerateVector2Targets();
    void GenerateVector3Targets();
    void GenerateColorValueTargets();
    void GenerateRectTargets();
    void GenerateColorTargets();
    void GenerateAudioTargets();
    void GeneratePathTargets();
    void GenerateMoveToTargets();
    void GenerateMoveByTargets();
    void GenerateScaleToTargets();
    void GenerateScaleByTargets();
    void GenerateScaleAddTargets();
    void GenerateRotateToTargets();
    void GenerateRotateAddTargets();
    void GenerateRotateByTargets();
    void GenerateShakePositionTargets();
    void GenerateShakeScaleTargets();
    void GenerateShakeRotationTargets();
    void GeneratePunchPositionTargets();
    void GeneratePunchRotationTargets();
    void GeneratePunchScaleTargets();
    void GenerateLookTargets();
    void GeneratePlayClipTargets();
    void ApplyFloat();
    void ApplyVector2();
    void ApplyVector3();
    void ApplyColorValue();
    void ApplyRect();
    void ApplyColor();
    void ApplyAudio();
    void ApplyPath();
    void ApplyMoveTo();
    void ApplyMoveBy();
    void ApplyScale();
    void ApplyRotateTo();
    void ApplyRotateAdd();
    void ApplyLook();
    void ApplyShakePosition();
    void ApplyShakeScale();
    void ApplyShakeRotation();
    void ApplyPunchPosition();
    void ApplyPunchRotation();
    void ApplyPunchScale();
    void ApplyPlayClip() {}

    // The colour of the object's GUI element: its GUI texture's, else the
    // main colour of its GUI text's material; false (nothing read or
    // written) without either.
    static bool GuiColor(const GameObjectRef& object, OrvanEngine::Color& color);
    static bool SetGuiColor(const GameObjectRef& object, OrvanEngine::Color color);

    // The colour of the object's visible element: its GUI element's, else
    // its renderer material's, else its light's; false (nothing read or
    // written) without any.
    static bool ElementColor(const GameObjectRef& object, OrvanEngine::Color& color);
    static void SetElementColor(const GameObjectRef& object, OrvanEngine::Color color);

    // Shared pieces of the generators and the steps.
    void GenerateScaleTargets(float (*combine)(float, float));
    void GenerateRotateAmount(float (*combine)(float, float));
    void GenerateStrength(OrvanEngine::Vector3 start, int32_t slots);
    void TakeSpeed(float distance);
    OrvanEngine::Vector3 Eased(OrvanEngine::Vector3 start, OrvanEngine::Vector3 end) const;
    OrvanEngine::Color Eased(OrvanEngine::Color start, OrvanEngine::Color end) const;
    OrvanEngine::Vector3 Position() const;
    void SetPosition(OrvanEngine::Vector3 position);
    void HandOverPosition();
    void HandOverRotation();
    void WriteColor(int32_t column);
    OrvanEngine::Vector3 ShakeOffset() const;
    OrvanEngine::Vector3 PunchOffset() const;
    void MoveWithFacingKept(int32_t anglesSlot, Step move);
    void TranslateBySteps();
    void ShakePositionStep();
};

}  // namespace Game
