#pragma once
// The data builder's hook and checks over the game's string tables and
// configuration texts.
#include <span>
#include <string>
#include <string_view>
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
// a stand-in text on the shipped screen. So is such a key in a field of
// TextKeyFields(), on a component or on a record it holds (a store item of
// its list, a tip ...), at the line of the component.
void CheckLabelKeys(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
// A content field holding a key of the string tables: the class holding
// it (a record's or a component's, by name) and the field (a text, or an
// array of texts).
struct TextKeyField {
    std::string_view className, field;
};
// Every such field the label keys check reads. A listed class whose field
// is gone or holds no text stops the check (InvalidOperationException).
std::span<const TextKeyField> TextKeyFields();
// A text that reads as configuration (it has a section) is refused when
// its written form reads back otherwise: a section or an entry lost or
// changed on the way, at the line that holds it.
void CheckConfigurationText(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults);

}  // namespace Game
