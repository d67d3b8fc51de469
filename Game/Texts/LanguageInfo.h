#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The game's languages, one bit each; sets of them are the bits' OR. A
// member's bit position indexes the per-language tables.
SR_ENUM_CLASS(Language, int32_t, "", English = 1, EnglishUS = 2, French = 4, Italian = 8, German = 16, Spanish = 32,
              Portuguese = 64, PortugueseBrazil = 128, Russian = 256, Korean = 512, ChineseSimplified = 1024,
              Japanese = 2048, ChineseTraditional = 4096);

// The device locales the game tells apart, one bit each.
SR_ENUM_CLASS(LocaleFlag, int32_t, "", Other = 1, EnUS = 2, PtBR = 4, JaJP = 8, KoKR = 16, ZhCN = 32);

// The device's country by its region code; Unknown for any other.
SR_ENUM_CLASS(Country, int32_t, "",
              Unknown = 0, AF = 1, AL = 2, AE = 3, AR = 4, AM = 5, AU = 6, AT = 7, AZ = 8, BE = 9, BD = 10, BG = 11,
              BH = 12, BA = 13, BY = 14, BZ = 15, BO = 16, BR = 17, BN = 18, CA = 19, CH = 20, CL = 21, CN = 22, CO = 23,
              CR = 24, CZ = 25, DE = 26, DK = 27, DO = 28, DZ = 29, EC = 30, EG = 31, ES = 32, EE = 33, ET = 34, FI = 35,
              FR = 36, FO = 37, GB = 38, GE = 39, GR = 40, GL = 41, GT = 42, HK = 43, HN = 44, HR = 45, HU = 46, ID = 47,
              IN = 48, IE = 49, IR = 50, IQ = 51, IS = 52, IL = 53, IT = 54, JM = 55, JO = 56, JP = 57, KZ = 58, KE = 59,
              KG = 60, KH = 61, KR = 62, KW = 63, LA = 64, LB = 65, LY = 66, LI = 67, LK = 68, LT = 69, LU = 70, LV = 71,
              MO = 72, MA = 73, MC = 74, MV = 75, MX = 76, MK = 77, MT = 78, ME = 79, MN = 80, MY = 81, NG = 82, NI = 83,
              NL = 84, NO = 85, NP = 86, NZ = 87, OM = 88, PK = 89, PA = 90, PE = 91, PH = 92, PL = 93, PR = 94, PT = 95,
              PY = 96, QA = 97, RO = 98, RU = 99, RW = 100, SA = 101, CS = 102, SN = 103, SG = 104, SV = 105, RS = 106, SK = 107,
              SI = 108, SE = 109, SY = 110, TJ = 111, TH = 112, TM = 113, TT = 114, TN = 115, TR = 116, TW = 117, UA = 118, UY = 119,
              US = 120, UZ = 121, VE = 122, VN = 123, YE = 124, ZA = 125, ZW = 126);

// The device's locale as the native plug-in reports it from the device's
// region format (the player's --locale, "en_US" by default), and the system
// language (the engine's value; -1 asks the engine).
class DeviceLocale : public System::Object {
    SR_CLASS(DeviceLocale, System::Object);

public:
    // 1 "en_US", 2 "pt_BR", 3 "ja_JP", 4 "ko_KR", 5 "zh_CN" or "zh_TW", 0 any other.
    static int32_t GetLocaleLanguage();
    // The 1-based place of the identifier's last two letters among the
    // region codes (the Country values), 0 when they are none of them.
    static int32_t GetLocaleCountry();
    static int32_t GetSystemLanguage();
    SR_STATIC_FIELD(int32_t, systemLanguage) = -1;
};

// Decides the game's language when it wakes, from the device's language and
// locale and the languages and locales this build carries; a language the
// player picks (SetLanguage) holds until the application quits.
class LanguageInfo : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LanguageInfo, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(Language, language) = Language::English;
    SR_FIELD(int32_t, supportedLanguages) = 0;  // of Language
    SR_FIELD(int32_t, supportedLocales) = 0;    // of LocaleFlag
    SR_FIELD(Language, defaultLanguage) = Language::EnglishUS;
    SR_FIELD(LocaleFlag, defaultLocale) = LocaleFlag::Other;
    SR_FIELD(bool, languageForced) = false;
    SR_FIELD(Language, forcedLanguage) = Language::EnglishUS;
    SR_FIELD(LocaleFlag, locale) = LocaleFlag::Other;
    // The authored region code of each language, by its bit position; 0
    // for a language without one (2 shifts the game clock by 8 hours).
    SR_FIELD(sr::Ref<sr::Array<int32_t>>, regionCodes);

    // Forces a language; the loaded string table reloads for it.
    void SetLanguage(Language value);
    Language get_LanguageBit() const { return language; }
    void set_LanguageBit(Language value) { language = value; }
    LocaleFlag get_Locale() const { return locale; }
    void set_Locale(LocaleFlag value) { locale = value; }
    int32_t get_RegionCode() const;
    sr::Ref<System::String> GetLanguageCode() const;
    sr::Ref<System::String> GetWritingSystemCode() const;
    // The current language's code with its variants merged ("en", "pt", "zh").
    static sr::Ref<System::String> GetShortLanguageCode();
    static Country GetCountry();
    static sr::Ref<System::String> GetCountryName();
    static Country ParseCountryCode(const sr::Ref<System::String>& text);
    Language ResolveLanguage(Language value) const;
    LocaleFlag ResolveLocale(LocaleFlag value) const;
    Language DetectLanguage() const;

    // The language tag of each language, by bit position.
    static sr::Ref<sr::Array<sr::Ref<System::String>>> get_LanguageTags();
    // The culture the configuration's numbers are written in: the tag of EnglishUS.
    static std::string_view NumberCultureName();
    static int32_t BitPosition(Language value);
    static bool IsMember(Language value);

protected:
    SR_METHOD(Awake);
    void Awake();
};

}  // namespace Game
