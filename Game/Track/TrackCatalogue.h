#pragma once
// The authored records of the track catalogue: themes, piece definitions
// (kind and slope) and piece variants (which prefab realises a definition
// in which theme), and the loaded form of a variant.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Object.h"

namespace Game {

SR_ENUM_CLASS(TrackPieceKind, int32_t, "", Kind0 = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3, Kind4 = 4, Kind5 = 5,
              Kind6 = 6, Kind7 = 7, Kind8 = 8, Kind9 = 9, Kind10 = 10, Kind11 = 11, Kind12 = 12, Kind13 = 13,
              Kind14 = 14, Kind15 = 15, Kind16 = 16);
SR_ENUM_CLASS(TrackPieceSlope, int32_t, "", Ground = 0, Rising = 1, Raised = 2, Falling = 3);

// One visual zone of the track with its own piece prefabs.
class TrackTheme : public System::Object {
    SR_CLASS(TrackTheme, System::Object);
    SR_SERIALIZABLE();

public:
    using ColourArray = sr::Array<OrvanEngine::Color>;
    using ValueArray = sr::Array<float>;

    // Permission bits of Flags.
    static constexpr int32_t kFlaggedRequests = 1;
    static constexpr int32_t kSideKinds = 2;   // kinds 3-8
    static constexpr int32_t kKind9 = 4;
    static constexpr int32_t kKinds14To16 = 8;
    static constexpr int32_t kKind13 = 32;

    SR_FIELD(sr::Ref<System::String>, Name);
    SR_FIELD(bool, InBundle) = false;
    SR_FIELD(bool, Enabled) = true;
    SR_FIELD(sr::Ref<System::String>, StoreItemId);
    SR_FIELD(int32_t, Flags) = 0;
    SR_FIELD(float, Height) = 0;
    SR_FIELD(int32_t, VariantMask) = 0;
    SR_FIELD(sr::Ref<ColourArray>, Palette);
    SR_FIELD(sr::Ref<ValueArray>, PaletteValues);
    SR_FIELD(OrvanEngine::Color, ColourA);
    SR_FIELD(OrvanEngine::Color, ColourB);
    SR_FIELD(int32_t, Setting1) = 0;
    SR_FIELD(int32_t, Setting2) = 0;
    SR_FIELD(int32_t, Setting3) = 0;
    SR_FIELD(int32_t, Setting4) = 0;
    SR_FIELD(int32_t, Setting5) = 0;
    SR_FIELD(int32_t, Setting6) = 0;
    SR_FIELD(int32_t, RunSoundSelector) = -1;
    SR_FIELD(int32_t, TvTileColumn) = 0;
    SR_FIELD(int32_t, TvTileRow) = 0;
    SR_FIELD(int32_t, Category) = 0;
    // The theme as a track section of the environment phases: the phases it
    // allows (bit n: phase n) and its backdrop, blend texture and
    // environment set, indices into the phase visuals' arrays.
    SR_FIELD(int32_t, allowedPhases) = 15;
    SR_FIELD(int32_t, backdropIndex) = 0;
    SR_FIELD(int32_t, blendTextureIndex) = 0;
    SR_FIELD(int32_t, environmentIndex) = 0;

    TrackTheme();
    sr::Ref<System::String> GetBundleKey() const;
    bool HasFlags(int32_t mask) const { return (Flags & mask) > 0; }
    bool AcceptsKind(TrackPieceKind kind, bool flagged) const;
};

// What a piece is: its kind and slope.
class TrackPieceDefinition : public System::Object {
    SR_CLASS(TrackPieceDefinition, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, Name);
    SR_FIELD(TrackPieceKind, Kind) = TrackPieceKind::Kind0;
    SR_FIELD(TrackPieceSlope, Slope) = TrackPieceSlope::Ground;
    SR_FIELD(int32_t, Weight) = 1;

    TrackPieceDefinition() : Name(sr::Str("")) {}
    // Name, then the kind's member name in brackets.
    sr::Ref<System::String> ToString() const override;
};

// Which prefab realises a definition in which theme (-1: none).
class TrackPieceVariant : public System::Object {
    SR_CLASS(TrackPieceVariant, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, Path);
    SR_FIELD(int32_t, ThemeIndex) = -1;
    SR_FIELD(sr::Ref<TrackPieceDefinition>, Definition);
    SR_FIELD(bool, HideTheme) = true;

    TrackPieceVariant() : Definition(sr::New<TrackPieceDefinition>()) {}
    TrackPieceVariant(sr::Ref<System::String> path, int32_t themeIndex, sr::Ref<TrackPieceDefinition> definition,
                      bool hideTheme)
        : Path(std::move(path)), ThemeIndex(themeIndex), Definition(std::move(definition)), HideTheme(hideTheme) {}

    TrackPieceKind get_Kind() const { return Definition->Kind; }
    sr::Ref<System::String> ToString() const override;
    bool AllowsKind(TrackPieceKind kind) const;
    bool IsPlain() const;
};

// A variant with its prefab loaded (none when its path leads nowhere).
class LoadedTrackPiece : public TrackPieceVariant {
    SR_CLASS(LoadedTrackPiece, TrackPieceVariant);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Object>, Prefab);

    LoadedTrackPiece() = default;
    // Copies the variant's fields and loads its prefab.
    explicit LoadedTrackPiece(const sr::Ref<TrackPieceVariant>& variant);
    sr::Ref<OrvanEngine::Object> GetPrefab() const { return Prefab; }
    void SetPrefab(const sr::Ref<OrvanEngine::Object>& value) { Prefab = value; }

private:
    void LoadPrefab();
};

}  // namespace Game
