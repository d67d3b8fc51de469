#include "Game/Popups/BundleAddress.h"

#include <cctype>
#include <string>

#include "Game/Popups/MenuRows.h"
#include "ScriptAPI/Application.h"

namespace Game {

BundleAddress::StringRef BundleAddress::PlatformFolder() {
    switch (OrvanEngine::Application::get_platform()) {
        case 8: return sr::Str("ios");
        case 11: return sr::Str("android");
        case 21: return sr::Str("wp8");
        case 18:
        case 19:
        case 20: return sr::Str("metro");
        case 2: return sr::Str("windows");
        default: return sr::Str("");
    }
}

BundleAddress::StringRef BundleAddress::MakeOn(const StringRef& baseText, const StringRef& name, const StringRef& endText,
                                              const StringRef& pathText) {
    std::string built = sr::ToUtf8(pathText.get()) + "/" + sr::ToUtf8(name.get()) + "_" +
                        PlatformFolder()->ToUtf8() + sr::ToUtf8(endText.get());
    for (char& c : built) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string base = baseText.get() != nullptr ? baseText->ToUtf8() : std::string(DefaultContentBase);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return sr::Str(base + "/" + built);
}

}  // namespace Game
