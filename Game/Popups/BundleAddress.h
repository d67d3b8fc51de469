#pragma once
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Download addresses of asset bundles: "<base>/<path>/<name>_<platform><end>",
// lower-cased but for the base, which is kept as configured (a file base
// keeps its folder's letter case); back slashes become slashes.
class BundleAddress : public System::Object {
    SR_CLASS(BundleAddress, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static StringRef Make(const StringRef& name, const StringRef& endText, const StringRef& pathText) {
        return MakeOn(contentBase, name, endText, pathText);
    }
    // The same under another base (null: DefaultContentBase).
    static StringRef MakeOn(const StringRef& base, const StringRef& name, const StringRef& endText,
                            const StringRef& pathText);
    static StringRef PlatformFolder();
    // A downloaded bundle's address, "base/version/name_platform suffix",
    // lower-cased and with forward slashes; empty (with a log) unless the
    // base is https on a host allowedHosts lists (headless lists none).
    static StringRef BuildAddress(const StringRef& name, const StringRef& suffix);
    static StringRef BuildAddress(const StringRef& name, const StringRef& suffix, const StringRef& version);
    static bool IsAllowedBase(const StringRef& base);
    SR_STATIC_FIELD(StringRef, contentBase);  // null: DefaultContentBase
    SR_STATIC_FIELD(sr::Ref<System::Collections::Generic::List<StringRef>>, allowedHosts);
    static constexpr std::string_view DefaultContentBase = "https://content.example.com/bundles";
};

}  // namespace Game
