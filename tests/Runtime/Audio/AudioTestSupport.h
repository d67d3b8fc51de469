#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Objects/GameObject.h"

namespace audiotest {

// Encoded sound files made with the codec library: a sine tone.
std::vector<uint8_t> ToneFile(double hz, double seconds, int rate, int channels, float amplitude, int sndfileFormat);
std::vector<uint8_t> ToneWav(double hz, double seconds, int channels = 1, int rate = 44100, float amplitude = 0.5f);

// The kit follows this clock (nanoseconds).
void AdvanceKitClock(double seconds);

// A test's audio manager in the manager table, started on no-sound; the kit
// call trace is on. The destructor takes it out again.
struct ManagerScope {
    ManagerScope(bool start = true);
    ~ManagerScope();
    AudioManager* manager = nullptr;
};

// The time manager slot: a frame of this many seconds.
void SetFrameSeconds(float seconds);

AudioClip* NewClip(const std::vector<uint8_t>& bytes, bool threeD, int stream, int type = 0, bool useHardware = false);
Orvan::GameObject* NewObject(const char* name);
AudioSource* AddSource(Orvan::GameObject* go, AudioClip* clip);
template <class T>
T* AddComponent(Orvan::GameObject* go) {
    Object* object = Object::CreateByClassID(T::kClassID);
    object->Reset();
    go->AddComponentInternal(static_cast<Orvan::Component*>(object));
    return static_cast<T*>(object);
}
void DestroyObject(Orvan::GameObject* go);

}  // namespace audiotest
