// The video player over the host's media on a headless OpenGL ES 2 context:
// readiness, the remote address that cannot play to a texture, textures in
// step with the player's clock, whole-second seeks, the end of the frames
// and the audio route bringing a paused player back.
#include <gtest/gtest.h>

#include <string>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/VideoPlayer.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/Media.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

struct RecordingDelegate : VideoPlayerDelegate {
    int ready = 0;
    int finished = 0;
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
        ResetGLESHelperForTesting();
        ASSERT_TRUE(ProbeGLES(2));
        context = AppGetMainGLContext();
        ASSERT_TRUE(gl::SetCurrentContext(context));
        SetSelectedRenderingAPIForTesting(apiOpenGLES2);
        SetGLESServices(nullptr);
        SetVideoTextureCacheAvailable(true);
        InitSystemVersionFlags("9.0");
        host::RunLoop::main().setRefreshRate(60.0);
        // 10 frames a second: a new frame every 6 refreshes.
        ASSERT_TRUE(host::WriteVideoFile(folder.file("clip.orvv"), host::MakePatternVideo(8, 4, 10, 50)));
        url = host::FileURLFromPath(folder.file("clip.orvv"));
        player.setDelegate(&delegate);
    }
    void TearDown() override {
        player.unloadPlayer();
        host::RunLoop::main().runRefreshes(1);
        host::ClearRemoteVideos();
        VideoPlayer::resetAudioRouteFlagForTesting();
        EXPECT_EQ(LiveCacheTextures(), 0);
        EXPECT_EQ(LiveVideoTextureCaches(), 0);
        EXPECT_EQ(LivePixelBuffers(), 0);
        SetVideoTextureCacheAvailable(false);
        if (!context) return;
        gl::SetCurrentContext(nullptr);
        gl::DestroyContext(context);
        ResetGLESHelperForTesting();
        ResetSelectedRenderingAPIForTesting();
    }
    // Loads the address and runs the main queue until the player is ready.
    void Load(const std::string& address) {
        ASSERT_TRUE(player.loadVideo(address));
        for (int i = 0; i < 4 && !player.readyToPlay(); ++i) host::RunLoop::main().runRefreshes(1);
    }
    static void Refreshes(int n) { host::RunLoop::main().runRefreshes(uint64_t(n)); }

    classestest::TempFolder folder;
    std::string url;
    gl::Context* context = nullptr;
    RecordingDelegate delegate;
    VideoPlayer player;
};

TEST_F(VideoPlayerTest, ReadinessSizeAndDuration) {
    EXPECT_EQ(player.durationSeconds(), 0.0f);
    EXPECT_FALSE(player.playToTexture());  // not ready yet
    ASSERT_TRUE(player.loadVideo(url));
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(player.durationSeconds(), 0.0f);
    Load(url);
    ASSERT_TRUE(player.readyToPlay());
    EXPECT_EQ(delegate.ready, 1);
    EXPECT_EQ(player.videoSize(), (host::Size{8, 4}));
    EXPECT_FLOAT_EQ(player.durationSeconds(), 5.0f);
    EXPECT_TRUE(player.setAudioVolume(0.25f));
    EXPECT_FALSE(player.isPlaying());

    VideoPlayerView view;
    EXPECT_TRUE(player.playToView(&view));
    EXPECT_EQ(view.player(), player.player());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.hasReader());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.resume();
    EXPECT_TRUE(player.isPlaying());

    player.unloadPlayer();
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(player.durationSeconds(), 0.0f);
    EXPECT_EQ(player.videoSize(), (host::Size{}));
}

TEST_F(VideoPlayerTest, AddressesThatCannotBeOpenedOrReadIntoATexture) {
    testing::internal::CaptureStdout();
    Load(host::FileURLFromPath(folder.file("missing.orvv")));
    const std::string missing = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing.rfind("[prepareAsset]Error: ", 0), 0u) << missing;
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(delegate.ready, 0);

    const std::string remote = "https://example.org/clip.orvv";
    host::SetRemoteVideo(remote, host::MakePatternVideo(8, 4, 10, 20));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture(remote));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(url));
    Load(remote);
    ASSERT_TRUE(player.readyToPlay());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(player.playToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    for (int i = 0; i < 3; ++i) {
        Refreshes(6);
        EXPECT_EQ(player.curFrameTexture(), 0);
    }
    // It still plays into a view.
    VideoPlayerView view;
    EXPECT_TRUE(player.playToView(&view));
    EXPECT_EQ(view.player(), player.player());
}

TEST_F(VideoPlayerTest, TexturesFollowThePlayersClock) {
    Load(url);
    ASSERT_TRUE(player.playToTexture());
    ASSERT_TRUE(player.hasReader());
    // The frame sampled is the first one later than the clock.
    Refreshes(1);
    const intptr_t first = player.curFrameTexture();
    EXPECT_NE(first, 0);
    EXPECT_EQ(player.lastFrameTimestamp(), host::MediaTime::make(1, 10));
    // Within one player time step: the same texture, nothing read.
    const host::MediaTime read = player.curFrameTimestamp();
    EXPECT_EQ(player.curFrameTexture(), first);
    EXPECT_EQ(player.curFrameTimestamp(), read);
    // The clock moves but no newer frame is due: the same texture.
    Refreshes(2);
    EXPECT_EQ(player.curFrameTexture(), first);
    // Frames older than the clock are skipped.
    Refreshes(20);  // about 0.38 s played
    EXPECT_NE(player.curFrameTexture(), 0);
    EXPECT_EQ(player.lastFrameTimestamp(), host::MediaTime::make(4, 10));

    player.seekTo(2.7f);
    EXPECT_EQ(player.curFrameTimestamp(), host::MediaTime::make(3, 1));
    EXPECT_EQ(player.lastFrameTimestamp().timescale, 1);
    EXPECT_NEAR(player.player()->currentTime().seconds(), 3.0, 1e-9);
}

TEST_F(VideoPlayerTest, AReaderOutOfFramesGivesZeroAndReleasesTheSampler) {
    ASSERT_TRUE(host::WriteVideoFile(folder.file("short.orvv"), host::MakePatternVideo(8, 4, 10, 3)));
    Load(host::FileURLFromPath(folder.file("short.orvv")));
    ASSERT_TRUE(player.playToTexture());
    Refreshes(1);
    EXPECT_NE(player.curFrameTexture(), 0);
    EXPECT_EQ(LiveVideoTextureCaches(), 1);
    EXPECT_EQ(LiveCacheTextures(), 1);
    Refreshes(6);  // past frame 1: frame 2, the last
    EXPECT_NE(player.curFrameTexture(), 0);
    EXPECT_EQ(player.lastFrameTimestamp(), host::MediaTime::make(2, 10));
    Refreshes(6);  // past the last frame
    EXPECT_EQ(player.curFrameTexture(), 0);
    EXPECT_EQ(LiveVideoTextureCaches(), 0);
    EXPECT_EQ(LiveCacheTextures(), 0);
    EXPECT_EQ(LivePixelBuffers(), 0);
    Refreshes(60);
    EXPECT_EQ(delegate.finished, 1);
}

TEST_F(VideoPlayerTest, AnAudioRouteChangeBringsAPausedPlayerBack) {
    Load(url);
    ASSERT_TRUE(player.playToTexture());
    player.pause();
    Refreshes(1);
    player.curFrameTexture();
    EXPECT_FALSE(player.isPlaying());
    host::PostAudioRouteChange();
    EXPECT_TRUE(VideoPlayer::audioRouteChangedFlag());
    player.curFrameTexture();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.player()->rate(), 1.0f);
}

}  // namespace
