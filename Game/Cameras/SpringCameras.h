#pragma once
// The two shots that film the hero in the air. The spring shot shadows the
// rendering camera while idle; a spring's rise moves it from there onto an
// orbit round the hero, circling him lap after lap (a wide launch eases
// through half a lap further out), and once asked to end it settles into a
// rising shot that looks ahead down the track; a right trick pushes the look
// target, a missed one sways it. The boss's spring shot orbits the hero in
// modes of its own: a guided orbit, an approach, an endless sweep, a single
// eased revolution, and a sideways look pulse. Both show their poses exactly.
//
// What both shots share: their names, their curves' readings, the look
// target's push, the hero's bone, the run shot's request and a curve played
// into a field.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view Spring = "SpringCamera";
inline constexpr std::string_view SpringBoss = "SpringBossCamera";
}  // namespace CameraNames

// A curve's value as a factor: 1 without a curve or keys.
float CurveFactor(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at);
// A curve's value as an offset: 0 without a curve or keys.
float CurveOffset(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at);
// The time of a curve's last key (0 without one).
float CurveLength(const sr::Ref<OrvanEngine::AnimationCurve>& curve);

// The look target's push along the camera's axes: 0 up, 1 right, 2 down,
// 3 left; any other direction none.
OrvanEngine::Vector3 NudgeOffset(int32_t direction, float amount, OrvanEngine::Vector3 up,
                                 OrvanEngine::Vector3 right);

// What both spring shots share: the hero's bone of the name (none without
// the hero or the name), the request of the run shot over the seconds, and
// a curve played into one of their fields.
namespace SpringShots {
sr::Ref<OrvanEngine::Transform> HeroBone(const sr::Ref<System::String>& name);
void RequestRunShot(float seconds);

// The curve played into a field of the shot's, scaled, over the time of
// its last key, the flag set meanwhile; the field back at 0 at its end.
template<class Shot>
sr::Coro PlayCurve(sr::Ref<Shot> shot, sr::Ref<OrvanEngine::AnimationCurve> curve, float scale, float Shot::*value,
                   bool Shot::*playing) {
    Shot& self = *shot;
    self.*playing = true;
    const float length = CurveLength(curve);
    for (float elapsed = 0; elapsed < length; elapsed += OrvanEngine::Time::get_deltaTime()) {
        self.*value = CurveOffset(curve, elapsed) * scale;
        co_yield nullptr;
    }
    self.*value = 0;
    self.*playing = false;
}

}  // namespace SpringShots

}  // namespace Game
