#pragma once
#include <string_view>

// The track's fixed texts: save keys, configuration sections, events.
namespace Game::Names {

inline constexpr std::string_view ThemeStatesVersion = "1";
inline constexpr std::string_view ThemeEnabledSection = "ThemeEnabledSection";
inline constexpr std::string_view ThemeStoreItemSection = "ThemeStoreItemSection";
inline constexpr std::string_view FreeStoreItem = "FreeStoreItem";
// Tags of the objects that belong to a run.
inline constexpr std::string_view RunObjectTag = "RunObject";
inline constexpr std::string_view RunGroupTag = "RunGroup";

}  // namespace Game::Names
