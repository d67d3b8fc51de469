#include "Plugins/Social/ImageFetcher.h"

#include <curl/curl.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <semaphore>
#include <thread>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Bridge/GameServerRequest.h"
#include "Plugins/Bridge/TransferStop.h"

namespace {

struct Download {
    bool succeeded = false;
    std::vector<uint8_t> body;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

Download Get(const std::string& url) {
    Download result;
    CURL* curl = curl_easy_init();
    if (!curl) return result;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Pictures the game's own server hands out come over its https with its root.
    plugins::TrustGameServerRootFor(curl, url);
    plugins::EndWithTheExit(curl);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    result.succeeded = status == 200 && !result.body.empty();
    return result;
}

std::optional<FetchedImage> DecodePng(const std::vector<uint8_t>& body) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, body.data(), body.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    FetchedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

std::optional<FetchedImage> DecodeJpeg(const std::vector<uint8_t>& body) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &JpegFail;
    FetchedImage out;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, body.data(), static_cast<unsigned long>(body.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + size_t(info.output_scanline) * size_t(out.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

}  // namespace

std::optional<FetchedImage> DecodeFetchedImage(const std::vector<uint8_t>& body) {
    if (body.size() >= 3 && body[0] == 0xFF && body[1] == 0xD8 && body[2] == 0xFF) return DecodeJpeg(body);
    if (body.size() >= 8 && png_sig_cmp(body.data(), 0, 8) == 0) return DecodePng(body);
    return std::nullopt;
}

struct ImageFetcher::Queue {
    std::counting_semaphore<5> slots{5};
    std::mutex mutex;
    std::vector<std::thread> threads;

    void start(std::function<void()> work) {
        std::lock_guard<std::mutex> lock(mutex);
        threads.emplace_back(std::move(work));
    }
    void join() {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(mutex);
            running.swap(threads);
        }
        for (std::thread& t : running) t.join();
    }
};

ImageFetcher::ImageFetcher() : m_Queue(std::make_unique<Queue>()) {}

ImageFetcher::~ImageFetcher() { waitForQueue(); }

void ImageFetcher::fetchImageWithUrl(const std::string& url, Completion completion) {
    m_Queue->start([this, url, completion = std::move(completion)] {
        Download download = Get(url);
        if (download.succeeded) {
            completion(DecodeFetchedImage(download.body));
            return;
        }
        host::RunLoop::main().post([this, url] { reportError(url); });
        completion(std::nullopt);
    });
}

void ImageFetcher::fetchImageWithUrl(const std::string& url) {
    m_Queue->start([this, url] {
        m_Queue->slots.acquire();
        fetchImageSyncWithString(url);
        m_Queue->slots.release();
    });
}

void ImageFetcher::fetchImageSyncWithString(const std::string& url) {
    Download download = Get(url);
    if (download.succeeded) {
        std::optional<FetchedImage> image = DecodeFetchedImage(download.body);
        host::RunLoop::main().post([this, image = std::move(image)] { reportSuccess(image); });
    } else {
        host::RunLoop::main().post([this, url] { reportError(url); });
    }
}

void ImageFetcher::reportSuccess(const std::optional<FetchedImage>& image) {
    if (m_Delegate) m_Delegate->imageFetcherDidFetch(*this, image);
}

void ImageFetcher::reportError(const std::string& url) {
    if (m_Delegate) m_Delegate->imageFetcherDidFailToFetch(*this, url);
}

void ImageFetcher::waitForQueue() { m_Queue->join(); }
