#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class String;
}  // namespace System

namespace OrvanEngine {

class Animator;
class AnimationClip;
class RuntimeAnimatorController;
struct AnimatorStateInfo;

// The calls of Animator and AnimationInfo, in the engine's registration
// order. Same conventions as the core list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_ANIMATOR_INTERNAL_CALLS(X)                                                                  \
    X(Animator_GetCurrentAnimatorStateInfo, "OrvanEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)",       \
      AnimatorStateInfo(Animator*, int32_t))                                                                         \
    X(Animator_Play, "OrvanEngine.Animator::Play(System.Int32,System.Int32,System.Single)",                           \
      void(Animator*, int32_t, int32_t, float))                                                                      \
    X(Animator_GetRuntimeAnimatorController, "OrvanEngine.Animator::get_runtimeAnimatorController()",                 \
      RuntimeAnimatorController*(Animator*))                                                                         \
    X(Animator_StringToHash, "OrvanEngine.Animator::StringToHash(System.String)", int32_t(System::String*))           \
    X(Animator_SetTriggerString, "OrvanEngine.Animator::SetTriggerString(System.String)",                             \
      void(Animator*, System::String*))                                                                              \
    X(Animator_ResetTriggerString, "OrvanEngine.Animator::ResetTriggerString(System.String)",                         \
      void(Animator*, System::String*))                                                                              \
    X(Animator_Update, "OrvanEngine.Animator::Update(System.Single)", void(Animator*, float))                         \
    X(AnimationInfo_ClipInstanceToScriptingObject,                                                                   \
      "OrvanEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)", AnimationClip*(int32_t))

namespace AnimatorInternalCalls {
ORVAN_SCRIPT_API_ANIMATOR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace AnimatorInternalCalls

// The full names of the list above, in its order.
std::vector<std::string> AnimatorInternalCallNames();

}  // namespace OrvanEngine
