#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// What the content manager keeps of a character that comes with downloaded
// content: whether its download is still needed, its two character flags
// and its list entries (entry 1 names the character). Nothing in the game
// offers such a character yet: no download is needed, no flag is set.
class BundleCharacterOffer : public System::Object {
    SR_CLASS(BundleCharacterOffer, System::Object);

public:
    SR_NONSERIALIZED_FIELD(bool, requiresDownload) = false;
    SR_NONSERIALIZED_FIELD(bool, characterFlagA) = false;
    SR_NONSERIALIZED_FIELD(bool, characterFlagB) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, listEntries);

    // 0 for an entry the list does not have.
    int32_t GetListEntry(int32_t index) const {
        return listEntries != nullptr && index >= 0 && index < listEntries->Length() ? (*listEntries)[index] : 0;
    }
};

// The answer of a finished download: whether a character is ready, and its
// value; reset once the menu has taken it.
class BundleCharacterReady : public System::Object {
    SR_CLASS(BundleCharacterReady, System::Object);

public:
    SR_NONSERIALIZED_FIELD(bool, ready) = false;
    SR_NONSERIALIZED_FIELD(int32_t, value) = 0;

    bool Check(int32_t& readyValue) const {
        if (ready) readyValue = value;
        return ready;
    }
    void Reset() {
        ready = false;
        value = 0;
    }
};

// The two records beside the content manager, the check that the content a
// run needs is on the device (nothing downloads yet: never while a download
// is needed), and the character defaults' ready flag, set once a
// downloaded character has been applied.
class BundleCharacterRecords : public System::Object {
    SR_CLASS(BundleCharacterRecords, System::Object);

public:
    static sr::Ref<BundleCharacterOffer> get_First() {
        if (first == nullptr) first = sr::New<BundleCharacterOffer>();
        return first;
    }
    static sr::Ref<BundleCharacterReady> get_Second() {
        if (second == nullptr) second = sr::New<BundleCharacterReady>();
        return second;
    }
    static bool IsDownloaded() { return !get_First()->requiresDownload; }
    SR_STATIC_FIELD(sr::Ref<BundleCharacterOffer>, first);    // made at first use
    SR_STATIC_FIELD(sr::Ref<BundleCharacterReady>, second);   // made at first use
    SR_STATIC_FIELD(bool, defaultsReady) = false;
};

}  // namespace Game
