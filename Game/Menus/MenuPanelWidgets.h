#pragma once
// Small widgets of the menu screens: a paged selector with its two arrows,
// objects hidden at start or while certain panels are on top, a relay by
// the pop-up flag and a label of owned store items.
#include <cstdint>
#include <string_view>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Panels/PanelServices.h"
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

// Shows one of its items at a time; the arrows step through them and show
// only where there is a page to go to.
class PagedSelector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PagedSelector, OrvanEngine::ScriptBehaviour);

public:
    using ItemList = System::Collections::Generic::List<sr::Ref<PagedSelectorItem>>;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, Display);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, NextButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PreviousButton);
    SR_FIELD(bool, Enabled) = false;
    SR_FIELD(sr::Ref<ItemList>, Items);
    SR_FIELD(int32_t, Index) = 0;

    // An absent or empty list is ignored.
    void SetItems(const sr::Ref<ItemList>& list);
    SR_METHOD(Rewind);
    SR_METHOD(Next);
    SR_METHOD(Previous);
    void Rewind();
    void Next() { Step(1); }
    void Previous() { Step(-1); }
    int32_t get_Count() const { return Items.get() != nullptr ? Items->Count() : 0; }
    int32_t get_FirstIndex() const { return 0; }
    int32_t get_LastIndex() const { return get_Count() - 1; }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    void OnNextClicked(sr::Ref<OrvanEngine::GameObject>) { Next(); }
    void OnPreviousClicked(sr::Ref<OrvanEngine::GameObject>) { Previous(); }
    void Step(int32_t by);
    void Apply();
    void UpdateArrows();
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

// Hides its targets while one of PanelKeys is the panel on top, and its own
// toggle while its source is busy.
class PanelVisibilityFilter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelVisibilityFilter, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<sr::Array<StringRef>>, PanelKeys);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetB);
    SR_FIELD(sr::Ref<AnimatedPanel>, Source);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnimatedToggle>, Toggle);
    SR_NONSERIALIZED_FIELD(bool, Hidden) = false;

    SR_METHOD(OnPanelShown);
    void OnPanelShown(sr::Ref<System::Object> key);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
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

// "OWNED" when either of its two store items (the advert-free purchase and
// the starter bundle) is owned, else "GET".
class OwnedItemLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OwnedItemLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view OwnedItemA = "no_ads";
    static constexpr std::string_view OwnedItemB = "starter_bundle";
    static constexpr std::string_view OwnedText = "OWNED";
    static constexpr std::string_view NotOwnedText = "GET";

    SR_FIELD(sr::Ref<Panelkit::UILabel>, Label);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemA);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemB);

    SR_METHOD(OnRunStarted);
    void OnRunStarted() { Refresh(); }
    void Refresh();
    static bool IsOwned(const sr::Ref<System::String>& id);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Awake();
    void OnEnable();
    void OnDisable();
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

// A play button that picks where its press goes: a tournament run, a ready
// stage's match, the pop-up on top, the halted run or the menu; "Trigger"
// goes to the chosen object, which Repeat triggers again.
class PlayButtonRouter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayButtonRouter, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PrimaryTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PausedTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, MenuTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PopupTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TournamentTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, MatchTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, LastTarget);

    SR_METHOD(Press);
    SR_METHOD(OnClick);
    SR_METHOD(Repeat);
    void Press();
    void OnClick() { Press(); }
    void Repeat();
    sr::Ref<OrvanEngine::GameObject> Choose() const;

private:
    sr::Ref<OrvanEngine::GameObject> TournamentChoice() const;
    static bool EntryPending();
};

}  // namespace Game
