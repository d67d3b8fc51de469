#pragma once
// The small screens shown while an item's content downloads: its image
// and name and a progress bar of 0 to 1 that follows the last value sent,
// frame by frame. The character loader drives CharacterDownloadPopup; the
// content downloads drive ContentDownloadPopup, which takes values only
// once the downloader has said they mean something (or when forced) and
// only while it is open.
#include <cstdint>

#include "Game/Online/Downloads/DownloadPopup.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterDownloadPopup : public DownloadPopup {
    SR_CLASS(CharacterDownloadPopup, DownloadPopup);

public:
    SR_STATIC_FIELD(sr::Ref<StoreItem>, item);
    SR_STATIC_FIELD(float, progress) = 0;
    SR_STATIC_FIELD(bool, isOpen) = false;

    static sr::Ref<AnimatedPanel> Open(const sr::Ref<StoreItem>& shown);
    static bool get_IsOpen() { return isOpen; }
    static void SetProgress(float value) { progress = Clamp01(value); }

protected:
    sr::Ref<StoreItem> ShownItem() const override { return item; }
    float ShownProgress() const override { return progress; }
    void SetOpen(bool open) override { isOpen = open; }
};

class ContentDownloadPopup : public DownloadPopup {
    SR_CLASS(ContentDownloadPopup, DownloadPopup);

public:
    SR_STATIC_FIELD(sr::Ref<StoreItem>, item);
    SR_STATIC_FIELD(float, progress) = 0;
    SR_STATIC_FIELD(bool, isOpen) = false;
    SR_STATIC_FIELD(bool, acceptProgress) = false;

    static sr::Ref<AnimatedPanel> Open(const sr::Ref<StoreItem>& shown);
    static bool get_IsOpen() { return isOpen; }
    static void SetProgress(bool force, float value) {
        if (isOpen && (acceptProgress || force)) progress = Clamp01(value);
    }
    static void SetAcceptProgress(bool value) { acceptProgress = value; }

protected:
    sr::Ref<StoreItem> ShownItem() const override { return item; }
    float ShownProgress() const override { return progress; }
    void SetOpen(bool open) override {
        isOpen = open;
        if (open) acceptProgress = false;
    }
};

}  // namespace Game
