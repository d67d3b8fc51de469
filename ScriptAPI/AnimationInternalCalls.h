#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class String;
}  // namespace System

namespace OrvanEngine {

class Animation;
class AnimationClip;
class AnimationCurve;
class AnimationEvent;
class AnimationState;
class Object;
struct Keyframe;
enum class PlayMode : int32_t;
enum class SendMessageOptions : int32_t;
enum class WrapMode : int32_t;

// The calls of the legacy animation classes, in the engine's registration
// order. Same conventions as the core list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_ANIMATION_INTERNAL_CALLS(X)                                                                  \
    X(AnimationEvent_Create, "OrvanEngine.AnimationEvent::Create()", void(AnimationEvent*))                            \
    X(AnimationEvent_Destroy, "OrvanEngine.AnimationEvent::Destroy()", void(AnimationEvent*))                          \
    X(AnimationEvent_GetData, "OrvanEngine.AnimationEvent::get_data()", System::String*(AnimationEvent*))              \
    X(AnimationEvent_SetData, "OrvanEngine.AnimationEvent::set_data(System.String)",                                  \
      void(AnimationEvent*, System::String*))                                                                        \
    X(AnimationEvent_GetStringParameter, "OrvanEngine.AnimationEvent::get_stringParameter()",                         \
      System::String*(AnimationEvent*))                                                                              \
    X(AnimationEvent_SetStringParameter, "OrvanEngine.AnimationEvent::set_stringParameter(System.String)",            \
      void(AnimationEvent*, System::String*))                                                                        \
    X(AnimationEvent_GetFloatParameter, "OrvanEngine.AnimationEvent::get_floatParameter()", float(AnimationEvent*))   \
    X(AnimationEvent_SetFloatParameter, "OrvanEngine.AnimationEvent::set_floatParameter(System.Single)",              \
      void(AnimationEvent*, float))                                                                                  \
    X(AnimationEvent_GetIntParameter, "OrvanEngine.AnimationEvent::get_intParameter()", int32_t(AnimationEvent*))     \
    X(AnimationEvent_SetIntParameter, "OrvanEngine.AnimationEvent::set_intParameter(System.Int32)",                   \
      void(AnimationEvent*, int32_t))                                                                                \
    X(AnimationEvent_GetObjectReferenceParameter, "OrvanEngine.AnimationEvent::get_objectReferenceParameter()",       \
      Object*(AnimationEvent*))                                                                                      \
    X(AnimationEvent_SetObjectReferenceParameter,                                                                    \
      "OrvanEngine.AnimationEvent::set_objectReferenceParameter(OrvanEngine.Object)", void(AnimationEvent*, Object*)) \
    X(AnimationEvent_GetFunctionName, "OrvanEngine.AnimationEvent::get_functionName()",                               \
      System::String*(AnimationEvent*))                                                                              \
    X(AnimationEvent_SetFunctionName, "OrvanEngine.AnimationEvent::set_functionName(System.String)",                  \
      void(AnimationEvent*, System::String*))                                                                        \
    X(AnimationEvent_GetTime, "OrvanEngine.AnimationEvent::get_time()", float(AnimationEvent*))                       \
    X(AnimationEvent_SetTime, "OrvanEngine.AnimationEvent::set_time(System.Single)", void(AnimationEvent*, float))    \
    X(AnimationEvent_GetMessageOptions, "OrvanEngine.AnimationEvent::get_messageOptions()",                           \
      SendMessageOptions(AnimationEvent*))                                                                           \
    X(AnimationEvent_SetMessageOptions,                                                                              \
      "OrvanEngine.AnimationEvent::set_messageOptions(OrvanEngine.SendMessageOptions)",                              \
      void(AnimationEvent*, SendMessageOptions))                                                                     \
    X(AnimationEvent_GetAnimationState, "OrvanEngine.AnimationEvent::get_animationState()",                           \
      AnimationState*(AnimationEvent*))                                                                              \
    X(AnimationClip_GetLength, "OrvanEngine.AnimationClip::get_length()", float(AnimationClip*))                      \
    X(AnimationClip_GetWrapMode, "OrvanEngine.AnimationClip::get_wrapMode()", WrapMode(AnimationClip*))               \
    X(AnimationCurve_Cleanup, "OrvanEngine.AnimationCurve::Cleanup()", void(AnimationCurve*))                         \
    X(AnimationCurve_Evaluate, "OrvanEngine.AnimationCurve::Evaluate(System.Single)", float(AnimationCurve*, float))  \
    X(AnimationCurve_MoveKey,                                                                                        \
      "OrvanEngine.AnimationCurve::INTERNAL_CALL_MoveKey(OrvanEngine.AnimationCurve,System.Int32,"                    \
      "OrvanEngine.Keyframe&)",                                                                                      \
      int32_t(AnimationCurve*, int32_t, const Keyframe*))                                                            \
    X(AnimationCurve_GetLength, "OrvanEngine.AnimationCurve::get_length()", int32_t(AnimationCurve*))                 \
    X(AnimationCurve_GetKeys, "OrvanEngine.AnimationCurve::GetKeys()", System::Array*(AnimationCurve*))               \
    X(AnimationCurve_Init, "OrvanEngine.AnimationCurve::Init(OrvanEngine.Keyframe[])",                                \
      void(AnimationCurve*, System::Array*))                                                                         \
    X(Animation_GetClip, "OrvanEngine.Animation::get_clip()", AnimationClip*(Animation*))                             \
    X(Animation_SetClip, "OrvanEngine.Animation::set_clip(OrvanEngine.AnimationClip)",                                \
      void(Animation*, AnimationClip*))                                                                              \
    X(Animation_Stop, "OrvanEngine.Animation::INTERNAL_CALL_Stop(OrvanEngine.Animation)", void(Animation*))           \
    X(Animation_StopByName, "OrvanEngine.Animation::Internal_StopByName(System.String)",                              \
      void(Animation*, System::String*))                                                                             \
    X(Animation_RewindByName, "OrvanEngine.Animation::Internal_RewindByName(System.String)",                          \
      void(Animation*, System::String*))                                                                             \
    X(Animation_Rewind, "OrvanEngine.Animation::INTERNAL_CALL_Rewind(OrvanEngine.Animation)", void(Animation*))       \
    X(Animation_Sample, "OrvanEngine.Animation::INTERNAL_CALL_Sample(OrvanEngine.Animation)", void(Animation*))       \
    X(Animation_GetIsPlaying, "OrvanEngine.Animation::get_isPlaying()", bool(Animation*))                             \
    X(Animation_IsPlaying, "OrvanEngine.Animation::IsPlaying(System.String)", bool(Animation*, System::String*))      \
    X(Animation_Play, "OrvanEngine.Animation::Play(System.String,OrvanEngine.PlayMode)",                              \
      bool(Animation*, System::String*, PlayMode))                                                                   \
    X(Animation_CrossFade, "OrvanEngine.Animation::CrossFade(System.String,System.Single,OrvanEngine.PlayMode)",      \
      void(Animation*, System::String*, float, PlayMode))                                                            \
    X(Animation_AddClip,                                                                                             \
      "OrvanEngine.Animation::AddClip(OrvanEngine.AnimationClip,System.String,System.Int32,System.Int32,"             \
      "System.Boolean)",                                                                                             \
      void(Animation*, AnimationClip*, System::String*, int32_t, int32_t, bool))                                     \
    X(Animation_RemoveClip, "OrvanEngine.Animation::RemoveClip(OrvanEngine.AnimationClip)",                           \
      void(Animation*, AnimationClip*))                                                                              \
    X(Animation_RemoveClip2, "OrvanEngine.Animation::RemoveClip2(System.String)", void(Animation*, System::String*))  \
    X(Animation_PlayDefaultAnimation, "OrvanEngine.Animation::PlayDefaultAnimation(OrvanEngine.PlayMode)",            \
      bool(Animation*, PlayMode))                                                                                    \
    X(Animation_GetState, "OrvanEngine.Animation::GetState(System.String)",                                           \
      AnimationState*(Animation*, System::String*))                                                                  \
    X(Animation_GetStateAtIndex, "OrvanEngine.Animation::GetStateAtIndex(System.Int32)",                              \
      AnimationState*(Animation*, int32_t))                                                                          \
    X(Animation_GetStateCount, "OrvanEngine.Animation::GetStateCount()", int32_t(Animation*))                         \
    X(AnimationState_GetEnabled, "OrvanEngine.AnimationState::get_enabled()", bool(AnimationState*))                  \
    X(AnimationState_SetEnabled, "OrvanEngine.AnimationState::set_enabled(System.Boolean)",                           \
      void(AnimationState*, bool))                                                                                   \
    X(AnimationState_GetWeight, "OrvanEngine.AnimationState::get_weight()", float(AnimationState*))                   \
    X(AnimationState_SetWeight, "OrvanEngine.AnimationState::set_weight(System.Single)", void(AnimationState*, float)) \
    X(AnimationState_GetWrapMode, "OrvanEngine.AnimationState::get_wrapMode()", WrapMode(AnimationState*))            \
    X(AnimationState_SetWrapMode, "OrvanEngine.AnimationState::set_wrapMode(OrvanEngine.WrapMode)",                   \
      void(AnimationState*, WrapMode))                                                                               \
    X(AnimationState_GetTime, "OrvanEngine.AnimationState::get_time()", float(AnimationState*))                       \
    X(AnimationState_SetTime, "OrvanEngine.AnimationState::set_time(System.Single)", void(AnimationState*, float))    \
    X(AnimationState_GetNormalizedTime, "OrvanEngine.AnimationState::get_normalizedTime()", float(AnimationState*))   \
    X(AnimationState_SetNormalizedTime, "OrvanEngine.AnimationState::set_normalizedTime(System.Single)",              \
      void(AnimationState*, float))                                                                                  \
    X(AnimationState_GetSpeed, "OrvanEngine.AnimationState::get_speed()", float(AnimationState*))                     \
    X(AnimationState_SetSpeed, "OrvanEngine.AnimationState::set_speed(System.Single)", void(AnimationState*, float))  \
    X(AnimationState_GetLength, "OrvanEngine.AnimationState::get_length()", float(AnimationState*))                   \
    X(AnimationState_SetLayer, "OrvanEngine.AnimationState::set_layer(System.Int32)", void(AnimationState*, int32_t)) \
    X(AnimationState_GetClip, "OrvanEngine.AnimationState::get_clip()", AnimationClip*(AnimationState*))              \
    X(AnimationState_GetName, "OrvanEngine.AnimationState::get_name()", System::String*(AnimationState*))

namespace AnimationInternalCalls {
ORVAN_SCRIPT_API_ANIMATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace AnimationInternalCalls

// The full names of the list above, in its order.
std::vector<std::string> AnimationInternalCallNames();

}  // namespace OrvanEngine
