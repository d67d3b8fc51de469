#pragma once
// The character carousel with its widgets set before it wakes: a portrait,
// a name and a lock for each of the centre, previous and next slots.
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"

namespace gametest {

// `make` makes a named object in the test's scene; the portraits start on
// `portraitSprite` when one is given.
template <class MakeObject>
sr::Ref<Game::CharacterSelection> MakeCarousel(MakeObject make, const char* portraitSprite = nullptr) {
    const auto host = make("Carousel");
    host->SetActive(false);
    const auto selection = host->template AddComponent<Game::CharacterSelection>();
    for (const char* slot : {"Centre", "Previous", "Next"}) {
        const auto portrait = make((std::string(slot) + "Portrait").c_str())->template AddComponent<Panelkit::UISprite>();
        if (portraitSprite != nullptr) portrait->spriteName = sr::Str(portraitSprite);
        const auto name = make((std::string(slot) + "Name").c_str())->template AddComponent<Panelkit::UILabel>();
        const auto lock = make((std::string(slot) + "Lock").c_str())->template AddComponent<Panelkit::UISprite>();
        if (slot[0] == 'C') selection->centrePortrait = portrait, selection->centreName = name, selection->centreLock = lock;
        if (slot[0] == 'P') selection->previousPortrait = portrait, selection->previousName = name, selection->previousLock = lock;
        if (slot[0] == 'N') selection->nextPortrait = portrait, selection->nextName = name, selection->nextLock = lock;
    }
    host->SetActive(true);
    return selection;
}

}  // namespace gametest
