#pragma once
// The track catalogue on the track host object: themes, piece definitions
// and variants; at run time the spawn pool of the pieces, the container
// that parks despawned ones, and the pieces loaded for one theme at a time
// (one prefab per frame).
#include <cstdint>

#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackTheme.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class TrackZone;

namespace TrackDatabaseNames {
inline constexpr std::string_view TrackPiecePoolName = "TrackPieces";
inline constexpr std::string_view TrackPieceContainerName = "TrackPieceContainer";
inline constexpr std::string_view ThemeBundlePrefix = "theme_";
inline constexpr std::string_view VariantThemeLabelPrefix = " #";
inline constexpr std::string_view VariantLabelSeparator = ": ";
inline constexpr std::string_view LabelKindOpen = " (";
inline constexpr std::string_view LabelKindClose = ")";
}  // namespace TrackDatabaseNames

class TrackDatabase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackDatabase, OrvanEngine::ScriptBehaviour);

public:
    using ThemeList = System::Collections::Generic::List<sr::Ref<TrackTheme>>;
    using DefinitionList = System::Collections::Generic::List<sr::Ref<TrackPieceDefinition>>;
    using VariantList = System::Collections::Generic::List<sr::Ref<TrackPieceVariant>>;
    using LoadedList = System::Collections::Generic::List<sr::Ref<LoadedTrackPiece>>;

    SR_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, Container);
    SR_FIELD(sr::Ref<ThemeList>, Themes);
    SR_FIELD(sr::Ref<DefinitionList>, Definitions);
    SR_FIELD(sr::Ref<VariantList>, Variants);
    SR_FIELD(sr::Ref<TrackPieceVariant>, DefaultVariant);
    // The zones' light tables, by zone number; handed to the lighting.
    SR_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<TrackZone>>>, Zones);
    SR_NONSERIALIZED_FIELD(sr::Ref<LoadedTrackPiece>, DefaultPiece);
    SR_NONSERIALIZED_FIELD(int32_t, LoadedTheme) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<LoadedList>, LoadedPieces);

    TrackDatabase() : Variants(VariantList::New()) {}

    // The database of the game scene, set as it wakes.
    SR_STATIC_FIELD(sr::Ref<TrackDatabase>, Instance);
    // The track section of that index (a theme), null without a database
    // or outside its list.
    static sr::Ref<TrackTheme> GetSection(int32_t index);

    void Init();
    sr::Ref<ThemeList> GetThemes() const { return Themes; }
    sr::Ref<VariantList> GetVariants() const { return Variants; }
    sr::Ref<LoadedList> GetLoadedPieces() const { return LoadedPieces; }
    sr::Ref<LoadedTrackPiece> GetDefaultPiece() const { return DefaultPiece; }
    int32_t GetLoadedTheme() const { return LoadedTheme; }

    // A task that loads the theme's variants, one prefab per step; the
    // theme already loaded ends on the first step.
    sr::Coro LoadTheme(int32_t themeIndex);
    void Unload();
    sr::Ref<OrvanEngine::GameObject> Spawn(const sr::Ref<OrvanEngine::Object>& prefab);
    void Despawn(const sr::Ref<OrvanEngine::GameObject>& instance);
    void DespawnAll();
    void DestroyPooled();

    static bool IsKind14To16(TrackPieceKind kind);
    static bool IsKind3To8(TrackPieceKind kind);
    static int32_t SideOfKind(TrackPieceKind kind);
    static bool KindOpenOnSide(TrackPieceKind kind, int32_t side);
    static bool IsInnerSide(int32_t side) { return side == 1 || side == 2; }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void OnDestroy() {
        if (Instance.get() == this) Instance = nullptr;
    }
    void NewLoadedList();
};

}  // namespace Game
