#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"

namespace {
AssetLoadingPlayerHooks s_Hooks;
}

void SetAssetLoadingPlayerHooks(const AssetLoadingPlayerHooks& hooks) { s_Hooks = hooks; }
const AssetLoadingPlayerHooks& GetAssetLoadingPlayerHooks() { return s_Hooks; }
