#pragma once
#include <string>
#include <vector>

namespace host {
struct Notification;
}

// The tournament service's events become plugin messages to the game's two
// script objects, their data flattened into one text.
inline constexpr const char* kTournamentServiceObject = "TournamentService";
inline constexpr const char* kTournamentValuesObject = "TournamentCommonValues";

// Percent-encodes the UTF-8 text, escaping besides the characters that may
// never stand in a URL each of !*'();:@&=+$,/?%#[].
std::string TournamentUrlEncode(const std::string& text);
// The six event names the controller observes, in registration order.
const std::vector<const char*>& TournamentEventNames();
// Routes one event; any name but the five data events sends nothing. The
// challenge count also sets the icon badge.
void RouteTournamentNotification(const host::Notification& notification);
