#include "Game/Online/Downloads/BundleVersions.h"
#include "Game/Online/Downloads/CachedBundleVersions.h"

#include <cctype>
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Names.h"
#include "Game/Popups/BundleAddress.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/File.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace N = BundleVersionNames;

namespace {

std::string VersionsLower(const sr::Ref<System::String>& text) { return sr::ToLowerInvariant(text.get())->ToUtf8(); }

}  // namespace

bool BundleAddress::IsAllowedBase(const StringRef& base) {
    if (base == nullptr || allowedHosts == nullptr) return false;
    const std::string text = VersionsLower(base);
    constexpr std::string_view scheme = "https://";
    if (text.rfind(scheme, 0) != 0) return false;
    const std::string host = text.substr(scheme.size(), text.find_first_of("/:?#", scheme.size()) - scheme.size());
    for (int32_t i = 0; i < allowedHosts->get_Count(); ++i)
        if ((*allowedHosts)[i] != nullptr && VersionsLower((*allowedHosts)[i]) == host) return !host.empty();
    return false;
}

BundleAddress::StringRef BundleAddress::BuildAddress(const StringRef& name, const StringRef& suffix) {
    return BuildAddress(name, suffix, CachedBundleVersions::get_ApplicationVersion());
}

BundleAddress::StringRef BundleAddress::BuildAddress(const StringRef& name, const StringRef& suffix,
                                                                     const StringRef& version) {
    const StringRef configured = contentBase != nullptr ? contentBase : sr::Str(DefaultContentBase);
    if (!IsAllowedBase(configured)) {
        OrvanEngine::Debug::LogWarning(sr::Str("BundleAddress: the content base is not https on a listed host: ") +
                                       configured);
        return sr::Str("");
    }
    std::string base = configured->ToUtf8();
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string address = base + "/" + sr::ToUtf8(version.get()) + "/" + sr::ToUtf8(name.get()) + "_" +
                          BundleAddress::PlatformFolder()->ToUtf8() + sr::ToUtf8(suffix.get());
    for (char& c : address) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sr::Str(address);
}

}  // namespace Game
