#pragma once
// Which loaded piece comes next: by the slot type a gameplay template
// names, or as the next piece of the section that alternates kinds 1 and 2.
// The selector also decides every piece's slope from an endless sequence of
// levels (ground or raised) drawn in chunks of random length, so that the
// track rises, runs raised, falls and runs on the ground.
#include <cstdint>

#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// What a template row asks of the track under it.
SR_ENUM_CLASS(TrackSlotType, int32_t, "", Plain = 0, Crossing = 1, OpenLeft = 2, LeftEnd = 3, OpenRight = 4,
              RightEnd = 5, Closing = 6, Default = 7, Opening = 8);

// What a selector works with.
struct SelectorContext {
    SR_STRUCT(SelectorContext);

public:
    static constexpr int32_t kNoRaisedChunks = 4;

    SR_FIELD(sr::Ref<TrackDatabase>, Database);
    SR_FIELD(sr::Ref<System::Random>, Random);
    SR_FIELD(sr::Ref<TrackGenerationParameters>, Parameters);
    SR_FIELD(int32_t, Options) = 0;
};

class TrackPieceSelector : public System::Object {
    SR_CLASS(TrackPieceSelector, System::Object);

public:
    using LoadedList = System::Collections::Generic::List<sr::Ref<LoadedTrackPiece>>;

    // How PickPiece chooses the slope.
    static constexpr int32_t kFollowLevels = 0;
    static constexpr int32_t kKeepLevel = 1;
    static constexpr int32_t kForceDown = 2;

    SR_NONSERIALIZED_FIELD(SelectorContext, Context);
    SR_NONSERIALIZED_FIELD(int32_t, Level) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, LastSlotType) = 7;
    // The kind and slope the last pick asked for (-1: none asked).
    SR_NONSERIALIZED_FIELD(int32_t, LastKind) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, LastSlope) = -1;
    // Where the rotation over kinds 14-16 stands; shared, never reset.
    SR_STATIC_FIELD(int32_t, Rotation) = 0;

    TrackPieceSelector() = default;
    TrackPieceSelector(const sr::Ref<System::Random>& random, const sr::Ref<TrackDatabase>& database,
                       const sr::Ref<TrackGenerationParameters>& parameters, int32_t options);

    sr::Ref<LoadedTrackPiece> NextPiece(int32_t slotType, int32_t flags);
    sr::Ref<LoadedTrackPiece> NextAlternatingPiece();
    sr::Ref<LoadedTrackPiece> PickPiece(const sr::Ref<LoadedList>& pieces, TrackPieceKind kind, int32_t mode = 0);
    // The kind a slot type stands for after the previous slot type; -1 when
    // the theme has nothing to rotate over.
    int32_t KindOfSlot(int32_t slotType);
    int32_t get_NextLevel() const { return levelCurrent; }

    static int32_t ModeOfFlags(int32_t flags);
    static int32_t CountPieces(const sr::Ref<LoadedList>& pieces, TrackPieceSlope slope, TrackPieceKind kind);
    static sr::Ref<LoadedTrackPiece> GetPiece(const sr::Ref<LoadedList>& pieces, TrackPieceSlope slope,
                                              TrackPieceKind kind, int32_t n);
    static bool HasPiece(const sr::Ref<LoadedList>& pieces, TrackPieceSlope slope, TrackPieceKind kind) {
        return GetPiece(pieces, slope, kind, 0) != nullptr;
    }
    static sr::Ref<LoadedTrackPiece> FindByKind(const sr::Ref<LoadedList>& pieces, TrackPieceKind kind);

private:
    enum class Chunk { Ground, Raised, Mixed };

    sr::Ref<LoadedList> Loaded() const { return Context.Database->GetLoadedPieces(); }
    int32_t RotatedKind();
    TrackPieceSlope SlopeFor(int32_t mode);
    // Moves the level sequence on by one, drawing its next chunk when due.
    void AdvanceLevels();
    void BeginChunk(Chunk chunk);

    int32_t levelCurrent = 0;
    Chunk chunkKind = Chunk::Ground;
    int32_t chunkLeft = 0;
    int32_t chunkLevel = 0;
    bool chunkStarted = false;
    bool levelsStarted = false;
    // The alternation's kinds and where it stands: 0 before its first
    // piece, 1 after an A, 2 after a B closing a pair, 3 after an extra B.
    int32_t alternationStep = 0;
    TrackPieceKind kindA = TrackPieceKind::Kind1;
    TrackPieceKind kindB = TrackPieceKind::Kind2;
};

}  // namespace Game
