#pragma once
// The data builder's hook and checks over the game's string tables and
// configuration texts.
#include <string>
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

// Registers "string tables", "label keys" and "configuration texts" with GetDataBuildHooks().
void AddTextContentChecks();
// A string table is refused at its line when its texts are fewer than its
// keys, when two of its keys normalise to one hash, when a text begins with
// the missing-text marker, or when a key's text holds another number of
// placeholders ("{0}") than the same key's text in the table of that name
// and layer in another language.
void CheckStringTables(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
// A LocalizedLabel's key that a language's base table of the game's texts
// lacks is refused at the line of its object: the label would otherwise keep
// a stand-in text on the shipped screen.
void CheckLabelKeys(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
// A text that reads as configuration (it has a section) is refused when
// its written form reads back otherwise: a section or an entry lost or
// changed on the way, at the line that holds it.
void CheckConfigurationText(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults);

}  // namespace Game
