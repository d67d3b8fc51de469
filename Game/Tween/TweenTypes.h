#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"

namespace Game {

// The tween engine's easing curves; Punch selects none (the punch tweens
// shape their own motion).
SR_ENUM_CLASS(EasingKind, int32_t, "", QuadIn = 0, QuadOut = 1, QuadInOut = 2, CubicIn = 3, CubicOut = 4,
              CubicInOut = 5, QuartIn = 6, QuartOut = 7, QuartInOut = 8, QuintIn = 9, QuintOut = 10,
              QuintInOut = 11, SineIn = 12, SineOut = 13, SineInOut = 14, ExpoIn = 15, ExpoOut = 16,
              ExpoInOut = 17, CircIn = 18, CircOut = 19, CircInOut = 20, Linear = 21, Spring = 22, BounceIn = 23,
              BounceOut = 24, BounceInOut = 25, BackIn = 26, BackOut = 27, BackInOut = 28, ElasticIn = 29,
              ElasticOut = 30, ElasticInOut = 31, Punch = 32);

// What a tween does at the end of a run: stop, run again from the start, or
// run back.
SR_ENUM_CLASS(LoopMode, int32_t, "", None = 0, Restart = 1, PingPong = 2);

// An easing curve: (start, end, fraction) to the eased value.
using EasingFunction = sr::Delegate<float(float, float, float)>;
// A tween's per-frame application to its object.
using ApplyFunction = sr::Delegate<void()>;

}  // namespace Game
