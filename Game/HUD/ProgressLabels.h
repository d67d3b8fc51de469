#pragma once
#include <string_view>

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// Small displays that fill themselves as they start.

// The current character's name in a sentence, written again each time a
// character is confirmed (one chosen while away from the menu is confirmed
// as the menu comes back).
class CharacterNameLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterNameLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view SentenceKey = "CharacterNameSentence";
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    // The current character's localized name, title-cased when asked.
    static sr::Ref<System::String> CurrentCharacterName(bool titleCase);

    void Refresh();

    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnCharacterConfirmed);
    void Start();
    void OnDestroy();
    void OnCharacterConfirmed(int32_t) { Refresh(); }
};

// The player's best score as the save data keeps it (the session state's,
// 0 before any run), its digits grouped; the home menu shows it beside the
// ring balance.
class BestScoreLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BestScoreLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    void Refresh();

    SR_METHOD(Update);
    void Update() { Refresh(); }
};

// The running event's progress: its icon, the count against what is needed
// and the bar's fraction (0 when either is 0).
class EventProgressBar : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EventProgressBar, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view Separator = " / ";
    SR_FIELD(sr::Ref<Panelkit::UITexture>, eventIcon);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, bar);

    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
