#pragma once
#include <cstdint>

#include "Game/Tween/TweenTypes.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// What a tween gets for a setting its arguments leave out, and the tween
// engine's fixed tuning values. Constants: they never change.
struct TweenDefaults {
    static constexpr float duration = 1.0f;  // seconds, without TweenArg::Time
    static constexpr float delay = 0.0f;     // seconds, without TweenArg::Delay
    // The member of the engine's colour-property enumeration a colour tween
    // drives without TweenArg::ColorProperty.
    static constexpr int32_t colorProperty = 0;
    static constexpr EasingKind easing = EasingKind::ExpoOut;  // without TweenArg::Ease
    static constexpr OrvanEngine::Space space = OrvanEngine::Space::Self;  // without TweenArg::Space
    static constexpr bool isLocal = false;  // without TweenArg::UseLocal
    // The colour of the paths and lines the engine draws.
    static constexpr OrvanEngine::Color pathColor = OrvanEngine::Color::get_white();
    // The per-frame following steps smooth towards their target over the
    // given duration times this fraction...
    static constexpr float updateTimeFraction = 0.05f;
    // ...or over this many seconds when no duration is given.
    static constexpr float updateTime = 0.05f;
    // The depth (z) of the engine's full-screen fade object.
    static constexpr int32_t screenFadeDepth = 999999;
    // How far ahead along its path (a fraction of the path) a path tween
    // looks when it turns its object along the path.
    static constexpr float lookAhead = 0.05f;
    static constexpr bool realTime = false;  // without TweenArg::RealTime
    // The up direction when the engine turns an object towards a point.
    static constexpr OrvanEngine::Vector3 up = OrvanEngine::Vector3(0.0f, 1.0f, 0.0f);
};

}  // namespace Game
