#include "Game/Track/TrackTheme.h"

#include <string>

#include "Game/Track/TrackDatabase.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Path.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace DatabaseNames = TrackDatabaseNames;

namespace {
const OrvanEngine::Color kDefaultPalette[12] = {
    OrvanEngine::Color(251, 255, 223), OrvanEngine::Color(98, 175, 251),  OrvanEngine::Color(255, 185, 60),
    OrvanEngine::Color(219, 144, 85),  OrvanEngine::Color(218, 207, 118), OrvanEngine::Color(50, 158, 221),
    OrvanEngine::Color(88, 81, 105),   OrvanEngine::Color(34, 64, 124),   OrvanEngine::Color(216, 216, 216),
    OrvanEngine::Color(249, 252, 187), OrvanEngine::Color(221, 188, 99),  OrvanEngine::Color(130, 226, 246)};
constexpr float kChannel = 255.f;

OrvanEngine::Color Scaled(OrvanEngine::Color c) {
    return OrvanEngine::Color(c.r / kChannel, c.g / kChannel, c.b / kChannel, 1.f);
}

}  // namespace

TrackTheme::TrackTheme()
    : Name(sr::Str("")),
      StoreItemId(sr::Str("")),
      Palette(ColourArray::New(12)),
      PaletteValues(ValueArray::New(12)),
      ColourA(Scaled(OrvanEngine::Color(90, 100, 102))),
      ColourB(Scaled(OrvanEngine::Color(52, 63, 60))) {
    for (int32_t i = 0; i < 12; ++i) (*Palette)[i] = Scaled(kDefaultPalette[i]);
}

sr::Ref<System::String> TrackTheme::GetBundleKey() const {
    return sr::Str(std::string(DatabaseNames::ThemeBundlePrefix) + TrackCatalogueText::Text(Name));
}

bool TrackTheme::AcceptsKind(TrackPieceKind kind, bool flagged) const {
    if (TrackDatabase::IsKind14To16(kind) && !HasFlags(kKinds14To16)) return false;
    if (kind == TrackPieceKind::Kind9 && !HasFlags(kKind9)) return false;
    if (TrackDatabase::IsKind3To8(kind) && !HasFlags(kSideKinds)) return false;
    if (flagged && !HasFlags(kFlaggedRequests)) return false;
    if (kind == TrackPieceKind::Kind13) return HasFlags(kKind13);
    return true;
}

}  // namespace Game
