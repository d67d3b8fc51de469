#pragma once
// Two screens of a collecting goal, each in a progress state (a counting
// text) or a done state (a fixed text), chosen when opened and drawn a
// frame after they are enabled: the character event's items collected,
// and the records still to complete.
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A progress group and a done group with a label each; the screen shows
// one of them a frame after it opens.
class EventProgressScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EventProgressScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, progressGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, doneGroup);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, progressLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, doneLabel);

    virtual void Refresh() {}

protected:
    // The progress group or the done group, the other one off; false when
    // the screen is not shown.
    bool ShowGroups(bool isDone);

    SR_METHOD(OnEnable);
    void OnEnable() { StartCoroutine(ShowDelayed()); }
    sr::Coro ShowDelayed();
};

// Mode 0 counts; 1 is done with the extra object; any other value is done
// without it, the done label left as it was.
class CharacterEventScreen : public EventProgressScreen {
    SR_CLASS(CharacterEventScreen, EventProgressScreen);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, doneExtra);
    SR_STATIC_FIELD(int32_t, mode) = 0;

    static sr::Ref<AnimatedPanel> Open(int32_t shownMode);
    void Refresh() override;
};

// Mode 0 counts the records left; any other value is done.
class RemainingRecordsScreen : public EventProgressScreen {
    SR_CLASS(RemainingRecordsScreen, EventProgressScreen);

public:
    SR_STATIC_FIELD(int32_t, mode) = 0;

    static sr::Ref<AnimatedPanel> Open(int32_t shownMode);
    void Refresh() override;
};

}  // namespace Game
