#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Object;
class String;
}  // namespace System

namespace OrvanEngine {

class Light;
class Object;
class Transform;
struct Touch;

// The scene calls of the script API beyond the core list of InternalCalls.h:
// object identity, the rest of the hierarchy, input, lights, player
// preferences and the application. Same conventions as that list.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(X)                                                                   \
    X(Object_CompareBaseObjectsInternal,                                                                         \
      "OrvanEngine.Object::CompareBaseObjectsInternal(OrvanEngine.Object,OrvanEngine.Object)",                  \
      bool(Object*, Object*))                                                                                    \
    X(Object_CloneSingle, "OrvanEngine.Object::Internal_CloneSingle(OrvanEngine.Object)", Object*(Object*))      \
    X(Object_Destroy, "OrvanEngine.Object::Destroy(OrvanEngine.Object,System.Single)", void(Object*, float))     \
    X(Object_DestroyObject, "OrvanEngine.Object::DestroyObject(OrvanEngine.Object,System.Single)",              \
      void(Object*, float))                                                                                      \
    X(Object_DestroyImmediate, "OrvanEngine.Object::DestroyImmediate(OrvanEngine.Object,System.Boolean)",        \
      void(Object*, bool))                                                                                       \
    X(Object_GetName, "OrvanEngine.Object::get_name()", System::String*(Object*))                               \
    X(Object_SetName, "OrvanEngine.Object::set_name(System.String)", void(Object*, System::String*))             \
    X(Object_ToString, "OrvanEngine.Object::ToString()", System::String*(Object*))                              \
    X(Transform_SetParentInternal, "OrvanEngine.Transform::set_parentInternal(OrvanEngine.Transform)",          \
      void(Transform*, Transform*))                                                                              \
    X(Transform_SetParent, "OrvanEngine.Transform::SetParent(OrvanEngine.Transform,System.Boolean)",             \
      void(Transform*, Transform*, bool))                                                                        \
    X(Transform_GetRoot, "OrvanEngine.Transform::get_root()", Transform*(Transform*))                            \
    X(Transform_DetachChildren, "OrvanEngine.Transform::DetachChildren()", void(Transform*))                     \
    X(Transform_Find, "OrvanEngine.Transform::Find(System.String)", Transform*(Transform*, System::String*))      \
    X(Input_GetKeyInt, "OrvanEngine.Input::GetKeyInt(System.Int32)", bool(int32_t))                              \
    X(Input_GetKeyDownInt, "OrvanEngine.Input::GetKeyDownInt(System.Int32)", bool(int32_t))                      \
    X(Input_GetKeyUpInt, "OrvanEngine.Input::GetKeyUpInt(System.Int32)", bool(int32_t))                          \
    X(Input_GetMouseButton, "OrvanEngine.Input::GetMouseButton(System.Int32)", bool(int32_t))                    \
    X(Input_GetMouseButtonDown, "OrvanEngine.Input::GetMouseButtonDown(System.Int32)", bool(int32_t))            \
    X(Input_GetMouseButtonUp, "OrvanEngine.Input::GetMouseButtonUp(System.Int32)", bool(int32_t))                \
    X(Input_GetTouchCount, "OrvanEngine.Input::get_touchCount()", int32_t())                                     \
    X(Input_GetTouch, "OrvanEngine.Input::GetTouch(System.Int32)", Touch(int32_t))                               \
    X(Light_SetIntensity, "OrvanEngine.Light::set_intensity(System.Single)", void(Light*, float))                \
    X(PlayerPrefs_TrySetInt, "OrvanEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)",                   \
      bool(System::String*, int32_t))                                                                            \
    X(PlayerPrefs_TrySetFloat, "OrvanEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)",              \
      bool(System::String*, float))                                                                              \
    X(PlayerPrefs_TrySetString, "OrvanEngine.PlayerPrefs::TrySetSetString(System.String,System.String)",         \
      bool(System::String*, System::String*))                                                                    \
    X(PlayerPrefs_GetInt, "OrvanEngine.PlayerPrefs::GetInt(System.String,System.Int32)",                         \
      int32_t(System::String*, int32_t))                                                                         \
    X(PlayerPrefs_GetFloat, "OrvanEngine.PlayerPrefs::GetFloat(System.String,System.Single)",                    \
      float(System::String*, float))                                                                             \
    X(PlayerPrefs_GetString, "OrvanEngine.PlayerPrefs::GetString(System.String,System.String)",                  \
      System::String*(System::String*, System::String*))                                                         \
    X(PlayerPrefs_HasKey, "OrvanEngine.PlayerPrefs::HasKey(System.String)", bool(System::String*))               \
    X(PlayerPrefs_DeleteKey, "OrvanEngine.PlayerPrefs::DeleteKey(System.String)", void(System::String*))         \
    X(PlayerPrefs_DeleteAll, "OrvanEngine.PlayerPrefs::DeleteAll()", void())                                     \
    X(Application_GetPlatform, "OrvanEngine.Application::get_platform()", int32_t())                             \
    X(Application_GetOrvanVersion, "OrvanEngine.Application::get_orvanVersion()", System::String*())             \
    X(Application_GetIsEditor, "OrvanEngine.Application::get_isEditor()", bool())                                \
    X(Application_GetIsWebPlayer, "OrvanEngine.Application::get_isWebPlayer()", bool())                          \
    X(Application_GetSystemLanguage, "OrvanEngine.Application::get_systemLanguage()", int32_t())

namespace SceneInternalCalls {
ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace SceneInternalCalls

// The full names of the list above.
std::vector<std::string> SceneInternalCallNames();

}  // namespace OrvanEngine
