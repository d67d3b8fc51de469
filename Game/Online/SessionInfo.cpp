#include "Game/Online/SessionInfo.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Utilities/UtilityServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/Text.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

namespace {

using StringRef = SessionInfo::StringRef;

constexpr int32_t kPhonePlatform = 8;
constexpr std::string_view kPhonePlatformName = "IPhonePlayer";
constexpr std::string_view kUnknownLanguageCode = "xx";

// The name of the engine's platform value.
StringRef PlatformName(int32_t platform) {
    return platform == kPhonePlatform ? sr::Str(kPhonePlatformName) : System::Int32::ToString(platform);
}

StringRef LanguageCode() {
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    const StringRef code = language != nullptr ? language->GetLanguageCode() : nullptr;
    return code.get() != nullptr && code->Length() > 0 ? code : sr::Str(kUnknownLanguageCode);
}

StringRef SessionReplaceAll(StringRef text, std::u16string_view from, char16_t to) {
    for (char16_t c : from) text = text->Replace(c, to);
    return text;
}

}  // namespace

void SessionInfo::Start() {
    if (!TryReadDeviceId()) StartCoroutine(RetryRoutine());
}

bool SessionInfo::TryReadDeviceId() {
    deviceId = DeviceNatives::getVendorIdentifier();
    if (deviceId.get() == nullptr) return false;
    EventBus::Send<Events::DeviceIdReady>();
    return true;
}

sr::Coro SessionInfo::RetryRoutine() {
    do {
        co_yield sr::New<OrvanEngine::WaitForSeconds>(kRetrySeconds);
    } while (!TryReadDeviceId());
}

StringRef SessionInfo::GetDeviceId() {
    return deviceId.get() != nullptr ? deviceId : sr::Str(Names::DeviceIdPlaceholder);
}

StringRef SessionInfo::GetSessionId() {
    const StringRef date = SessionReplaceAll(System::DateTime::get_Now().ToString(), u"/ :", u'-');
    const StringRef realTime =
        System::Single::ToString(OrvanEngine::Time::get_realtimeSinceStartup())->Replace(u'.', u'-');
    const StringRef platform = PlatformName(OrvanEngine::Application::get_platform());
    auto parts = sr::Array<sr::Ref<System::Object>>::New(5);
    (*parts)[0] = GetDeviceId();
    (*parts)[1] = date;
    (*parts)[2] = realTime;
    (*parts)[3] = platform->Substring(0, platform->Length() < 2 ? platform->Length() : 2);
    (*parts)[4] = LanguageCode();
    const StringRef text = System::String::Format(sr::Str(Names::SessionIdFormat), parts);
    return sr::ToUpperInvariant(text.get());
}

StringRef SessionInfo::GetInstallId() {
    const StringRef key = sr::Str(SaveKeys::InstallIdKey);
    if (OrvanEngine::PlayerPrefs::HasKey(key)) return OrvanEngine::PlayerPrefs::GetString(key);
    auto random = sr::New<System::Random>(int32_t(OrvanEngine::Time::get_realtimeSinceStartup() * 100000.0));
    auto bytes = sr::Array<uint8_t>::New(8);
    random->NextBytes(bytes.get());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t byte : *bytes) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0xF]);
    }
    const StringRef stamp = System::Int64::ToString(System::DateTime::get_Now().get_Ticks(), Names::InstallIdNumberFormat);
    return sr::ToLower((sr::Str(hex) + stamp).get());
}

}  // namespace Game
