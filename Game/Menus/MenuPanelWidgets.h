#pragma once
// Small widgets of the menu screens: a paged selector's item, objects
// hidden at start, a relay by the pop-up flag, the mission progress widget,
// the run summary card and an object gated by a cooldown.

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "ScriptAPI/Texture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One page of a paged selector: the text it shows.
class PagedSelectorItem : public System::Object {
    SR_CLASS(PagedSelectorItem, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, value);
};

// Switches its target and the target's children off as it starts.
class HideOnStart : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HideOnStart, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Target);

private:
    SR_METHOD(Start);
    void Start();
};

// Lets the UI's messages to its object find a receiver.
class NoOpHandlers : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NoOpHandlers, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnClick);
    SR_METHOD(OnPress);
    SR_METHOD(OnHover);
    SR_METHOD(OnSelect);
    void OnClick() {}
    void OnPress(bool) {}
    void OnHover(bool) {}
    void OnSelect(bool) {}
};

// Passes "Trigger" on to one of two objects, by whether a pop-up shows.
class FlagMessageRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FlagMessageRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetWhenClear);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetWhenSet);

    SR_METHOD(Trigger);
    SR_METHOD(OnClick);
    void Trigger();
    void OnClick() { Trigger(); }
};

// The open mission furthest along, but those the revive offer lists: its
// icon, its share done and its description, each time it is enabled.
class MissionProgressWidget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MissionProgressWidget, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UISprite>, Icon);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, DescriptionLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, ProgressBar);

    void Refresh();

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    void Start() { Refresh(); }
    void OnEnable() { Refresh(); }
};

// The current run summary on a card, a frame after it is enabled: the name,
// the score grouped, the value and the picture (or the card's own).
class RunSummaryCard : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunSummaryCard, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, ScoreLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, ValueLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, NameLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, Picture);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, DefaultPicture);

    SR_METHOD(Refresh);
    void Refresh();
    void Fill();

private:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
    sr::Coro FillNextFrame();
};

// Keeps its target off while the cool-down gate holds it back.
class CooldownGatedObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CooldownGatedObject, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Target);

    SR_METHOD(OnCooldownGateChanged);
    SR_METHOD(Refresh);
    void OnCooldownGateChanged() { Refresh(); }
    void Refresh();

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    void Start();
    void OnEnable() { Refresh(); }
    void OnDestroy();
};

}  // namespace Game
