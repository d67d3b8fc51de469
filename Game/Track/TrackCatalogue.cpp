#include "Game/Track/TrackCatalogue.h"

#include <string>

#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackTheme.h"
#include "Game/Track/TrackThemeStates.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Path.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace DatabaseNames = TrackDatabaseNames;


sr::Ref<System::String> TrackPieceDefinition::ToString() const {
    return sr::Str(TrackCatalogueText::Text(Name) + std::string(DatabaseNames::LabelKindOpen) + sr::EnumToString(Kind)->ToUtf8() +
                   std::string(DatabaseNames::LabelKindClose));
}

sr::Ref<System::String> TrackPieceVariant::ToString() const {
    std::string label = TrackCatalogueText::Text(Definition->ToString());
    if (!HideTheme) label += std::string(DatabaseNames::VariantThemeLabelPrefix) + std::to_string(ThemeIndex);
    return sr::Str(label + std::string(DatabaseNames::VariantLabelSeparator) + TrackCatalogueText::Text(Definition->Name));
}

bool TrackPieceVariant::AllowsKind(TrackPieceKind kind) const {
    if (kind != TrackPieceKind::Kind16) return true;
    return !TrackDatabase::IsKind14To16(get_Kind()) && !TrackDatabase::IsKind3To8(get_Kind());
}

bool TrackPieceVariant::IsPlain() const {
    return !TrackDatabase::IsKind14To16(get_Kind()) && get_Kind() != TrackPieceKind::Kind12;
}

LoadedTrackPiece::LoadedTrackPiece(const sr::Ref<TrackPieceVariant>& variant)
    : TrackPieceVariant(variant->Path, variant->ThemeIndex, variant->Definition, variant->HideTheme) {
    LoadPrefab();
}

void LoadedTrackPiece::LoadPrefab() {
    sr::Ref<TrackDatabase> database = ThemeIndex != -1 ? TrackThemeStates::FindDatabase() : nullptr;
    sr::Ref<TrackTheme> theme;
    if (database != nullptr && ThemeIndex >= 0 && ThemeIndex < database->Themes->get_Count())
        theme = (*database->Themes)[ThemeIndex];
    if (theme && theme->InBundle) {
        sr::Ref<OrvanEngine::AssetBundle> bundle;
        if (BundleCache::TryGetEntry(theme->GetBundleKey(), bundle) && bundle != nullptr) {
            sr::Ref<System::String> asset = System::IO::Path::GetFileNameWithoutExtension(Path.get());
            Prefab = bundle->Load(asset, sr::GetSystemType<OrvanEngine::GameObject>());
        } else {
            // The loader expects the theme's bundle; without it the piece has no prefab.
            OrvanEngine::Debug::LogError(sr::Str("Theme '" + TrackCatalogueText::Text(theme->Name) + "': no cached bundle holds piece '" +
                                                 TrackCatalogueText::Text(Path) + "'"));
            Prefab = nullptr;
        }
        return;
    }
    Prefab = Path ? OrvanEngine::Resources::Load(Path) : nullptr;
}

}  // namespace Game
