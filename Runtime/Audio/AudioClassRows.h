#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the audio module, in its registration order.
inline constexpr ClassRow kAudioClassRows[] = {
    ORVAN_CLASS_ROW(AudioManager, GlobalGameManager, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioListener, AudioBehaviour, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioSource, AudioBehaviour, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioClip, NamedObject, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioBehaviour, Behaviour, kAbstract, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioReverbFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioHighPassFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioChorusFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioReverbZone, Behaviour, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioEchoFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioLowPassFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioDistortionFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioFilter, Behaviour, kAbstract, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(WebCamTexture, Texture, kConcrete, kClassListAudio, kCallbacksNone),
};

// Adds the rows alone. RegisterAudioModule registers it; so does a test
// binary that loads audio objects without the module's implementations.
inline void RegisterAudioClassRows(ModuleRegistry& registry) { registry.AddClassRows(kAudioClassRows); }
