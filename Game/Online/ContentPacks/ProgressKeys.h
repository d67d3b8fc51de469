#pragma once
// Each pack's progress in the save data (its state, count and start time,
// under keys made of its Id and Key), and the active pack: the current
// pack of the manager, whose count lives in memory as Counter and grows by
// one for each pack token collected. Raises the pack's pop-ups, reports its
// claim and unfinished end, and sends PackStarted and ActivePackSet. All
// static; main thread only.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PlayerRecord;

// Saved by member name.
SR_ENUM_CLASS(PackProgressState, int32_t, "", NotStarted = 0, Started = 1, Claimed = 2, EndedUnfinished = 3);

// The pop-ups a pack raises.
SR_ENUM_CLASS(PackPopupKind, int32_t, "", None = 0, Started = 1, Info = 2, Completed = 3, EndedUnfinished = 4);

class ProgressKeys : public System::Object {
    SR_CLASS(ProgressKeys, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using PackRef = sr::Ref<PlayerRecord>;

    static StringRef ProgressKey(const PlayerRecord* pack);
    static StringRef StateKey(const PlayerRecord* pack);
    static StringRef StartTimeKey(const PlayerRecord* pack);

    // NotStarted when nothing is stored, and (with a log line) for a text
    // that is no state name.
    static PackProgressState GetPackState(const PlayerRecord* pack);
    static void SetPackState(const PlayerRecord* pack, PackProgressState state);
    static int32_t GetPackProgress(const PlayerRecord* pack);
    static void SetPackProgress(const PlayerRecord* pack, int32_t count);
    static double GetPackStartTime(const PlayerRecord* pack);
    static void SetPackStartTime(const PlayerRecord* pack, double seconds);

    static int32_t GetCounter() { return Counter; }
    static void SetCounter(int32_t value) { Counter = value; }
    // The active pack's target and what is left of it; 0 without one.
    static int32_t GetActiveCounter();
    static int32_t GetRemaining();
    static bool IsActivePackComplete();

    static void StartPack(const PackRef& pack);
    static void SetActivePack(const PackRef& pack);
    // One more token for the active pack; nothing without one.
    static void AddProgress();
    static void CheckActivePack();
    static void CompleteActivePack();
    static void ShowPackCompleted(const PackRef& pack);
    static void ShowPackInfo(const PackRef& pack);
    static void EndPackUnfinished(const PackRef& pack);
    static void MarkPackClaimed(const PackRef& pack);
    // Forgets the active pack; its saved count stays.
    static void ClearActivePack();
    static void ResetPack(const PackRef& pack);
    static void ResetActiveProgress();

    SR_STATIC_FIELD(PackRef, LastEndedPack);
    SR_STATIC_FIELD(PackRef, ActivePack);
    SR_STATIC_FIELD(bool, HasActivePack) = false;
    SR_STATIC_FIELD(int32_t, Counter) = 0;

private:
    static StringRef KeyOf(const PlayerRecord* pack, std::string_view suffix);
};

}  // namespace Game
