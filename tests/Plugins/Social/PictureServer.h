#pragma once

#include <httplib.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace pictest {

// The RGBA pixels (top row first) as a PNG file's bytes.
inline std::string Png(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// A 2 x 1 picture: red, then green.
inline std::string TinyPng() { return Png(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}); }

// On 127.0.0.1: GET /<id>/picture answers 200 with the picture (a 1 x 2
// one, red above blue; ids starting "x" answer 404), and GET /<status>/<kind>
// the status with a PNG ("png"), a text ("text") or nothing.
class PictureServer {
public:
    PictureServer() {
        const std::string png = TinyPng();
        const std::string portrait = Png(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
        m_Server.Get(R"(/([^/]+)/picture)", [portrait](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            res.status = id.starts_with("x") ? 404 : 200;
            if (res.status == 200) res.set_content(portrait, "image/png");
        });
        m_Server.Get(R"(/(\d+)/(\w+))", [png](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            const std::string kind = req.matches[2];
            if (kind == "png") res.set_content(png, "image/png");
            if (kind == "text") res.set_content("hello", "text/plain");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() {
        m_Server.stop();
        m_Thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
};

}  // namespace pictest
