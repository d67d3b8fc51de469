#pragma once
// The authored records of the track catalogue (its themes have a header of
// their own): piece definitions (kind and slope) and piece variants (which
// prefab realises a definition in which theme), and the loaded form of a
// variant.
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Object.h"

namespace Game {

SR_ENUM_CLASS(TrackPieceKind, int32_t, "", Kind0 = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3, Kind4 = 4, Kind5 = 5,
              Kind6 = 6, Kind7 = 7, Kind8 = 8, Kind9 = 9, Kind10 = 10, Kind11 = 11, Kind12 = 12, Kind13 = 13,
              Kind14 = 14, Kind15 = 15, Kind16 = 16);
SR_ENUM_CLASS(TrackPieceSlope, int32_t, "", Ground = 0, Rising = 1, Raised = 2, Falling = 3);

// The catalogue's names as UTF-8 text; none reads as empty.
namespace TrackCatalogueText {
inline std::string Text(const sr::Ref<System::String>& text) { return text ? text->ToUtf8() : std::string(); }
}  // namespace TrackCatalogueText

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
