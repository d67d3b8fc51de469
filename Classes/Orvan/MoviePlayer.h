#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Host/Media.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/View.h"
#include "Runtime/Core/Math/ColorRGBA.h"

// The full-screen view holding the movie player's view; with the cancel flag
// the end of a touch on it finishes the current movie. Named
// "MovieHolderView" so that scripted touches can reach it.
class MovieHolderView : public host::View {
public:
    MovieHolderView(host::View* movieView, bool cancelOnTouch);
    ~MovieHolderView() override;

    host::View* movieView() const { return m_MovieView; }
    bool cancelOnTouch() const { return m_CancelOnTouch; }
    void touchesEnded(const host::TouchSet& touches, const host::TouchEvent& event) override;

private:
    host::View* m_MovieView;
    bool m_CancelOnTouch;
};

// One movie played over the whole screen while the engine is paused; the
// engine resumes when it ends, is cancelled or stopped. Main thread.
class MoviePlayerContext {
public:
    // Pauses the engine at once; the player is made on the next turn of the
    // main run loop.
    MoviePlayerContext(const std::string& url, ColorRGBAf backgroundColor, int64_t movieControlMode,
                       int64_t scalingMode, bool cancelOnTouch);
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    static bool isPlaying();
    static MoviePlayerContext* currentPlayingContext();

    void stop() { finish(); }
    // Ends the playback: the player stops, the holder leaves the screen, the
    // engine runs again.
    void finish();

    host::MoviePlayer* moviePlayer() const { return m_MoviePlayer.get(); }
    MovieHolderView* movieHolderView() const { return m_MovieHolderView.get(); }
    int64_t movieControlMode() const { return m_MovieControlMode; }
    int64_t scalingMode() const { return m_ScalingMode; }
    ColorRGBAf backgroundColor() const { return m_BackgroundColor; }
    bool cancelOnTouch() const { return m_CancelOnTouch; }

private:
    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void stopObserving();

    std::unique_ptr<host::MoviePlayer> m_MoviePlayer;
    std::unique_ptr<MovieHolderView> m_MovieHolderView;
    int64_t m_MovieControlMode = 0;
    ColorRGBAf m_BackgroundColor;
    int64_t m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    bool m_Finished = false;
    host::NotificationCenter::Token m_Observers[3] = {0, 0, 0};
    std::shared_ptr<bool> m_Alive;
};

// Stops the current movie, if any (the application resigning active).
void StopCurrentMovie();

// The shell's own playback for the script side: a path without a scheme
// names a file in the bundle's "Data/Raw" folder. The shell keeps the
// context until the movie finished; a new one ends the old one first.
void PlayFullScreenMovie(const std::string& path, ColorRGBAf backgroundColor, int64_t movieControlMode,
                         int64_t scalingMode, bool cancelOnTouch);
