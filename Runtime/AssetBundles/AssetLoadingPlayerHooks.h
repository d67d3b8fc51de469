#pragma once
#include <cstdint>

class AfterLoadQueue;

// What the asset-loading layer asks of the player: the main-thread ends of
// the three kinds of level load (and of one whose file fails to open) and the build's table of class hashes. The
// player's adapter installs them at start-up; until then level integrations
// only wake nothing and no class hash is known.
struct AssetLoadingPlayerHooks {
    void (*loadLevel)(int levelIndex, const char* levelPath, AfterLoadQueue& queue) = nullptr;
    void (*loadLevelAdditive)(const char* levelPath, AfterLoadQueue& queue) = nullptr;
    void (*loadFirstLevel)(AfterLoadQueue& queue) = nullptr;
    // A level's file (or its shared assets) that cannot be opened, and why:
    // the level is not switched to.
    void (*levelFileFailed)(const char* path, const char* why) = nullptr;
    // 0 for a class the build does not list.
    uint32_t (*getClassHash)(int classID) = nullptr;
};
void SetAssetLoadingPlayerHooks(const AssetLoadingPlayerHooks& hooks);
const AssetLoadingPlayerHooks& GetAssetLoadingPlayerHooks();
