#pragma once
// What the first run and the start-up prompts ask of the cameras, the
// store's save comparison and the legal pages, each in the least form they
// need: the camera effect a timed sequence starts, the save values that
// differ between the device and its cloud copy, and the two legal pages.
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

// One saved value that differs between the device and the cloud copy: its
// key, both texts, how far each side is ahead (the conflict evaluator
// writes them), the key table row's display texts, the side ahead (0 the
// device, 1 the cloud, 2 neither) and the kind of progress (1 to 9).
class SaveValueDifference : public System::Object {
    SR_CLASS(SaveValueDifference, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(StringRef, key);
    SR_NONSERIALIZED_FIELD(StringRef, cloudText);
    SR_NONSERIALIZED_FIELD(StringRef, localText);
    SR_NONSERIALIZED_FIELD(int32_t, cloudMinusLocal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, localMinusCloud) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, iconName);
    SR_NONSERIALIZED_FIELD(StringRef, textKey);
    SR_NONSERIALIZED_FIELD(int32_t, side) = 2;
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
};

// The saved values that differ between the device and the cloud copy, by
// the key table's eighteen rows (a key may have two rows); a row whose key
// one side lacks gives none.
class SaveDataComparer : public System::Object {
    SR_CLASS(SaveDataComparer, System::Object);

public:
    using DifferenceList = System::Collections::Generic::List<sr::Ref<SaveValueDifference>>;
    static void BuildDifferences(sr::Ref<DifferenceList>& differences);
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
