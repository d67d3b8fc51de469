#include "Runtime/Animation/AnimatorAssets.h"

#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

namespace {
void NoCleanup() {}

// Built blobs take up to about three and a half times their stored bytes
// once read (empty arrays and records grow the most): sixteen times leaves
// room for any real blob, and a reservation of up to 64 KB is never refused.
constexpr uint64_t kBlobBytesPerStoredByte = 16;
constexpr uint32_t kUncheckedBlobSize = 64 * 1024;
}  // namespace

uint32_t CheckStoredBlobSize(CachedReader& reader, uint32_t size) {
    if (size <= kUncheckedBlobSize) return size;
    const uint64_t stored = (uint64_t(size) + kBlobBytesPerStoredByte - 1) / kBlobBytesPerStoredByte;
    return reader.CheckCount(int32_t(stored), 1) ? size : 0;
}

void InitializeAnimatorAssetTables() {
    InitializeCrc32Table();
    InitializeMuscleChannelNames();
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

void RegisterAnimatorAssets(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateAnimationBindingRegistry, &DestroyAnimationBindingRegistry, 0);
    registry.AddStartupPair(&InitializeAnimatorAssetTables, &NoCleanup, 0);
}
