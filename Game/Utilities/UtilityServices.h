#pragma once
// What the utilities ask of the native plug-ins and the age gate, in the
// least form they need: the device's vendor identifier, the system's URL
// opener, and whether the player's answer to the age gate lets the game
// report about him. The plug-ins' bindings and the age gate fill these.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The device's native entry points: the vendor identifier (a fixed text
// here) and the URL opener, which keeps every address it is handed and
// opens the web addresses.
class DeviceNatives : public System::Object {
    SR_CLASS(DeviceNatives, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using UrlList = System::Collections::Generic::List<StringRef>;

    static StringRef getVendorIdentifier();
    // Non-zero when the address was opened.
    static int32_t openUrlIfPossible(const StringRef& url);

    static constexpr std::string_view kFixedVendorIdentifier = "00000000-0000-4000-8000-000000000000";
    // What getVendorIdentifier answers; null: the fixed text.
    SR_STATIC_FIELD(StringRef, vendorIdentifier);
    SR_STATIC_FIELD(bool, vendorIdentifierKnown) = true;
    SR_STATIC_FIELD(sr::Ref<UrlList>, openedUrls);  // made at first use
};

// Whether the game may send what it knows of the player (his device id,
// his progress) to a server: once the age gate is answered and its
// restrictions are lifted.
class ReportConsent : public System::Object {
    SR_CLASS(ReportConsent, System::Object);

public:
    static bool Allowed();
};

}  // namespace Game
