// The language chosen at start from the device's language and locale and
// the build's languages and locales; the forced language; the country.
#include <string>

#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/Host/Device.h"
#include "tests/Game/GameTestSupport.h"

namespace languagetest {
namespace {

using Game::Language;
using Game::LanguageInfo;
using Game::LocaleFlag;

constexpr int32_t kAllLocales = 63;
constexpr int32_t kEnglishes = int32_t(Language::English) | int32_t(Language::EnglishUS);

class LanguageTest : public gametest::GameTest {
protected:
    sr::Ref<LanguageInfo> Start(int32_t systemLanguage, const char* locale, int32_t languages, int32_t locales) {
        Game::DeviceLocale::systemLanguage = systemLanguage;
        host::Device::current().setLocaleIdentifier(locale);
        const auto object = Make("Localization");
        object->SetActive(false);
        const auto info = Add<LanguageInfo>(object);
        info->supportedLanguages = languages;
        info->supportedLocales = locales;
        object->SetActive(true);
        return info;
    }
};

TEST_F(LanguageTest, TheDeviceLanguageAndLocaleChooseTheStartLanguage) {
    struct Case {
        int32_t system;  // the engine's system language
        const char* locale;
        int32_t languages, locales;
        Language language;
        LocaleFlag flag;
    };
    const Case cases[] = {
        {22, "ja_JP", kEnglishes | int32_t(Language::Japanese), kAllLocales, Language::English, LocaleFlag::JaJP},
        {23, "ko_KR", kEnglishes, kAllLocales, Language::English, LocaleFlag::KoKR},
        {10, "en_GB", kEnglishes, kAllLocales, Language::English, LocaleFlag::Other},
        {10, "en_US", kEnglishes, kAllLocales, Language::EnglishUS, LocaleFlag::EnUS},
        {10, "en_GB", int32_t(Language::EnglishUS), kAllLocales, Language::EnglishUS, LocaleFlag::Other},
        {9, "nl_NL", kEnglishes, kAllLocales, Language::English, LocaleFlag::Other},     // Dutch
        {40, "en_US", kEnglishes, 0, Language::English, LocaleFlag::Other},              // no locales told apart
        {28, "pt_BR", int32_t(Language::Portuguese), kAllLocales, Language::Portuguese, LocaleFlag::PtBR},
        {14, "fr_FR", kEnglishes, kAllLocales, Language::EnglishUS, LocaleFlag::Other},  // no French: the default
        {6, "zh_TW", int32_t(Language::ChineseSimplified), kAllLocales, Language::ChineseSimplified, LocaleFlag::ZhCN},
    };
    for (const Case& c : cases) {
        const auto info = Start(c.system, c.locale, c.languages, c.locales);
        EXPECT_EQ(info->language, c.language) << c.system << " " << c.locale;
        EXPECT_EQ(info->locale, c.flag) << c.system << " " << c.locale;
        EXPECT_EQ(Game::Localization::get_Language().get(), info.get());
    }
}

TEST_F(LanguageTest, AForcedLanguageFallsBackWhenTheBuildLacksIt) {
    const auto info = Start(10, "en_US", kEnglishes | int32_t(Language::German), kAllLocales);
    info->SetLanguage(Language::Korean);
    EXPECT_EQ(info->language, Language::EnglishUS);
    info->SetLanguage(Language::German);
    EXPECT_EQ(info->language, Language::German);
    EXPECT_EQ(info->GetLanguageCode()->ToUtf8(), "de");
    EXPECT_EQ(info->GetWritingSystemCode()->ToUtf8(), "latn");
    EXPECT_EQ(LanguageInfo::GetShortLanguageCode()->ToUtf8(), "ger");
    info->language = Language::ChineseTraditional;
    EXPECT_EQ(info->GetWritingSystemCode()->ToUtf8(), info->GetLanguageCode()->ToUtf8());
    EXPECT_EQ(info->ResolveLanguage(static_cast<Language>(3)), static_cast<Language>(3));  // no member: as it is
    EXPECT_EQ(info->ResolveLocale(LocaleFlag::PtBR), LocaleFlag::PtBR);
    info->supportedLocales = 1;
    EXPECT_EQ(info->ResolveLocale(LocaleFlag::PtBR), LocaleFlag::Other);
    EXPECT_EQ(std::string(LanguageInfo::NumberCultureName()), "en-US");
}

TEST_F(LanguageTest, TheCountryComesFromTheLocalesLastTwoLetters) {
    struct Case {
        const char* locale;
        const char* name;
    };
    for (const Case& c : {Case{"en_GB", "GB"}, Case{"en_US", "US"}, Case{"de_ZW", "ZW"}, Case{"en_gb", "Unknown"},
                          Case{"xx", "Unknown"}, Case{"AF", "AF"}}) {
        host::Device::current().setLocaleIdentifier(c.locale);
        EXPECT_EQ(LanguageInfo::GetCountryName()->ToUtf8(), c.name) << c.locale;
    }
    EXPECT_EQ(LanguageInfo::ParseCountryCode(sr::Str("gb")), Game::Country::GB);
    EXPECT_EQ(LanguageInfo::ParseCountryCode(sr::Str("Unknown")), Game::Country::Unknown);
}

}  // namespace
}  // namespace languagetest
