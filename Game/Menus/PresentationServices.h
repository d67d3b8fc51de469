#pragma once
// What the loading pages and the other presentation parts ask of the
// menus, the scores and the analytics, in the least form they need until
// those owners fill them: the age gate's showing flag, the store offer
// record, the page-view reports, and for the lighting the environment
// phases, the zones' light tables and the hero's pace record.
#include <cstdint>

#include "Game/Online/AgeGate/AgeGate.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"

namespace Game {

// A store offer: its id, the store items it sells and whether it runs.
class PromoOffer : public System::Object {
    SR_CLASS(PromoOffer, System::Object);
    SR_SERIALIZABLE();

public:
    using StringArray = sr::Array<sr::Ref<System::String>>;
    SR_FIELD(bool, active) = true;
    SR_FIELD(sr::Ref<System::String>, id);
    SR_FIELD(sr::Ref<StringArray>, itemIds);
};

// The environment's phases, sent with EnvironmentPhaseChanged.
SR_ENUM_CLASS(EnvironmentPhase, int32_t, "", Phase0 = 0, Phase1 = 1, Phase2 = 2, Phase3 = 3);

// A zone's lights: for each phase in turn, a colour and an intensity per
// light (phase-major), and the ambient colour, a second one for low-end
// devices.
class TrackZone : public System::Object {
    SR_CLASS(TrackZone, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<sr::Array<OrvanEngine::Color>>, lightColours);
    SR_FIELD(sr::Ref<sr::Array<float>>, lightIntensities);
    SR_FIELD(OrvanEngine::Color, lowEndAmbient);
    SR_FIELD(OrvanEngine::Color, ambient);
};

// The track database's zones, by zone number.
class TrackZoneTable : public System::Object {
    SR_CLASS(TrackZoneTable, System::Object);

public:
    using ZoneList = System::Collections::Generic::List<sr::Ref<TrackZone>>;
    // The zone of that number; null outside the list.
    static sr::Ref<TrackZone> Get(int32_t zone) {
        if (zones.get() == nullptr || zone < 0 || zone >= zones->get_Count()) return nullptr;
        return (*zones)[zone];
    }
    SR_STATIC_FIELD(sr::Ref<ZoneList>, zones);  // none: no zones
};

// What the hero sends with HeroPaceChanged as a zone begins: the zone he runs in.
class HeroPace : public System::Object {
    SR_CLASS(HeroPace, System::Object);

public:
    SR_FIELD(int32_t, zone) = 0;
};

}  // namespace Game
