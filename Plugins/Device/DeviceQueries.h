#pragma once

#include <cstdint>
#include <string>

// The device locale as the game's numbers, compared whole and
// case-sensitively: the language of the whole identifier, the country of
// its last two characters (of the whole identifier when shorter than three).
int32_t LocaleLanguageNumber(const std::string& localeIdentifier);
int32_t LocaleCountryNumber(const std::string& localeIdentifier);

// The system music player's state as the headless host keeps it.
class SystemMusicPlayer {
public:
    enum class State { Stopped, Playing, Paused, Interrupted };
    static SystemMusicPlayer& shared();
    State state = State::Stopped;
};
