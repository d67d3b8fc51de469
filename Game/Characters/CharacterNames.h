#pragma once
// The fixed texts of the character screen: the offer's source label, the
// ribbon of items that remove the adverts and the messages to the menus'
// navigation.
#include <string_view>

namespace Game::CharacterNames {

inline constexpr std::string_view CharacterOfferSource = "CharacterScreen";
inline constexpr std::string_view RemovesAdsRibbonKey = "RIBBON_NO_ADS";
inline constexpr std::string_view ScreenRequestMessage = "ScreenRequestMessage";
inline constexpr std::string_view CharacterScreenMessage = "ShowCharacterScreen";

}  // namespace Game::CharacterNames
