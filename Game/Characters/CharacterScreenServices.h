#pragma once
// What the character screen asks of the menus that the game does not hold
// yet, in the least form it needs: the character offer screen, the offer of
// character 9 and the content widget. Each keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The fixed character offer screen, found by name through the menu screen
// manager; nothing when the menus have none.
class CharacterOfferScreen : public System::Object {
    SR_CLASS(CharacterOfferScreen, System::Object);

public:
    static constexpr std::string_view ScreenName = "CharacterOfferScreen";
    static void Open();
    SR_STATIC_FIELD(int32_t, openings) = 0;
};

// Offers character 9 on its screen while it is locked.
class CharacterSelectionHelper : public System::Object {
    SR_CLASS(CharacterSelectionHelper, System::Object);

public:
    static constexpr std::string_view ScreenName = "Character9OfferScreen";
    static void OfferCharacter9();
};

// Shows a content record; a record already shown changes nothing.
class ContentWidget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ContentWidget, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerRecord>, record);
    void SetRecord(const sr::Ref<PlayerRecord>& value) {
        if (value.get() != record.get()) record = value;
    }
};

}  // namespace Game
