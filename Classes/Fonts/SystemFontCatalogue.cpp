#include "Classes/Fonts/SystemFontCatalogue.h"

#include "Classes/Orvan/SystemVersionFlags.h"

namespace {

// Tables as bits, oldest first.
enum : unsigned {
    T5 = 1u << kFontTable5,
    T6 = 1u << kFontTable6,
    T7 = 1u << kFontTable7,
    T80 = 1u << kFontTable8_0,
    T81 = 1u << kFontTable8_1,
    T82 = 1u << kFontTable8_2,
    T9 = 1u << kFontTable9,
};

struct KeyGroup {
    unsigned tables;
    const char* const* keys;
};

#define KEYS(name, ...) const char* const name[] = {__VA_ARGS__, nullptr};

KEYS(kAll, "AcademyEngraved", "AppleGothic", "Arial", "ArialBold", "ArialBoldItalic", "ArialHB", "ArialItalic",
     "ArialRoundedMTBold", "Chalkduster", "Copperplate", "CourierNew", "CourierNewBold", "CourierNewBoldItalic",
     "CourierNewItalic", "DB_LCD_Temp-Black", "DevanagariSangamMN", "EuphemiaCAS", "Fallback", "GeezaPro", "Georgia",
     "GeorgiaBold", "GeorgiaBoldItalic", "GeorgiaItalic", "GujaratiSangamMN", "GurmukhiMN", "Kailasa",
     "KannadaSangamMN", "LastResort", "LockClock", "MalayalamSangamMN", "OriyaSangamMN", "Papyrus", "PhoneKeyCaps",
     "PhoneKeyCapsTwo", "PhonepadTwo", "SinhalaSangamMN", "TamilSangamMN", "Thonburi", "TimesNewRoman",
     "TimesNewRomanBold", "TimesNewRomanBoldItalic", "TimesNewRomanItalic", "TrebuchetMS", "TrebuchetMSBold",
     "TrebuchetMSBoldItalic", "TrebuchetMSItalic", "Verdana", "VerdanaBold", "VerdanaBoldItalic", "VerdanaItalic",
     "Zapfino")
KEYS(k5to82, "BanglaSangamMN", "HKGPW3UI", "HiraginoMinchoProNW3", "HiraginoMinchoProNW6", "STHeiti-Light",
     "STHeiti-Medium", "TeluguSangamMN")
KEYS(k6to9, "Symbol")
KEYS(k6to81and9, "AppleColorEmoji@2x")
KEYS(k7to9, "AlNile", "DINAlternate-bold", "DINCondensed-bold", "Damascus", "Farah", "IowanOldStyle", "Keycaps",
     "KeycapsPad", "Mishafi", "PhoneKeyCapsThree", "Savoye", "SukhumvitSetUI", "SuperClarendon")
KEYS(k5to80, "GeezaProBold")
KEYS(k6to81, "_H_AmericanTypewriter", "_H_Avenir", "_H_AvenirNext", "_H_AvenirNextCondensed", "_H_Baskerville",
     "_H_Bodoni-Ornaments", "_H_Bodoni72", "_H_Bodoni72-Book-SmallCaps", "_H_Bodoni72-OldStyle",
     "_H_BradleyHand-Bold", "_H_ChalkboardSE", "_H_Cochin", "_H_Courier", "_H_Didot", "_H_Futura", "_H_GillSans",
     "_H_Helvetica", "_H_HelveticaNeue", "_H_HelveticaNeueExtras", "_H_HoeflerText", "_H_Marion",
     "_H_MarkerFeltThin", "_H_MarkerFeltWide", "_H_Noteworthy", "_H_Optima", "_H_Palatino", "_H_PartyLET",
     "_H_SnellRoundhand", "_H_ZapfDingbats")
KEYS(k7to82, "AppleSDGothicNeo-Light", "AppleSDGothicNeo-Regular", "AppleSDGothicNeo-SemiBold",
     "AppleSDGothicNeo-Thin", "HiraginoKakuGothicW1", "HiraginoKakuGothicW2", "HiraginoKakuGothicW3",
     "HiraginoKakuGothicW6", "STHeiti-Thin", "STHeiti-UltraLight")
KEYS(k80to9, "KhmerSangamMN", "Kohinoor", "LaoSangamMN")
KEYS(k5to7, "AppleSDGothicNeoBold", "AppleSDGothicNeoMedium")
KEYS(k7to81, "_H_HelveticaNeueInterface", "_H_HelveticaNeueLights", "_H_Menlo")
KEYS(k80to82, "AppleSDGothicNeo-Bold", "AppleSDGothicNeo-Medium")
KEYS(k5to6, "ArialHBBold", "HiraginoKakuGothicProNW3", "HiraginoKakuGothicProNW6", "ThonburiBold")
KEYS(k7to80, "GeezaProLight")
KEYS(k80to81, "AppleSDGothicNeo-UltraLight")
KEYS(k82to9, "AmericanTypewriter", "Avenir", "AvenirNext", "AvenirNextCondensed", "Baskerville", "Bodoni-Ornaments",
     "Bodoni72", "Bodoni72-Book-SmallCaps", "Bodoni72-OldStyle", "BradleyHand-Bold", "ChalkboardSE", "Cochin",
     "Courier", "Didot", "Futura", "GillSans", "Helvetica", "HelveticaNeue", "HelveticaNeueExtras",
     "HelveticaNeueInterface", "HelveticaNeueLights", "HoeflerText", "Marion", "MarkerFeltThin", "MarkerFeltWide",
     "Menlo", "Noteworthy", "Optima", "Palatino", "PartyLET", "SnellRoundhand", "ZapfDingbats")
KEYS(k5, "AppleColorEmoji", "STFangsongCore", "STKaitiCore", "STSongCore", "_UH_AmericanTypewriter",
     "_UH_Baskerville", "_UH_Bodoni-Ornaments", "_UH_Bodoni72", "_UH_Bodoni72-Book-SmallCaps",
     "_UH_Bodoni72-OldStyle", "_UH_BradleyHand-Bold", "_UH_ChalkboardSE", "_UH_Cochin", "_UH_Courier", "_UH_Didot",
     "_UH_Futura", "_UH_GillSans", "_UH_Helvetica", "_UH_HelveticaNeue", "_UH_HelveticaNeueExtras",
     "_UH_HoeflerText", "_UH_Marion", "_UH_MarkerFeltThin", "_UH_MarkerFeltWide", "_UH_Noteworthy", "_UH_Optima",
     "_UH_Palatino", "_UH_PartyLET", "_UH_SnellRoundhand", "_UH_ZapfDingbats")
KEYS(k82, "AppleColorEmoji_1x", "AppleColorEmoji_2x", "SanFranciscoDisplay-Black", "SanFranciscoDisplay-Bold",
     "SanFranciscoDisplay-Heavy", "SanFranciscoDisplay-Light", "SanFranciscoDisplay-Medium",
     "SanFranciscoDisplay-Regular", "SanFranciscoDisplay-Semibold", "SanFranciscoDisplay-Thin",
     "SanFranciscoDisplay-Ultralight", "SanFranciscoRounded-Black", "SanFranciscoRounded-Bold",
     "SanFranciscoRounded-Heavy", "SanFranciscoRounded-Light", "SanFranciscoRounded-Medium",
     "SanFranciscoRounded-Regular", "SanFranciscoRounded-Semibold", "SanFranciscoRounded-Thin",
     "SanFranciscoRounded-Ultralight", "SanFranciscoText-Bold", "SanFranciscoText-BoldG1",
     "SanFranciscoText-BoldG2", "SanFranciscoText-BoldG3", "SanFranciscoText-BoldItalic",
     "SanFranciscoText-BoldItalicG1", "SanFranciscoText-BoldItalicG2", "SanFranciscoText-BoldItalicG3",
     "SanFranciscoText-Heavy", "SanFranciscoText-HeavyItalic", "SanFranciscoText-Light",
     "SanFranciscoText-LightItalic", "SanFranciscoText-Medium", "SanFranciscoText-MediumItalic",
     "SanFranciscoText-Regular", "SanFranciscoText-RegularG1", "SanFranciscoText-RegularG2",
     "SanFranciscoText-RegularG3", "SanFranciscoText-RegularItalic", "SanFranciscoText-RegularItalicG1",
     "SanFranciscoText-RegularItalicG2", "SanFranciscoText-RegularItalicG3", "SanFranciscoText-Semibold",
     "SanFranciscoText-SemiboldItalic", "SanFranciscoText-Thin", "SanFranciscoText-ThinItalic")
KEYS(k9, "AppleSDGothicNeo", "Athelas", "Charter", "HeitiFallback-Light", "HeitiFallback-Medium",
     "HiraginoKakuGothic", "HiraginoMincho", "KohinoorBangla", "KohinoorTelugu", "NotoSansAvestan-Regular",
     "NotoSansBamum-Regular", "NotoSansBatak-Regular", "NotoSansBrahmi-Regular", "NotoSansBuhid-Regular",
     "NotoSansCarian-Regular", "NotoSansCoptic-Regular", "NotoSansCuneiform-Regular", "NotoSansCypriot-Regular",
     "NotoSansEgyptianHieroglyphs-Regular", "NotoSansGlagolitic-Regular", "NotoSansGothic-Regular",
     "NotoSansHanunoo-Regular", "NotoSansImperialAramaic-Regular", "NotoSansInscriptionalPahlavi-Regular",
     "NotoSansInscriptionalParthian-Regular", "NotoSansKayahLi-Regular", "NotoSansKharoshthi-Regular",
     "NotoSansLimbu-Regular", "NotoSansLinearB-Regular", "NotoSansLisu-Regular", "NotoSansLycian-Regular",
     "NotoSansLydian-Regular", "NotoSansMandaic-Regular", "NotoSansMongolian-Regular", "NotoSansNKo-Regular",
     "NotoSansNewTaiLue-Regular", "NotoSansOgham-Regular", "NotoSansOlChiki-Regular", "NotoSansOldItalic-Regular",
     "NotoSansOldPersian-Regular", "NotoSansOldSouthArabian-Regular", "NotoSansOldTurkic-Regular",
     "NotoSansOsmanya-Regular", "NotoSansPhagsPa-Regular", "NotoSansPhoenician-Regular", "NotoSansRejang-Regular",
     "NotoSansRunic-Regular", "NotoSansSamaritan-Regular", "NotoSansSaurashtra-Regular", "NotoSansShavian-Regular",
     "NotoSansSylotiNagri-Regular", "NotoSansSyriacEastern-Regular", "NotoSansTagalog-Regular",
     "NotoSansTagbanwa-Regular", "NotoSansTaiLe-Regular", "NotoSansTaiViet-Regular", "NotoSansTifinagh-Regular",
     "NotoSansUgaritic-Regular", "NotoSansVai-Regular", "NotoSansYi-Regular", "PingFang", "SFCompactDisplay-Black",
     "SFCompactDisplay-Bold", "SFCompactDisplay-Heavy", "SFCompactDisplay-Light", "SFCompactDisplay-Medium",
     "SFCompactDisplay-Regular", "SFCompactDisplay-Semibold", "SFCompactDisplay-Thin",
     "SFCompactDisplay-Ultralight", "SFCompactRounded-Black", "SFCompactRounded-Bold", "SFCompactRounded-Heavy",
     "SFCompactRounded-Light", "SFCompactRounded-Medium", "SFCompactRounded-Regular", "SFCompactRounded-Semibold",
     "SFCompactRounded-Thin", "SFCompactRounded-Ultralight", "SFCompactText-Bold", "SFCompactText-BoldG1",
     "SFCompactText-BoldG2", "SFCompactText-BoldG3", "SFCompactText-BoldItalic", "SFCompactText-BoldItalicG1",
     "SFCompactText-BoldItalicG2", "SFCompactText-BoldItalicG3", "SFCompactText-Heavy",
     "SFCompactText-HeavyItalic", "SFCompactText-Light", "SFCompactText-LightItalic", "SFCompactText-Medium",
     "SFCompactText-MediumItalic", "SFCompactText-Regular", "SFCompactText-RegularG1", "SFCompactText-RegularG2",
     "SFCompactText-RegularG3", "SFCompactText-RegularItalic", "SFCompactText-RegularItalicG1",
     "SFCompactText-RegularItalicG2", "SFCompactText-RegularItalicG3", "SFCompactText-Semibold",
     "SFCompactText-SemiboldItalic", "SFUIDisplay-Black", "SFUIDisplay-Bold", "SFUIDisplay-Heavy",
     "SFUIDisplay-Light", "SFUIDisplay-Medium", "SFUIDisplay-Regular", "SFUIDisplay-Semibold", "SFUIDisplay-Thin",
     "SFUIDisplay-Ultralight", "SFUIText-Bold", "SFUIText-BoldG1", "SFUIText-BoldG2", "SFUIText-BoldG3",
     "SFUIText-BoldItalic", "SFUIText-BoldItalicG1", "SFUIText-BoldItalicG2", "SFUIText-BoldItalicG3",
     "SFUIText-Heavy", "SFUIText-HeavyItalic", "SFUIText-Light", "SFUIText-LightItalic", "SFUIText-Medium",
     "SFUIText-MediumItalic", "SFUIText-Regular", "SFUIText-RegularG1", "SFUIText-RegularG2", "SFUIText-RegularG3",
     "SFUIText-RegularItalic", "SFUIText-RegularItalicG1", "SFUIText-RegularItalicG2", "SFUIText-RegularItalicG3",
     "SFUIText-Semibold", "SFUIText-SemiboldItalic", "Seravek")

#undef KEYS

const KeyGroup kKeyGroups[] = {
    {T5 | T6 | T7 | T80 | T81 | T82 | T9, kAll}, {T5 | T6 | T7 | T80 | T81 | T82, k5to82},
    {T6 | T7 | T80 | T81 | T82 | T9, k6to9},     {T6 | T7 | T80 | T81 | T9, k6to81and9},
    {T7 | T80 | T81 | T82 | T9, k7to9},          {T5 | T6 | T7 | T80, k5to80},
    {T6 | T7 | T80 | T81, k6to81},               {T7 | T80 | T81 | T82, k7to82},
    {T80 | T81 | T82 | T9, k80to9},              {T5 | T6 | T7, k5to7},
    {T7 | T80 | T81, k7to81},                    {T80 | T81 | T82, k80to82},
    {T5 | T6, k5to6},                            {T7 | T80, k7to80},
    {T80 | T81, k80to81},                        {T82 | T9, k82to9},
    {T5, k5},                                    {T82, k82},
    {T9, k9},
};

// The faces the catalogue states; every other listed file is recorded
// without faces and read from disk.
struct FaceRow {
    unsigned tables;
    const char* key;
    int index;
    const char* family;
    const char* style;
    unsigned styleFlags, faceFlags;
};

constexpr unsigned kAllTables = T5 | T6 | T7 | T80 | T81 | T82 | T9;

const FaceRow kFaceRows[] = {
    {kAllTables, "AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    // Italic by its flags although its style is named "Regular".
    {kAllTables, "Zapfino", 0, "Zapfino", "Regular", 1, 2073},
    {T7 | T80 | T81 | T82 | T9, "AlNile", 0, "Al Nile", "Regular", 0, 2073},
    {T7 | T80 | T81 | T82 | T9, "AlNile", 1, "Al Nile", "Bold", 2, 2073},
    {T81 | T82 | T9, "AlNile", 2, ".Al Nile PUA", "Regular", 0, 2073},
    {T81 | T82 | T9, "AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073},
    {T5, "_UH_SnellRoundhand", 0, "Snell Roundhand", "Bold", 0, 2137},
    {T5, "_UH_SnellRoundhand", 1, "Snell Roundhand", "Black", 0, 2137},
    {T5, "_UH_SnellRoundhand", 2, "Snell Roundhand", "Regular", 0, 2137},
    {T6 | T7 | T80, "_H_SnellRoundhand", 0, "Snell Roundhand", "Bold", 0, 2137},
    {T6 | T7 | T80, "_H_SnellRoundhand", 1, "Snell Roundhand", "Black", 0, 2137},
    {T6 | T7 | T80, "_H_SnellRoundhand", 2, "Snell Roundhand", "Regular", 0, 2137},
    {T81, "_H_SnellRoundhand", 0, "Snell Roundhand", "Regular", 0, 2137},
    {T81, "_H_SnellRoundhand", 1, "Snell Roundhand", "Bold", 0, 2137},
    {T81, "_H_SnellRoundhand", 2, "Snell Roundhand", "Black", 0, 2137},
    {T82 | T9, "SnellRoundhand", 0, "Snell Roundhand", "Regular", 0, 2137},
    {T82 | T9, "SnellRoundhand", 1, "Snell Roundhand", "Bold", 0, 2137},
    {T82 | T9, "SnellRoundhand", 2, "Snell Roundhand", "Black", 0, 2137},
    {T9, "Courier", 0, "Courier", "Regular", 0, 2077},
    {T9, "Courier", 1, "Courier", "Bold", 2, 2073},
    {T9, "Courier", 2, "Courier", "Oblique", 1, 2077},
    {T9, "Courier", 3, "Courier", "Bold Oblique", 3, 2077},
    {T9, "HelveticaNeue", 0, "Helvetica Neue", "Regular", 0, 2137},
    {T9, "HelveticaNeue", 1, "Helvetica Neue", "Italic", 1, 2137},
    {T9, "HelveticaNeue", 2, "Helvetica Neue", "Bold", 2, 2137},
    {T9, "HelveticaNeue", 3, "Helvetica Neue", "Bold Italic", 3, 2137},
    {T9, "HelveticaNeue", 4, ".Helvetica NeueUI", "Regular", 0, 2137},
    {T9, "HelveticaNeue", 5, ".Helvetica NeueUI", "Bold", 2, 2137},
    {T9, "HelveticaNeue", 6, ".Helvetica NeueUI", "Italic", 1, 2137},
    {T9, "HelveticaNeue", 7, ".Helvetica NeueUI", "Bold Italic", 3, 2137},
    {T9, "HelveticaNeue", 8, ".Helvetica Neue ATV", "Regular", 0, 2137},
    {T9, "HelveticaNeue", 9, "Helvetica Neue", "Medium", 0, 2137},
    {T9, "HelveticaNeue", 10, "Helvetica Neue", "Medium Italic", 0, 2137},
    {T9, "HelveticaNeue", 11, ".Helvetica Neue Interface", "Bold", 2, 2137},
    {T9, "HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137},
    {T9, "AppleSDGothicNeo", 0, "Apple SD Gothic Neo", "Regular", 0, 57},
    {T9, "AppleSDGothicNeo", 1, ".Apple SD Gothic NeoW", "Regular", 0, 57},
    {T9, "AppleSDGothicNeo", 2, "Apple SD Gothic Neo", "Medium", 0, 57},
    {T9, "AppleSDGothicNeo", 3, ".Apple SD Gothic NeoW", "Medium", 0, 57},
    {T9, "AppleSDGothicNeo", 4, "Apple SD Gothic Neo", "SemiBold", 0, 57},
    {T9, "AppleSDGothicNeo", 5, ".Apple SD Gothic NeoW", "SemiBold", 0, 57},
    {T9, "AppleSDGothicNeo", 6, "Apple SD Gothic Neo", "Bold", 0, 57},
    {T9, "AppleSDGothicNeo", 7, ".Apple SD Gothic NeoW", "Bold", 0, 57},
    {T9, "AppleSDGothicNeo", 8, "Apple SD Gothic Neo", "Light", 0, 57},
    {T9, "AppleSDGothicNeo", 9, ".Apple SD Gothic NeoW", "Light", 0, 57},
    {T9, "AppleSDGothicNeo", 10, "Apple SD Gothic Neo", "Thin", 0, 57},
    {T9, "AppleSDGothicNeo", 11, ".Apple SD Gothic NeoW", "Thin", 0, 57},
    {T9, "AppleSDGothicNeo", 12, "Apple SD Gothic Neo", "UltraLight", 0, 57},
    {T9, "AppleSDGothicNeo", 13, ".Apple SD Gothic NeoW", "UltraLight", 0, 57},
    {T80, "STHeiti-UltraLight", 0, ".HeitiUI TC", "Ultra Light", 0, 2107},
    {T80, "STHeiti-UltraLight", 1, ".HeitiUI SC", "Ultra Light", 0, 2107},
    {T80, "STHeiti-UltraLight", 2, ".HeitiUI GB18030PUA", "Ultra Light", 0, 2107},
    {T80, "STHeiti-UltraLight", 3, ".HeitiUI K", "Ultra Light", 0, 2107},
    {T80, "STHeiti-UltraLight", 4, ".HeitiUI J", "Ultra Light", 0, 2107},
};

}  // namespace

SystemFontTable ChooseSystemFontTable(const SystemVersionFlags& f) {
    if (!f.atLeast6_0) return kFontTable5;
    if (!f.atLeast7_0) return kFontTable6;
    if (!f.atLeast8_0) return kFontTable7;
    if (!f.atLeast8_1) return kFontTable8_0;
    if (!f.atLeast8_2) return kFontTable8_1;
    if (f.atLeast9_0) return kFontTable9;
    return kFontTable8_2;
}

void AddSystemFontFace(SystemFontFaceTable& catalogue, const char* fileKey, int faceIndex, const char* family,
                       const char* style, unsigned styleFlags, unsigned faceFlags) {
    SystemFontFace& face = catalogue[fileKey][faceIndex];
    face.familyName = family ? family : "";
    face.styleName = style ? style : "";
    face.styleFlags = int(styleFlags);
    face.faceFlags = long(faceFlags);
}

void FillSystemFontCatalogue(SystemFontFaceTable& catalogue, SystemFontTable table) {
    if (!catalogue.empty()) return;
    const unsigned bit = 1u << table;
    for (const KeyGroup& group : kKeyGroups) {
        if (!(group.tables & bit)) continue;
        for (const char* const* key = group.keys; *key; ++key) catalogue.try_emplace(*key);
    }
    for (const FaceRow& row : kFaceRows)
        if (row.tables & bit)
            AddSystemFontFace(catalogue, row.key, row.index, row.family, row.style, row.styleFlags, row.faceFlags);
}

void FillSystemFontCatalogue(SystemFontFaceTable& catalogue) {
    FillSystemFontCatalogue(catalogue, ChooseSystemFontTable(GetSystemVersionFlags()));
}

SystemFontLookup FindSystemFontFace(const SystemFontFaceTable& catalogue, const std::string& fileKey,
                                    int faceIndex) {
    SystemFontLookup result;
    auto file = catalogue.find(fileKey);
    if (file == catalogue.end() || file->second.empty()) return result;
    result.catalogued = true;
    result.faceCount = file->second.rbegin()->first + 1;
    if (auto face = file->second.find(faceIndex); face != file->second.end()) {
        result.found = true;
        result.face = face->second;
    }
    return result;
}

void InstallSystemFontCatalogue() {
    SetSystemFontFaceFiller([](SystemFontFaceTable& table) { FillSystemFontCatalogue(table); });
}
