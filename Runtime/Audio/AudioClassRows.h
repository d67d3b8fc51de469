#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the audio module, in its registration order.
inline constexpr ClassRow kAudioClassRows[] = {
    ORVAN_CLASS_ROW(AudioManager, GlobalGameManager, kConcrete, 140, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioListener, AudioBehaviour, kConcrete, 141, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(AudioSource, AudioBehaviour, kConcrete, 142, kCallbacksIC, .allowsMultiple = true,
                    .required = {kClassTransform}),
    ORVAN_CLASS_ROW(AudioClip, NamedObject, kConcrete, 143, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioBehaviour, Behaviour, kAbstract, 144, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioReverbFilter, AudioFilter, kConcrete, 145, kCallbacksNone, .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioHighPassFilter, AudioFilter, kConcrete, 146, kCallbacksNone,
                    .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioChorusFilter, AudioFilter, kConcrete, 147, kCallbacksNone, .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioReverbZone, Behaviour, kConcrete, 148, kCallbacksNone, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(AudioEchoFilter, AudioFilter, kConcrete, 149, kCallbacksNone, .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioLowPassFilter, AudioFilter, kConcrete, 150, kCallbacksNone,
                    .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioDistortionFilter, AudioFilter, kConcrete, 151, kCallbacksNone,
                    .required = {kClassAudioBehaviour}),
    ORVAN_CLASS_ROW(AudioFilter, Behaviour, kAbstract, 152, kCallbacksNone),
    ORVAN_CLASS_ROW(WebCamTexture, Texture, kConcrete, 153, kCallbacksNone),
};

// Adds the rows alone. RegisterAudioModule registers it; so does a test
// binary that loads audio objects without the module's implementations.
inline void RegisterAudioClassRows(ModuleRegistry& registry) { registry.AddClassRows(kAudioClassRows); }
