#pragma once
#include <string>
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the store's catalogue.
namespace Game {

// Registers "store catalogue", "reward tables" and "content pack items"
// with GetDataBuildHooks().
void AddStoreContentChecks();

// Refuses, at the Store's line: an item whose level arrays differ in
// length, or whose contents and their exclusive marks do; two enabled items
// with one id; a content id that no enabled item has.
void CheckStoreCatalogue(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

// Refuses a reward table (the daily rewards, the login calendar, the map's
// stage rewards, the prize choice's candidates) that grants character 11's
// item or lists the character among its bonuses: no load restores it.
void CheckRewardTables(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

// Refuses, at its line, a content pack's descriptor (a raw text with a
// "section = Pack") whose Items or Rewards name a catalogue item that no
// enabled item of the last catalogue checked is: the pack's item mapping
// would lead the store's lookups to nothing. Without a checked catalogue
// it checks nothing.
void CheckPackItems(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults);

}  // namespace Game
