#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Orvan/CMVideoSampling.h"
#include "Platform/Host/Geometry.h"
#include "Platform/Host/Media.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/View.h"

// Told when a video player may start and when its item played to the end.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() {}
    virtual void onPlayerDidFinishPlayingVideo() {}
};

// A view whose layer shows a media player's picture.
class VideoPlayerView : public host::View {
public:
    ~VideoPlayerView() override { setPlayer(nullptr); }
    host::MediaPlayer* player() const { return m_Player; }
    void setPlayer(host::MediaPlayer* player) { m_Player = player; }

private:
    host::MediaPlayer* m_Player = nullptr;
};

// Plays a video into a view, or into a texture the engine draws: frames are
// read in step with the player's clock and each new one is sampled into a
// texture. Loading is asynchronous; readiness and the end go to the
// delegate. Main thread. Failures print "[category]Error: text" lines.
class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    static bool CanPlayToTexture(const std::string& url);

    // False when no asset can be made from the address.
    bool loadVideo(const std::string& url);
    bool playToView(VideoPlayerView* view) { return play(view); }
    bool playToTexture() { return play(nullptr); }
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind() { seekToTimestamp(host::MediaTime::zero()); }
    // Whole seconds: the player's seeks are made with a timescale of 1.
    void seekTo(float seconds);
    void seekToTimestamp(host::MediaTime time);
    // The native texture of the frame at the player's time, 0 without one.
    // Called once per frame by the drawing side.
    intptr_t curFrameTexture();
    bool setAudioVolume(float volume);
    bool readyToPlay() const { return m_PlayerReady; }
    host::Size videoSize() const { return m_VideoSize; }
    host::MediaTime duration() const { return m_Duration; }
    float durationSeconds() const;
    void unloadPlayer();

    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();

    VideoPlayerDelegate* delegate() const { return m_Delegate; }
    void setDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }

    static void reportErrorWithString(const char* error, const char* category);

    host::MediaPlayer* player() const { return m_Player.get(); }
    host::MediaTime curFrameTimestamp() const { return m_CurFrameTimestamp; }
    host::MediaTime lastFrameTimestamp() const { return m_LastFrameTimestamp; }
    bool hasReader() const { return m_Reader != nullptr; }

    // The process-wide audio-route flag (tests).
    static bool audioRouteChangedFlag();
    static void resetAudioRouteFlagForTesting();

private:
    bool play(VideoPlayerView* view);
    void prepareAsset(const std::shared_ptr<host::MediaAsset>& asset);
    void prepareReader();
    void itemStatusChanged(host::MediaPlayerItem::Status status);
    void currentItemChanged(const std::shared_ptr<host::MediaPlayerItem>& item);
    void playerItemDidReachEnd();
    void releaseSampleBuffer();

    VideoPlayerDelegate* m_Delegate = nullptr;
    std::shared_ptr<host::MediaPlayerItem> m_PlayerItem;
    std::unique_ptr<host::MediaPlayer> m_Player;
    std::unique_ptr<host::AssetReader> m_Reader;
    std::unique_ptr<host::AssetReaderTrackOutput> m_VideoOut;
    VideoPixelBuffer* m_CmSampleBuffer = nullptr;
    CMVideoSampling m_VideoSampling;
    host::MediaTime m_Duration;
    host::MediaTime m_CurTime;
    host::MediaTime m_CurFrameTimestamp;
    host::MediaTime m_LastFrameTimestamp;
    host::Size m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    host::NotificationCenter::Token m_RouteObserver = 0;
    std::shared_ptr<bool> m_Alive;
};
