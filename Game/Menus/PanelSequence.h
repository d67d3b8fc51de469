#pragma once
// The HUD's panel sequence as far as the popups ask of it: a hold flag the
// run-end flow sets while its panels follow one another; popups stay hidden
// while it is set. The sequence itself is not built here.
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PanelSequence : public Singleton<PanelSequence> {
    SR_CLASS(PanelSequence, Singleton<PanelSequence>);

public:
    SR_NONSERIALIZED_FIELD(bool, HoldPopups) = false;
    bool get_HoldPopups() const { return HoldPopups; }
    void set_HoldPopups(bool value) { HoldPopups = value; }
};

}  // namespace Game
