#pragma once
// What the first run and the start-up prompts ask of the cameras and the
// legal pages, each in the least form they need: the camera effect a timed
// sequence starts and the two legal pages.
// Each class keeps the name and the calls its owner will give it; the
// owner fills the body.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The one camera effect: started for a duration, it runs while enabled.
class CameraEffect : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraEffect, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<CameraEffect>, instance);
    SR_NONSERIALIZED_FIELD(float, duration) = 0;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    // Enables the effect for the duration; nothing without the instance.
    static void StartEffect(float value);

protected:
    SR_METHOD(Awake);
    void Awake() { instance = sr::Ref<CameraEffect>(this); }
};

// The two legal pages, opened in the platform's browser: the privacy page
// (the second address where the language asks for it) and the terms.
class LegalLinks : public System::Object {
    SR_CLASS(LegalLinks, System::Object);

public:
    static void OpenPrivacyPage();
    static void OpenTermsPage();
};

}  // namespace Game
