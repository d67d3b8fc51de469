#include "Platform/Host/WebViews.h"

#include <map>

namespace host {

namespace {
std::map<std::string, std::string>& Failures() {
    static std::map<std::string, std::string> failures;
    return failures;
}
bool s_StoreAvailable = true;
bool s_StoreLoads = true;
}  // namespace

void WebView::loadRequest(const std::string& address) {
    m_LoadedAddresses.push_back(address);
    if (m_Delegate) m_Delegate->webViewDidStartLoad(*this);
    auto failure = Failures().find(address);
    if (failure != Failures().end()) {
        if (m_Delegate) m_Delegate->webViewDidFailLoad(*this, failure->second);
    } else if (m_Delegate) {
        m_Delegate->webViewDidFinishLoad(*this);
    }
}

void WebView::FailLoadsOf(const std::string& address, const std::string& localizedDescription) {
    Failures()[address] = localizedDescription;
}
void WebView::ClearScriptedFailures() { Failures().clear(); }

bool StoreProductViewController::IsAvailable() { return s_StoreAvailable; }
void StoreProductViewController::SetAvailable(bool available) { s_StoreAvailable = available; }
void StoreProductViewController::SetLoadOutcome(bool succeeds) { s_StoreLoads = succeeds; }

void StoreProductViewController::loadProduct(const std::string& itemIdentifier,
                                             const std::function<void(bool)>& completion) {
    m_Item = itemIdentifier;
    if (completion) completion(s_StoreLoads);
}

}  // namespace host
