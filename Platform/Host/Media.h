#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/View.h"

namespace host {

// The host's media: there is no decoder. Videos are files of our own format
// (a header with width, height and rate, then raw BGRA frames), played by
// players whose time follows the process clock, so a run on the virtual
// clock shows the same frames at the same refreshes on every machine.
// Main thread, unless said otherwise.

// A media time: value / timescale seconds. Flags bit 0 marks it valid.
struct MediaTime {
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;

    static constexpr uint32_t kValid = 1;
    static MediaTime make(int64_t value, int32_t timescale);
    // The seconds rounded to the nearest step of the timescale.
    static MediaTime fromSeconds(double seconds, int32_t preferredTimescale);
    static MediaTime zero() { return make(0, 1); }
    bool isValid() const { return (flags & kValid) != 0; }
    double seconds() const;
};
// -1, 0 or 1 by the times' values; an invalid time is earlier than any valid
// one, and two invalid ones are equal.
int CompareMediaTimes(const MediaTime& a, const MediaTime& b);
inline bool operator==(const MediaTime& a, const MediaTime& b) { return CompareMediaTimes(a, b) == 0; }

// The video file: "ORVV", then little-endian uint32 width, height, frames a
// second and frame count, then the frames, each width x height x 4 bytes of
// BGRA, rows top first. Frame i shows from i / rate seconds.
struct VideoContent {
    int width = 0;
    int height = 0;
    int rate = 0;
    std::vector<std::vector<uint8_t>> frames;

    MediaTime duration() const { return MediaTime::make(int64_t(frames.size()), rate > 0 ? rate : 1); }
};
inline constexpr char kVideoFileMagic[4] = {'O', 'R', 'V', 'V'};
bool WriteVideoFile(const std::string& path, const VideoContent& content);
// False, with the reason, for a missing, short or malformed file.
bool ReadVideoFile(const std::string& path, VideoContent& content, std::string* error = nullptr);
// Frames of the capture test pattern, frame i numbered i + 1 in its first
// pixel (tests and sample data).
VideoContent MakePatternVideo(int width, int height, int rate, int frameCount);

// "file:" addresses name files; any other scheme is remote.
bool IsFileURL(const std::string& url);
// The path of a file URL ("file:///a/b" -> "/a/b"); empty for other URLs.
std::string FilePathFromURL(const std::string& url);
std::string FileURLFromPath(const std::string& path);
// Remote addresses the host can open, with their content (tests); any other
// remote address fails to open.
void SetRemoteVideo(const std::string& url, VideoContent content);
void ClearRemoteVideos();

// The platform's route-change notification of the audio session.
inline constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
void PostAudioRouteChange();

// An asset at an address. Making one never fails for a non-empty address;
// loading its values tells whether the address can be opened.
class MediaAsset : public std::enable_shared_from_this<MediaAsset> {
public:
    enum KeyStatus { kUnknown = 0, kLoading = 1, kLoaded = 2, kFailed = 3, kCancelled = 4 };

    static std::shared_ptr<MediaAsset> create(const std::string& url);
    const std::string& url() const { return m_URL; }

    // The completion comes on a later turn of the main queue (standing in for
    // the platform's loading thread); each key is then loaded or failed.
    void loadValuesAsynchronously(std::vector<std::string> keys, std::function<void()> completion);
    KeyStatus statusOfValue(const std::string& key, std::string* error = nullptr) const;
    bool isPlayable() const { return m_Loaded; }
    bool hasVideoTrack() const { return m_Loaded && m_Content.width > 0 && m_Content.height > 0; }
    int naturalWidth() const { return m_Content.width; }
    int naturalHeight() const { return m_Content.height; }
    MediaTime duration() const { return m_Loaded ? m_Content.duration() : MediaTime(); }
    const VideoContent& content() const { return m_Content; }

private:
    friend class MediaPlayerItem;
    explicit MediaAsset(std::string url) : m_URL(std::move(url)) {}
    void load();

    std::string m_URL;
    bool m_Attempted = false;
    bool m_Loaded = false;
    std::string m_Error;
    VideoContent m_Content;
};

// A player item: ready once its asset has loaded, on a later turn.
class MediaPlayerItem {
public:
    enum Status { kStatusUnknown = 0, kStatusReadyToPlay = 1, kStatusFailed = 2 };
    using StatusObserver = std::function<void(Status)>;

    static std::shared_ptr<MediaPlayerItem> create(std::shared_ptr<MediaAsset> asset);
    ~MediaPlayerItem();
    const std::shared_ptr<MediaAsset>& asset() const { return m_Asset; }
    Status status() const { return m_Status; }
    const std::string& error() const { return m_Error; }
    MediaTime duration() const { return m_Status == kStatusReadyToPlay ? m_Asset->duration() : MediaTime(); }
    // Called with the current status at once, then at each change.
    void observeStatus(StatusObserver observer);
    void removeStatusObserver() { m_Observer = nullptr; }
    // The volume of the item's audio mix; our files carry no audio tracks,
    // so there is nothing it changes yet.
    void setAudioMixVolume(float volume) { m_Volume = volume; }
    float audioMixVolume() const { return m_Volume; }

private:
    explicit MediaPlayerItem(std::shared_ptr<MediaAsset> asset);
    void settle();

    std::shared_ptr<MediaAsset> m_Asset;
    Status m_Status = kStatusUnknown;
    std::string m_Error;
    StatusObserver m_Observer;
    float m_Volume = 1.0f;
    std::shared_ptr<bool> m_Alive;
};

// Plays one item on the process clock: its time moves at its rate while the
// clock moves, stops at the item's end and posts the item's end there.
class MediaPlayer {
public:
    using ItemObserver = std::function<void(const std::shared_ptr<MediaPlayerItem>&)>;

    explicit MediaPlayer(std::shared_ptr<MediaPlayerItem> item);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    const std::shared_ptr<MediaPlayerItem>& currentItem() const { return m_Item; }
    void replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item);
    // Called with the current item at once, then at each change.
    void observeCurrentItem(ItemObserver observer);
    void removeCurrentItemObserver() { m_ItemObserver = nullptr; }
    // Posted on the main queue when the time reaches the item's end.
    void setEndHandler(std::function<void()> handler) { m_EndHandler = std::move(handler); }

    void play() { setRate(1.0f); }
    void pause() { setRate(0.0f); }
    float rate() const { return m_Rate; }
    void setRate(float rate);
    // Nanosecond timescale; zero without an item.
    MediaTime currentTime() const;
    void seekToTime(MediaTime time);
    bool allowsExternalPlayback() const { return m_External; }
    void setAllowsExternalPlayback(bool allows) { m_External = allows; }

private:
    int64_t nowNanoseconds() const;
    int64_t endNanoseconds() const;
    void rebase();
    void scheduleEnd();

    std::shared_ptr<MediaPlayerItem> m_Item;
    ItemObserver m_ItemObserver;
    std::function<void()> m_EndHandler;
    float m_Rate = 0.0f;
    int64_t m_Base = 0;          // item time at m_BaseClock, nanoseconds
    uint64_t m_BaseClock = 0;    // process clock then
    uint64_t m_EndTimer = 0;
    bool m_External = true;
    std::shared_ptr<bool> m_Alive;
};

// A reader of an asset's video frames, each with its presentation time.
// Only file assets can be read.
class AssetReaderTrackOutput;
struct VideoSample {
    MediaTime presentationTime;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;  // rows top first, width x 4 bytes each
};

class AssetReader {
public:
    enum Status { kUnknown = 0, kReading = 1, kCompleted = 2, kFailed = 3, kCancelled = 4 };

    // Null, with the reason, for an asset that was not loaded or is remote.
    static std::unique_ptr<AssetReader> create(std::shared_ptr<MediaAsset> asset, std::string* error);
    void setTimeRange(MediaTime start, MediaTime duration);
    bool canAddOutput(const AssetReaderTrackOutput& output) const;
    void addOutput(AssetReaderTrackOutput* output);
    bool startReading();
    void cancelReading();
    Status status() const { return m_Status; }
    const std::string& error() const { return m_Error; }

private:
    friend class AssetReaderTrackOutput;
    explicit AssetReader(std::shared_ptr<MediaAsset> asset) : m_Asset(std::move(asset)) {}

    std::shared_ptr<MediaAsset> m_Asset;
    AssetReaderTrackOutput* m_Output = nullptr;
    MediaTime m_Start = MediaTime::zero();
    MediaTime m_Duration;
    Status m_Status = kUnknown;
    std::string m_Error;
};

class AssetReaderTrackOutput {
public:
    static constexpr uint32_t kPixelFormatBGRA = 0x42475241u;  // 'BGRA'

    // Over the asset's first video track; frames converted to the format.
    AssetReaderTrackOutput(std::shared_ptr<MediaAsset> asset, uint32_t pixelFormat);
    // The next frame within the reader's range; null when there is none,
    // which completes the reading, or while the reader is not reading.
    std::unique_ptr<VideoSample> copyNextSampleBuffer();

private:
    friend class AssetReader;
    std::shared_ptr<MediaAsset> m_Asset;
    uint32_t m_PixelFormat;
    AssetReader* m_Reader = nullptr;
    size_t m_Next = 0;
};

// The full-screen movie player: its view shows the movie; once playing, it
// posts kMoviePlaybackDidFinishNotification with itself as sender after the
// content's duration has passed on the process clock.
inline constexpr const char* kMoviePlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* kMovieDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";

class MoviePlayer {
public:
    // Null when the address cannot be opened.
    static std::unique_ptr<MoviePlayer> create(const std::string& url);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    View& view() { return m_View; }
    View& backgroundView() { return m_Background; }
    void setBackgroundColor(float r, float g, float b, float a) { m_Color[0] = r, m_Color[1] = g, m_Color[2] = b, m_Color[3] = a; }
    const float* backgroundColor() const { return m_Color; }
    void setControlStyle(int64_t style) { m_ControlStyle = style; }
    int64_t controlStyle() const { return m_ControlStyle; }
    void setScalingMode(int64_t mode) { m_ScalingMode = mode; }
    int64_t scalingMode() const { return m_ScalingMode; }
    const VideoContent& content() const { return m_Content; }

    void prepareToPlay() { m_Prepared = true; }
    bool isPreparedToPlay() const { return m_Prepared; }
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return m_Timer != 0; }
    // Seconds played so far.
    double currentPlaybackTime() const;
    // The user leaves full screen: posts kMovieDidExitFullscreenNotification.
    void exitFullscreen();

    static int liveCount();

private:
    explicit MoviePlayer(VideoContent content);

    VideoContent m_Content;
    View m_View;
    View m_Background;
    float m_Color[4] = {0, 0, 0, 1};
    int64_t m_ControlStyle = 0;
    int64_t m_ScalingMode = 0;
    bool m_Prepared = false;
    uint64_t m_Played = 0;       // nanoseconds before the current run
    uint64_t m_StartClock = 0;
    uint64_t m_Timer = 0;
    std::shared_ptr<bool> m_Alive;
};

}  // namespace host
