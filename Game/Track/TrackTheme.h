#pragma once
#include <cstdint>

#include "Game/Track/TrackCatalogue.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Object.h"

namespace Game {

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

}  // namespace Game
