#pragma once
#include <cstdint>

#include "Game/Settings/DeviceSettings.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Switches the engine to the first quality level whose mask holds the
// device (the last one when none does); empty levels change nothing.
class QualityLevelSelector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(QualityLevelSelector, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<DeviceMaskEntry>>;
    SR_FIELD(sr::Ref<EntryList>, levels);

    // -1 for no levels.
    int32_t Choose() const;
    void Apply();

    SR_STATIC_FIELD(bool, outsideLogged) = false;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() { Apply(); }
    void Start() { Apply(); }
};

}  // namespace Game
