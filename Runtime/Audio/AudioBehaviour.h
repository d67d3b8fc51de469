#pragma once
#include "Runtime/Core/Objects/Behaviour.h"

// The abstract base of the audio components the audio update drives
// (class 180): the listener and the source. No fields of its own.
class AudioBehaviour : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour)

public:
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioBehaviour() override;
};
