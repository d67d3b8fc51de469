#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Object;
class String;
class Type;
}  // namespace System

namespace OrvanEngine {

struct Color;
struct Quaternion;
struct Vector3;
class Animation;
class AudioSource;
class Behaviour;
class Camera;
class Collider;
class Component;
class GUIText;
class GUITexture;
class Light;
class Object;
class ParticleAnimator;
class ParticleEmitter;
class ParticleSystem;
class Renderer;
class Rigidbody;
class ScriptableObject;
class TextAsset;
enum class HideFlags : int32_t;
enum class SendMessageOptions : int32_t;

// The calls of behaviours, particle systems, text assets and gizmos, the
// component calls beyond the core list, and the object calls of finding,
// placing, keeping and flagging. Same conventions as InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(X)                                                               \
    X(Behaviour_GetEnabled, "OrvanEngine.Behaviour::get_enabled()", bool(Behaviour*))                           \
    X(Behaviour_SetEnabled, "OrvanEngine.Behaviour::set_enabled(System.Boolean)", void(Behaviour*, bool))       \
    X(Behaviour_GetIsActiveAndEnabled, "OrvanEngine.Behaviour::get_isActiveAndEnabled()", bool(Behaviour*))     \
    X(ParticleSystem_GetStartDelay, "OrvanEngine.ParticleSystem::get_startDelay()", float(ParticleSystem*))     \
    X(ParticleSystem_GetIsPlaying, "OrvanEngine.ParticleSystem::get_isPlaying()", bool(ParticleSystem*))        \
    X(ParticleSystem_GetDuration, "OrvanEngine.ParticleSystem::get_duration()", float(ParticleSystem*))         \
    X(ParticleSystem_SetStartSpeed, "OrvanEngine.ParticleSystem::set_startSpeed(System.Single)",                \
      void(ParticleSystem*, float))                                                                             \
    X(ParticleSystem_GetStartLifetime, "OrvanEngine.ParticleSystem::get_startLifetime()",                       \
      float(ParticleSystem*))                                                                                   \
    X(ParticleSystem_InternalPlay, "OrvanEngine.ParticleSystem::Internal_Play(OrvanEngine.ParticleSystem)",     \
      void(ParticleSystem*))                                                                                    \
    X(ParticleSystem_InternalStop, "OrvanEngine.ParticleSystem::Internal_Stop(OrvanEngine.ParticleSystem)",     \
      void(ParticleSystem*))                                                                                    \
    X(ParticleSystem_InternalClear, "OrvanEngine.ParticleSystem::Internal_Clear(OrvanEngine.ParticleSystem)",   \
      void(ParticleSystem*))                                                                                    \
    X(ParticleSystem_InternalIsAlive,                                                                           \
      "OrvanEngine.ParticleSystem::Internal_IsAlive(OrvanEngine.ParticleSystem)", bool(ParticleSystem*))        \
    X(ParticleEmitter_SetEmit, "OrvanEngine.ParticleEmitter::set_emit(System.Boolean)",                        \
      void(ParticleEmitter*, bool))                                                                             \
    X(ParticleEmitter_GetParticleCount, "OrvanEngine.ParticleEmitter::get_particleCount()",                     \
      int32_t(ParticleEmitter*))                                                                                \
    X(ParticleAnimator_SetAutodestruct, "OrvanEngine.ParticleAnimator::set_autodestruct(System.Boolean)",       \
      void(ParticleAnimator*, bool))                                                                            \
    X(TextAsset_GetText, "OrvanEngine.TextAsset::get_text()", System::String*(TextAsset*))                      \
    X(TextAsset_GetBytes, "OrvanEngine.TextAsset::get_bytes()", System::Array*(TextAsset*))                     \
    X(Gizmos_DrawLine, "OrvanEngine.Gizmos::INTERNAL_CALL_DrawLine(OrvanEngine.Vector3&,OrvanEngine.Vector3&)", \
      void(const Vector3*, const Vector3*))                                                                     \
    X(Gizmos_DrawIcon,                                                                                          \
      "OrvanEngine.Gizmos::INTERNAL_CALL_DrawIcon(OrvanEngine.Vector3&,System.String,System.Boolean)",          \
      void(const Vector3*, System::String*, bool))                                                              \
    X(Gizmos_SetColor, "OrvanEngine.Gizmos::INTERNAL_set_color(OrvanEngine.Color&)", void(const Color*))        \
    X(Object_InstantiateSingle,                                                                                 \
      "OrvanEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvanEngine.Object,OrvanEngine.Vector3&,"   \
      "OrvanEngine.Quaternion&)",                                                                               \
      Object*(Object*, const Vector3*, const Quaternion*))                                                      \
    X(Object_FindObjectsOfType, "OrvanEngine.Object::FindObjectsOfType(System.Type)",                           \
      System::Array*(System::Type*))                                                                            \
    X(Object_DontDestroyOnLoad, "OrvanEngine.Object::DontDestroyOnLoad(OrvanEngine.Object)", void(Object*))     \
    X(Object_SetHideFlags, "OrvanEngine.Object::set_hideFlags(OrvanEngine.HideFlags)", void(Object*, HideFlags)) \
    X(Component_Rigidbody, "OrvanEngine.Component::get_rigidbody()", Rigidbody*(Component*))                    \
    X(Component_Camera, "OrvanEngine.Component::get_camera()", Camera*(Component*))                             \
    X(Component_Light, "OrvanEngine.Component::get_light()", Light*(Component*))                                \
    X(Component_Animation, "OrvanEngine.Component::get_animation()", Animation*(Component*))                    \
    X(Component_Renderer, "OrvanEngine.Component::get_renderer()", Renderer*(Component*))                       \
    X(Component_Audio, "OrvanEngine.Component::get_audio()", AudioSource*(Component*))                          \
    X(Component_GuiText, "OrvanEngine.Component::get_guiText()", GUIText*(Component*))                          \
    X(Component_GuiTexture, "OrvanEngine.Component::get_guiTexture()", GUITexture*(Component*))                 \
    X(Component_Collider, "OrvanEngine.Component::get_collider()", Collider*(Component*))                       \
    X(Component_ParticleSystem, "OrvanEngine.Component::get_particleSystem()", ParticleSystem*(Component*))     \
    X(Component_GetComponent, "OrvanEngine.Component::GetComponent(System.Type)",                               \
      Component*(Component*, System::Type*))                                                                    \
    X(Component_GetComponents, "OrvanEngine.Component::GetComponents(System.Type)",                             \
      System::Array*(Component*, System::Type*))                                                                \
    X(Component_GetComponentsWithCorrectReturnType,                                                             \
      "OrvanEngine.Component::GetComponentsWithCorrectReturnType(System.Type)",                                 \
      System::Array*(Component*, System::Type*))                                                                \
    X(Component_GetComponentsForListInternal,                                                                   \
      "OrvanEngine.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"             \
      "System.Boolean,System.Object)",                                                                          \
      void(Component*, System::Type*, System::Type*, bool, bool, System::Object*))                              \
    X(Component_GetTag, "OrvanEngine.Component::get_tag()", System::String*(Component*))                        \
    X(Component_SendMessage,                                                                                    \
      "OrvanEngine.Component::SendMessage(System.String,System.Object,OrvanEngine.SendMessageOptions)",         \
      void(Component*, System::String*, System::Object*, SendMessageOptions))                                   \
    X(Component_BroadcastMessage,                                                                               \
      "OrvanEngine.Component::BroadcastMessage(System.String,System.Object,OrvanEngine.SendMessageOptions)",    \
      void(Component*, System::String*, System::Object*, SendMessageOptions))                                   \
    X(ScriptableObject_CreateInstanceFromType, "OrvanEngine.ScriptableObject::CreateInstanceFromType(System.Type)", \
      Object*(System::Type*))                                                                                   \
    X(ScriptableObject_CreateScriptableObject,                                                                  \
      "OrvanEngine.ScriptableObject::Internal_CreateScriptableObject(OrvanEngine.ScriptableObject)",            \
      void(ScriptableObject*))

namespace BehaviourInternalCalls {
ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace BehaviourInternalCalls

// The full names of the list above.
std::vector<std::string> BehaviourInternalCallNames();

}  // namespace OrvanEngine
