#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/WWW.h"

namespace Game {

// A remote text: the download of one entry of the game's URL table, started
// when the request is made. A routine yields get_Coroutine() to wait for its
// end, then reads get_Error() (null or empty on success) and get_Text().
//
// The URL is taken as the table has it; the cache-busting and device
// parameters, and the local copy kept when keepCopy is set, come with the
// full request. The table starts with the game settings' three texts
// (entries 3, 6 and 7) read from the streaming assets by file://.
class WebRequest : public System::Object {
    SR_CLASS(WebRequest, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    WebRequest() = default;
    WebRequest(int32_t id, bool keepCopy) : id(id), keepCopy(keepCopy) {}
    // Makes the request of the table's entry and starts its download.
    static sr::Ref<WebRequest> Start(int32_t id, bool keepCopy);

    // What a routine yields to wait for the end: the download, or null (one
    // frame) when none could start.
    sr::Ref<System::Object> get_Coroutine() const;
    bool get_IsDone();
    StringRef get_Error();
    // Whether it ended with an error text (an empty one is none).
    bool get_Failed();
    StringRef get_Text();
    StringRef get_Url() const { return url; }

    // The URL table; an entry is null until set.
    static void SetUrl(int32_t id, const StringRef& address);
    static StringRef GetUrl(int32_t id);
    // Entries 4, 6 and 8: the entry's server token in its URL becomes the
    // value (the token is gone after that). Other entries stay as they are;
    // one outside the table raises IndexOutOfRangeException.
    static void SetUrlParameter(int32_t id, const StringRef& value);

    static constexpr int32_t kSettingsEndpointEntry = 3;
    static constexpr int32_t kSettingsOverrideEntryA = 6;
    static constexpr int32_t kSettingsOverrideEntryB = 7;

    SR_NONSERIALIZED_FIELD(int32_t, id) = -1;
    SR_NONSERIALIZED_FIELD(bool, keepCopy) = false;
    SR_NONSERIALIZED_FIELD(StringRef, url);
    SR_NONSERIALIZED_FIELD(StringRef, error);  // a failure before any download
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::WWW>, download);

    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, urlTable);  // made at first use

private:
    static sr::Array<StringRef>& Table();
};

}  // namespace Game
