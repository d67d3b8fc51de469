#include "Game/Track/TrackPieceSelector.h"

namespace Game {

TrackPieceSelector::TrackPieceSelector(const sr::Ref<System::Random>& random, const sr::Ref<TrackDatabase>& database,
                                       const sr::Ref<TrackGenerationParameters>& parameters, int32_t options) {
    Context.Database = database;
    Context.Random = random;
    Context.Parameters = parameters;
    Context.Options = options;
    AdvanceLevels();
}

int32_t TrackPieceSelector::ModeOfFlags(int32_t flags) {
    if ((flags & 3) == 3) return kForceDown;
    if ((flags & 2) != 0) return kKeepLevel;
    return kFollowLevels;
}

int32_t TrackPieceSelector::KindOfSlot(int32_t slotType) {
    switch (slotType) {
    case 0: return Context.Random->NextDouble() < Context.Parameters->GetSpecialPieceChance() ? 9 : 0;
    case 1: return RotatedKind();
    case 2: return LastSlotType == 2 ? 3 : 4;
    case 3: return 5;
    case 4: return LastSlotType == 4 ? 6 : 7;
    case 5: return 8;
    case 6: return LastSlotType == 7 ? 11 : 10;
    case 7: return 12;
    case 8: return 13;
    default: return 0;
    }
}

int32_t TrackPieceSelector::RotatedKind() {
    int32_t kinds[3];
    int32_t count = 0;
    for (int32_t kind = 14; kind <= 16; ++kind)
        if (HasPiece(Loaded(), TrackPieceSlope::Ground, static_cast<TrackPieceKind>(kind))) kinds[count++] = kind;
    if (count == 0) return -1;
    Rotation = (Rotation + 1) % count;
    return kinds[Rotation];
}

sr::Ref<LoadedTrackPiece> TrackPieceSelector::NextPiece(int32_t slotType, int32_t flags) {
    const int32_t kind = KindOfSlot(slotType);
    LastSlotType = slotType;
    LastKind = kind;
    LastSlope = -1;
    if (kind < 0) return nullptr;
    return PickPiece(Loaded(), static_cast<TrackPieceKind>(kind), ModeOfFlags(flags));
}

sr::Ref<LoadedTrackPiece> TrackPieceSelector::NextAlternatingPiece() {
    TrackPieceKind kind = kindA;
    switch (alternationStep) {
    case 0:
        kindA = Context.Random->Next(2) != 0 ? TrackPieceKind::Kind2 : TrackPieceKind::Kind1;
        kindB = kindA == TrackPieceKind::Kind2 ? TrackPieceKind::Kind1 : TrackPieceKind::Kind2;
        kind = kindA;
        alternationStep = 1;
        break;
    case 1:
        kind = kindB;
        alternationStep = 2;
        break;
    case 2:
        if (Context.Random->Next(3) == 0) {
            kind = kindB;
            alternationStep = 3;
        } else {
            kind = kindA;
            alternationStep = 1;
        }
        break;
    default:
        kind = kindA;
        alternationStep = 1;
        break;
    }
    return PickPiece(Loaded(), kind, kFollowLevels);
}

TrackPieceSlope TrackPieceSelector::SlopeFor(int32_t mode) {
    if (mode == kForceDown) {
        const TrackPieceSlope slope = Level >= 1 ? TrackPieceSlope::Falling : TrackPieceSlope::Ground;
        Level = 0;
        return slope;
    }
    if (mode == kKeepLevel) return Level < 1 ? TrackPieceSlope::Ground : TrackPieceSlope::Raised;
    if (levelCurrent < Level) return TrackPieceSlope::Falling;
    if (levelCurrent > Level) return TrackPieceSlope::Rising;
    return levelCurrent < 1 ? TrackPieceSlope::Ground : TrackPieceSlope::Raised;
}

sr::Ref<LoadedTrackPiece> TrackPieceSelector::PickPiece(const sr::Ref<LoadedList>& pieces, TrackPieceKind kind,
                                                        int32_t mode) {
    if (kind == TrackPieceKind::Kind12) return Context.Database->GetDefaultPiece();
    TrackPieceSlope slope = SlopeFor(mode);
    if (!HasPiece(pieces, slope, kind)) {
        slope = slope == TrackPieceSlope::Falling ? TrackPieceSlope::Raised : TrackPieceSlope::Ground;
    } else if (mode == kFollowLevels) {
        Level = levelCurrent;
        AdvanceLevels();
    }
    LastKind = int32_t(kind);
    LastSlope = int32_t(slope);
    const int32_t count = CountPieces(pieces, slope, kind);
    return GetPiece(pieces, slope, kind, Context.Random->Next(count));
}

void TrackPieceSelector::BeginChunk(Chunk chunk) {
    const sr::Ref<TrackGenerationParameters>& p = Context.Parameters;
    chunkKind = chunk;
    chunkStarted = false;
    switch (chunk) {
    case Chunk::Ground: chunkLeft = Context.Random->Next(p->GetGroundRunMin(), p->GetGroundRunMax()); break;
    case Chunk::Raised: chunkLeft = Context.Random->Next(p->GetRaisedRunMin(), p->GetRaisedRunMax()); break;
    case Chunk::Mixed: chunkLeft = Context.Random->Next(p->GetMixedRunMin(), p->GetMixedRunMax()); break;
    }
}

void TrackPieceSelector::AdvanceLevels() {
    const sr::Ref<TrackGenerationParameters>& p = Context.Parameters;
    // A chunk drawn empty (an authored run of length 0) passes to the next;
    // the first chunk is on the ground.
    while (!levelsStarted || chunkLeft <= 0) {
        if (!levelsStarted) {
            levelsStarted = true;
            BeginChunk(Chunk::Ground);
        } else if (chunkKind != Chunk::Ground || (Context.Options & SelectorContext::kNoRaisedChunks) != 0) {
            BeginChunk(Chunk::Ground);
        } else if (Context.Random->NextDouble() < p->GetStayGroundChance()) {
            BeginChunk(Chunk::Ground);
        } else {
            BeginChunk(Context.Random->NextDouble() < p->GetRaisedChance() ? Chunk::Raised : Chunk::Mixed);
        }
    }
    --chunkLeft;
    switch (chunkKind) {
    case Chunk::Ground: chunkLevel = 0; break;
    case Chunk::Raised: chunkLevel = 1; break;
    case Chunk::Mixed:
        if (!chunkStarted) chunkLevel = 1;
        else if (Context.Random->NextDouble() < p->GetMixedToggleChance()) chunkLevel = 1 - chunkLevel;
        break;
    }
    chunkStarted = true;
    levelCurrent = chunkLevel;
}

int32_t TrackPieceSelector::CountPieces(const sr::Ref<LoadedList>& pieces, TrackPieceSlope slope,
                                        TrackPieceKind kind) {
    int32_t count = 0;
    if (pieces == nullptr) return 0;
    for (const sr::Ref<LoadedTrackPiece>& piece : *pieces)
        if (piece->Definition->Kind == kind && piece->Definition->Slope == slope) ++count;
    return count;
}

sr::Ref<LoadedTrackPiece> TrackPieceSelector::GetPiece(const sr::Ref<LoadedList>& pieces, TrackPieceSlope slope,
                                                       TrackPieceKind kind, int32_t n) {
    if (pieces == nullptr) return nullptr;
    for (const sr::Ref<LoadedTrackPiece>& piece : *pieces)
        if (piece->Definition->Kind == kind && piece->Definition->Slope == slope && n-- == 0) return piece;
    return nullptr;
}

sr::Ref<LoadedTrackPiece> TrackPieceSelector::FindByKind(const sr::Ref<LoadedList>& pieces, TrackPieceKind kind) {
    if (pieces == nullptr) return nullptr;
    for (const sr::Ref<LoadedTrackPiece>& piece : *pieces)
        if (piece->Definition->Kind == kind) return piece;
    return nullptr;
}

}  // namespace Game
