// The full-screen movie player over the host's movie player: the playing
// flag from the start call to the finish, the end posted after the movie's
// length, cancelling by the end of a touch only with the cancel flag, and a
// movie that cannot be opened finishing instead of staying started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Orvan/MoviePlayer.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/Media.h"
#include "Platform/Host/RunLoop.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::RunLoop::main().setRefreshRate(60.0);
        ASSERT_TRUE(host::WriteVideoFile(folder.file("intro.orvv"), host::MakePatternVideo(4, 4, 10, 5)));
        url = host::FileURLFromPath(folder.file("intro.orvv"));
    }
    void TearDown() override {
        StopCurrentMovie();
        host::RunLoop::main().runRefreshes(1);
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(host::MoviePlayer::liveCount(), 0);
    }
    static void Turn() { host::RunLoop::main().runRefreshes(1); }

    classestest::TempFolder folder;
    std::string url;
};

TEST_F(MoviePlayerTest, PlayingFromTheStartCallUntilTheMoviesEnd) {
    {
        MoviePlayerContext context(url, ColorRGBAf(0, 0, 1, 1), 2, 1, false);
        EXPECT_TRUE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), &context);
        EXPECT_EQ(context.moviePlayer(), nullptr);  // started on the next turn
        Turn();
        ASSERT_NE(context.moviePlayer(), nullptr);
        ASSERT_NE(context.movieHolderView(), nullptr);
        EXPECT_EQ(context.movieHolderView()->movieView(), &context.moviePlayer()->view());
        EXPECT_EQ(context.moviePlayer()->controlStyle(), 2);
        EXPECT_EQ(context.moviePlayer()->scalingMode(), 1);
        EXPECT_EQ(context.moviePlayer()->backgroundColor()[2], 1.0f);
        EXPECT_TRUE(context.moviePlayer()->isPlaying());
        host::RunLoop::main().runRefreshes(25);  // 0.5 s of movie: not yet ended
        EXPECT_TRUE(MoviePlayerContext::isPlaying());
        host::RunLoop::main().runRefreshes(8);
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
        EXPECT_EQ(context.movieHolderView(), nullptr);
    }
    // An audio route change never leaves the movie paused; leaving full
    // screen ends it like its end.
    InitSystemVersionFlags("9.0");
    MoviePlayerContext context(url, ColorRGBAf(0, 0, 0, 1), 2, 1, false);
    Turn();
    ASSERT_NE(context.moviePlayer(), nullptr);
    context.moviePlayer()->pause();
    host::PostAudioRouteChange();
    EXPECT_TRUE(context.moviePlayer()->isPlaying());
    context.moviePlayer()->exitFullscreen();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
}

TEST_F(MoviePlayerTest, ATouchEndsTheMovieOnlyWithTheCancelFlagAndAtItsEnd) {
    for (bool cancel : {false, true}) {
        MoviePlayerContext context(url, ColorRGBAf(0, 0, 0, 1), 0, 1, cancel);
        Turn();
        MovieHolderView* holder = context.movieHolderView();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->name(), "MovieHolderView");
        host::Touch touch;
        const host::TouchSet touches{&touch};
        holder->touchesBegan(touches, host::TouchEvent{});
        holder->touchesMoved(touches, host::TouchEvent{});
        EXPECT_TRUE(MoviePlayerContext::isPlaying()) << cancel;
        holder->touchesEnded(touches, host::TouchEvent{});
        EXPECT_EQ(MoviePlayerContext::isPlaying(), !cancel) << cancel;
        context.stop();
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        Turn();  // the holder goes
    }
}

TEST_F(MoviePlayerTest, AMovieThatCannotBeOpenedFinishesAndSaysSo) {
    std::string logged;
    host::SetHostLogSink([&](const std::string& line) { logged += line; });
    for (const std::string& address : {host::FileURLFromPath(folder.file("missing.orvv")),
                                       std::string("https://example.org/none.orvv")}) {
        logged.clear();
        MoviePlayerContext context(address, ColorRGBAf(0, 0, 0, 1), 0, 1, true);
        EXPECT_TRUE(MoviePlayerContext::isPlaying());
        Turn();
        EXPECT_FALSE(MoviePlayerContext::isPlaying()) << address;
        EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
        EXPECT_EQ(context.moviePlayer(), nullptr);
        EXPECT_NE(logged.find(address), std::string::npos) << logged;
    }
    host::SetHostLogSink(nullptr);
}

TEST_F(MoviePlayerTest, TheShellsEntryResolvesBundlePathsAndLetsOnlyOneMoviePlay) {
    // A bare path names a file of the bundle's streaming assets.
    const std::string previousBundle = host::GetBundleFolder();
    host::SetBundleFolder(folder.file("bundle"));
    host::Bundle::resetMain();
    std::filesystem::create_directories(folder.file("bundle/Data/Raw"));
    ASSERT_TRUE(host::WriteVideoFile(folder.file("bundle/Data/Raw/intro.orvv"), host::MakePatternVideo(4, 4, 10, 5)));
    PlayFullScreenMovie("intro.orvv", ColorRGBAf(0, 0, 0, 1), 0, 1, true);
    Turn();
    ASSERT_NE(MoviePlayerContext::currentPlayingContext(), nullptr);
    EXPECT_NE(MoviePlayerContext::currentPlayingContext()->moviePlayer(), nullptr);
    host::SetBundleFolder(previousBundle);
    host::Bundle::resetMain();

    PlayFullScreenMovie(url, ColorRGBAf(0, 0, 0, 1), 0, 1, true);
    MoviePlayerContext* first = MoviePlayerContext::currentPlayingContext();
    ASSERT_NE(first, nullptr);
    // A second start before the first movie showed: only the second shows,
    // and the engine stays paused for it.
    PlayFullScreenMovie(url, ColorRGBAf(0, 0, 0, 1), 0, 1, true);
    EXPECT_NE(MoviePlayerContext::currentPlayingContext(), first);
    Turn();
    ASSERT_NE(MoviePlayerContext::currentPlayingContext(), nullptr);
    EXPECT_NE(MoviePlayerContext::currentPlayingContext()->moviePlayer(), nullptr);
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(host::MoviePlayer::liveCount(), 1);
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
}

}  // namespace
