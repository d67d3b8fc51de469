#pragma once
// The ranked list of the player's friends the social hub refreshes: each
// entry holds two references (what the filler keeps with it), a value and
// a rank. A refresh gives dense ranks by value (the highest 1, equal values
// one rank), sorts the entries by rank and sends FriendRankingUpdated.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class FriendRankingEntry : public System::Object {
    SR_CLASS(FriendRankingEntry, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, first);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, second);
    SR_NONSERIALIZED_FIELD(int32_t, value) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, rank) = 0;
};

class FriendRankingList : public System::Object {
    SR_CLASS(FriendRankingList, System::Object);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<FriendRankingEntry>>;

    // Made at the first call.
    static sr::Ref<FriendRankingList> get_Instance();
    void Refresh();
    // Entries with a negative value keep the rank they had.
    void AssignRanks();
    // Ranked entries first, by rank, in their order within a rank; entries
    // never ranked (0 or below) after them, in their order.
    void SortByRank();

    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, entries) = EntryList::New();
    SR_STATIC_FIELD(sr::Ref<FriendRankingList>, instance);
};

}  // namespace Game
