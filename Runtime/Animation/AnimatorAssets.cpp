#include "Runtime/Animation/AnimatorAssets.h"

#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

namespace {
void NoCleanup() {}
}  // namespace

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
