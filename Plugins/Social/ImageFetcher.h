#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A decoded picture: RGBA, 8 bits a channel, top row first.
struct FetchedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
// A PNG or JPEG body decoded; none for anything else.
std::optional<FetchedImage> DecodeFetchedImage(const std::vector<uint8_t>& body);

class ImageFetcher;

// Told on the main thread what a delegate-form download gave.
class ImageFetcherDelegate {
public:
    virtual void imageFetcherDidFetch(ImageFetcher& fetcher, const std::optional<FetchedImage>& image) = 0;
    virtual void imageFetcherDidFailToFetch(ImageFetcher& fetcher, const std::string& url) = 0;

protected:
    ~ImageFetcherDelegate() = default;
};

// Downloads pictures by URL text. A download succeeds when the request ends
// without an error with status 200 and a body that is not empty; the picture
// is then the decoded body (none when it is no picture). Delegate calls are
// posted to the main run loop; the fetcher must outlive its downloads.
class ImageFetcher {
public:
    using Completion = std::function<void(const std::optional<FetchedImage>& image)>;

    ImageFetcher();
    ~ImageFetcher();
    ImageFetcher(const ImageFetcher&) = delete;
    ImageFetcher& operator=(const ImageFetcher&) = delete;

    ImageFetcherDelegate* delegate() const { return m_Delegate; }
    void setDelegate(ImageFetcherDelegate* delegate) { m_Delegate = delegate; }  // not owned

    // On a thread of its own; the completion runs there, also after a failure
    // (with no picture), which the delegate hears as well.
    void fetchImageWithUrl(const std::string& url, Completion completion);
    // On the fetcher's queue, at most five at a time.
    void fetchImageWithUrl(const std::string& url);
    // On the calling thread.
    void fetchImageSyncWithString(const std::string& url);

    void reportSuccess(const std::optional<FetchedImage>& image);
    void reportError(const std::string& url);

    // Waits for the queue's downloads (tests and teardown).
    void waitForQueue();

private:
    struct Queue;
    ImageFetcherDelegate* m_Delegate = nullptr;
    std::unique_ptr<Queue> m_Queue;
};
