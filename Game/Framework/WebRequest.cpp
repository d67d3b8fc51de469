#include "Game/Framework/WebRequest.h"

#include <string>

namespace Game {

namespace {
constexpr int32_t kUrlTableSize = 32;
}

sr::Ref<WebRequest> WebRequest::Start(int32_t id, bool keepCopy) {
    auto request = sr::New<WebRequest>(id, keepCopy);
    request->url = GetUrl(id);
    if (request->url.get() == nullptr || request->url->Length() == 0) {
        request->error = sr::Str("No URL for web request entry " + std::to_string(id));
        return request;
    }
    request->download = OrvanEngine::WWW::New(request->url);
    return request;
}

sr::Ref<System::Object> WebRequest::get_Coroutine() const { return download; }

bool WebRequest::get_IsDone() { return download.get() == nullptr || download->get_isDone(); }

WebRequest::StringRef WebRequest::get_Error() {
    if (error.get() != nullptr) return error;
    if (download.get() == nullptr || !download->get_isDone()) return nullptr;
    return download->get_error();
}

WebRequest::StringRef WebRequest::get_Text() {
    if (download.get() == nullptr || !download->get_isDone()) return nullptr;
    return download->get_text();
}

void WebRequest::SetUrl(int32_t id, const StringRef& address) {
    if (urlTable.get() == nullptr) urlTable = sr::Array<StringRef>::New(kUrlTableSize);
    (*urlTable)[id] = address;
}

WebRequest::StringRef WebRequest::GetUrl(int32_t id) {
    if (urlTable.get() == nullptr || id < 0 || id >= urlTable->Length()) return nullptr;
    return (*urlTable)[id];
}

}  // namespace Game
