#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// A sound source (its members come with the audio script API).
class AudioSource : public Behaviour {
    SR_CLASS_IN("OrvanEngine", AudioSource, Behaviour);
};

}  // namespace OrvanEngine
