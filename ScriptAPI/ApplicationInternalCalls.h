#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Exception;
class Object;
class String;
}  // namespace System

namespace OrvanEngine {

class Object;
struct Color;
struct RenderBuffer;
struct Vector3;

// The calls of the application, log and display classes beyond the scene
// list: quitting and levels, folders, the frame-rate target, reachability,
// user authorization, the log hand-over, the debug drawing stubs and the
// displays. Same conventions as the core list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(X)                                                           \
    X(Application_Quit, "OrvanEngine.Application::Quit()", void())                                             \
    X(Application_GetLoadedLevel, "OrvanEngine.Application::get_loadedLevel()", int32_t())                     \
    X(Application_GetLoadedLevelName, "OrvanEngine.Application::get_loadedLevelName()", System::String*())      \
    X(Application_GetLevelCount, "OrvanEngine.Application::get_levelCount()", int32_t())                       \
    X(Application_GetIsPlaying, "OrvanEngine.Application::get_isPlaying()", bool())                            \
    X(Application_GetDataPath, "OrvanEngine.Application::get_dataPath()", System::String*())                   \
    X(Application_GetStreamingAssetsPath, "OrvanEngine.Application::get_streamingAssetsPath()",                \
      System::String*())                                                                                       \
    X(Application_GetPersistentDataPath, "OrvanEngine.Application::get_persistentDataPath()",                  \
      System::String*())                                                                                       \
    X(Application_OpenURL, "OrvanEngine.Application::OpenURL(System.String)", void(System::String*))           \
    X(Application_RequestFullCollection, "OrvanEngine.Application::RequestFullCollection()", void())           \
    X(Application_GetFullCollections, "OrvanEngine.Application::get_fullCollections()", int32_t())             \
    X(Application_SetTargetFrameRate, "OrvanEngine.Application::set_targetFrameRate(System.Int32)",            \
      void(int32_t))                                                                                           \
    X(Application_SetLogCallbackDefined,                                                                       \
      "OrvanEngine.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)", void(bool, bool))        \
    X(Application_SetBackgroundLoadingPriority,                                                                \
      "OrvanEngine.Application::set_backgroundLoadingPriority(OrvanEngine.ThreadPriority)", void(int32_t))      \
    X(Application_GetInternetReachability, "OrvanEngine.Application::get_internetReachability()", int32_t())   \
    X(Application_ReplyToUserAuthorizationRequest,                                                             \
      "OrvanEngine.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)",                \
      void(bool, bool))                                                                                        \
    X(Application_GetUserAuthorizationRequestMode,                                                             \
      "OrvanEngine.Application::GetUserAuthorizationRequestMode_Internal()", int32_t())                        \
    X(Debug_DrawLine,                                                                                          \
      "OrvanEngine.Debug::INTERNAL_CALL_DrawLine(OrvanEngine.Vector3&,OrvanEngine.Vector3&,OrvanEngine.Color&,"  \
      "System.Single,System.Boolean)",                                                                         \
      void(const Vector3*, const Vector3*, const Color*, float, bool))                                         \
    X(Debug_Break, "OrvanEngine.Debug::Break()", void())                                                       \
    X(Debug_LogException, "OrvanEngine.Debug::Internal_LogException(System.Exception,OrvanEngine.Object)",      \
      void(System::Exception*, Object*))                                                                       \
    X(Debug_GetIsDebugBuild, "OrvanEngine.Debug::get_isDebugBuild()", bool())                                  \
    X(Display_GetSystemExt, "OrvanEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)", \
      void(void*, int32_t*, int32_t*))                                                                         \
    X(Display_GetRenderingExt,                                                                                 \
      "OrvanEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)",                    \
      void(void*, int32_t*, int32_t*))                                                                         \
    X(Display_GetRenderingBuffers,                                                                             \
      "OrvanEngine.Display::GetRenderingBuffersImpl(System.IntPtr,OrvanEngine.RenderBuffer&,"                   \
      "OrvanEngine.RenderBuffer&)",                                                                            \
      void(void*, RenderBuffer*, RenderBuffer*))                                                               \
    X(Display_SetRenderingResolution,                                                                          \
      "OrvanEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)",               \
      void(void*, int32_t, int32_t))                                                                           \
    X(Display_Activate, "OrvanEngine.Display::ActivateDisplayImpl(System.IntPtr)", void(void*))              \
    X(Handheld_PlayFullScreenMovie,                                                                            \
      "OrvanEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie(System.String,OrvanEngine.Color&,System.Int32,"  \
      "System.Int32,System.Boolean)",                                                                          \
      void(System::String*, const Color*, int32_t, int32_t, bool))

namespace ApplicationInternalCalls {
ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace ApplicationInternalCalls

// The full names of the list above.
std::vector<std::string> ApplicationInternalCallNames();

}  // namespace OrvanEngine
