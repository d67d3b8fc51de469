#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

class AudioClip;
class AudioSource;

// The audio calls: a clip's length, the listener's master volume and the
// source's members. Same conventions as the core list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_AUDIO_INTERNAL_CALLS(X)                                                                 \
    X(AudioClip_GetLength, "OrvanEngine.AudioClip::get_length()", float(AudioClip*))                            \
    X(AudioListener_GetVolume, "OrvanEngine.AudioListener::get_volume()", float())                              \
    X(AudioListener_SetVolume, "OrvanEngine.AudioListener::set_volume(System.Single)", void(float))             \
    X(AudioSource_GetVolume, "OrvanEngine.AudioSource::get_volume()", float(AudioSource*))                      \
    X(AudioSource_SetVolume, "OrvanEngine.AudioSource::set_volume(System.Single)", void(AudioSource*, float))   \
    X(AudioSource_GetPitch, "OrvanEngine.AudioSource::get_pitch()", float(AudioSource*))                        \
    X(AudioSource_SetPitch, "OrvanEngine.AudioSource::set_pitch(System.Single)", void(AudioSource*, float))     \
    X(AudioSource_GetClip, "OrvanEngine.AudioSource::get_clip()", AudioClip*(AudioSource*))                     \
    X(AudioSource_SetClip, "OrvanEngine.AudioSource::set_clip(OrvanEngine.AudioClip)",                          \
      void(AudioSource*, AudioClip*))                                                                           \
    X(AudioSource_Play, "OrvanEngine.AudioSource::Play(System.UInt64)", void(AudioSource*, uint64_t))           \
    X(AudioSource_Stop, "OrvanEngine.AudioSource::Stop()", void(AudioSource*))                                  \
    X(AudioSource_Pause, "OrvanEngine.AudioSource::INTERNAL_CALL_Pause(OrvanEngine.AudioSource)",               \
      void(AudioSource*))                                                                                       \
    X(AudioSource_GetIsPlaying, "OrvanEngine.AudioSource::get_isPlaying()", bool(AudioSource*))                 \
    X(AudioSource_PlayOneShot, "OrvanEngine.AudioSource::PlayOneShot(OrvanEngine.AudioClip,System.Single)",     \
      void(AudioSource*, AudioClip*, float))                                                                    \
    X(AudioSource_GetLoop, "OrvanEngine.AudioSource::get_loop()", bool(AudioSource*))                           \
    X(AudioSource_SetLoop, "OrvanEngine.AudioSource::set_loop(System.Boolean)", void(AudioSource*, bool))       \
    X(AudioSource_SetPlayOnAwake, "OrvanEngine.AudioSource::set_playOnAwake(System.Boolean)",                   \
      void(AudioSource*, bool))

namespace AudioInternalCalls {
ORVAN_SCRIPT_API_AUDIO_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace AudioInternalCalls

// The full names of the list above.
std::vector<std::string> AudioScriptInternalCallNames();

}  // namespace OrvanEngine
