#include "Game/Characters/CharacterScreenContentChecks.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Game/Characters/CharacterScreen.h"
#include "Game/Online/Tournaments/RotatingTextLabel.h"

namespace Game {

namespace {

template <typename Array>
int32_t LengthOf(const sr::Ref<Array>& group) {
    return group != nullptr ? group->Length() : 0;
}

std::string ScreenFault(const CharacterScreen& screen) {
    const std::pair<const char*, int32_t> groups[] = {
        {"baseObjects", LengthOf(screen.baseObjects)},         {"ownedObjects", LengthOf(screen.ownedObjects)},
        {"readyObjects", LengthOf(screen.readyObjects)},       {"priceObjects", LengthOf(screen.priceObjects)},
        {"suspendedObjects", LengthOf(screen.suspendedObjects)}, {"hiddenObjects", LengthOf(screen.hiddenObjects)},
    };
    for (const auto& [name, length] : groups)
        if (length < CharacterScreen::kPanelCount)
            return std::string("its ") + name + " holds " + std::to_string(length) + " entries; it needs one for each of " +
                   std::to_string(CharacterScreen::kPanelCount) + " panels";
    return "";
}

}  // namespace

void CheckCharacterScreens(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        if (const auto* screen = dynamic_cast<const CharacterScreen*>(built.object.get())) {
            if (std::string fault = ScreenFault(*screen); !fault.empty())
                faults.push_back(DataBuildFault{built.file, built.name, built.line, "the CharacterScreen: " + fault});
        } else if (const auto* label = dynamic_cast<const RotatingTextLabel*>(built.object.get())) {
            if (!(label->interval > 0.f)) {
                char value[32];
                std::snprintf(value, sizeof value, "%g", label->interval);
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                std::string("the RotatingTextLabel: its interval ") + value +
                                                    " must be above 0"});
            }
        }
    }
}

void AddCharacterScreenContentChecks() { GetDataBuildHooks().AddCheck("character screen", CheckCharacterScreens); }

}  // namespace Game
