#pragma once
#include <cstdint>
#include <string>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The statistics screen's labels, and its objects announced once to the
// scene's introduction until MarkStale.
class StatsPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StatsPanel, OrvanEngine::ScriptBehaviour);

public:
    using Label = sr::Ref<Panelkit::UILabel>;
    SR_FIELD(Label, StatLabel01);
    SR_FIELD(Label, StatLabel02);
    SR_FIELD(Label, StatLabel03);
    SR_FIELD(Label, StatLabel04);
    SR_FIELD(Label, StatLabel05);
    SR_FIELD(Label, StatLabel06);
    SR_FIELD(Label, StatLabel07);
    SR_FIELD(Label, StatLabel08);
    SR_FIELD(Label, StatLabel09);
    SR_FIELD(Label, StatLabel10);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectC);
    SR_NONSERIALIZED_FIELD(bool, Announced) = false;

    // A duration in tenths of a second: "Dd Hh" from a day, "Hh Mm" from an
    // hour, "Mm" from a minute, else "Ss".
    static std::string FormatPlayTime(int64_t tenths);

    SR_METHOD(Refresh);
    SR_METHOD(MarkStale);
    SR_METHOD(AnnouncePanel);
    SR_METHOD(AnnounceA);
    SR_METHOD(AnnounceB);
    SR_METHOD(AnnounceC);
    void Refresh();
    void MarkStale() { Announced = false; }
    void AnnouncePanel() { Announce(get_gameObject()); }
    void AnnounceA() { Announce(AnnouncedObjectA); }
    void AnnounceB() { Announce(AnnouncedObjectB); }
    void AnnounceC() { Announce(AnnouncedObjectC); }

private:
    void Announce(const sr::Ref<OrvanEngine::GameObject>& object);
};

}  // namespace Game
