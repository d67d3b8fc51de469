#include "Plugins/Social/SocialTypes.h"

#include <utility>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

std::function<void()> s_LoginObserver;

}  // namespace

void DrawFriendPicture(const FetchedImage& image, FriendPicture& picture) {
    constexpr int side = FriendPicture::kSide;
    if (image.width > 0 && image.height > 0) {
        for (int y = 0; y < side; ++y) {
            // Row y from the bottom reads the source row that far from its bottom.
            const int sy = image.height - 1 - (y * image.height) / side;
            for (int x = 0; x < side; ++x) {
                const int sx = (x * image.width) / side;
                const uint8_t* from = &image.rgba[(size_t(sy) * image.width + sx) * 4];
                uint8_t* to = &picture.pixels[(size_t(y) * side + x) * 4];
                const unsigned alpha = from[3];
                for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * alpha + 127) / 255);
                to[3] = static_cast<uint8_t>(alpha);
            }
        }
    }
    picture.done = true;
}

std::string ReplyName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '|' || c == ';' || c == ',') c = ' ';
    return out;
}

void SetLoginObserver(std::function<void()> observer) { s_LoginObserver = std::move(observer); }

void NotifyLogin() {
    if (s_LoginObserver) host::RunLoop::main().post(s_LoginObserver);
}

void SendToCommunity(const char* method, const std::string& text, const std::string& logged) {
    std::string shown;
    for (char c : logged) shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    host::HostLog("%s.%s(%s)", kCommunityObject, method, shown.c_str());
    PluginSendMessage(kCommunityObject, method, text.c_str());
}
