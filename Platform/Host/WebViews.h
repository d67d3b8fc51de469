#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/View.h"

namespace host {

class WebView;

// Told what happens to a web view's loads.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoad(WebView&, const std::string& /*localizedDescription*/) {}
};

// A headless web view: it records what it is asked to show. An address
// given to FailLoadsOf fails with that description, on the next load.
class WebView : public View {
public:
    void setDelegate(WebViewDelegate* delegate) { m_Delegate = delegate; }
    void setScalesPageToFit(bool on) { m_ScalesPageToFit = on; }
    bool scalesPageToFit() const { return m_ScalesPageToFit; }
    void loadRequest(const std::string& address);
    void loadHTMLString(const std::string& html) { m_LoadedHTML.push_back(html); }
    const std::vector<std::string>& loadedAddresses() const { return m_LoadedAddresses; }
    const std::vector<std::string>& loadedHTML() const { return m_LoadedHTML; }

    static void FailLoadsOf(const std::string& address, const std::string& localizedDescription);
    static void ClearScriptedFailures();

private:
    WebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    std::vector<std::string> m_LoadedAddresses;
    std::vector<std::string> m_LoadedHTML;
};

// The in-application store page. Available only where the system has it
// (SetAvailable); a product load answers with the scripted outcome.
class StoreProductViewController {
public:
    static bool IsAvailable();
    static void SetAvailable(bool available);
    static void SetLoadOutcome(bool succeeds);
    // The completion runs at once with the outcome.
    void loadProduct(const std::string& itemIdentifier, const std::function<void(bool loaded)>& completion);
    const std::string& itemIdentifier() const { return m_Item; }
    bool presented = false;

private:
    std::string m_Item;
};

}  // namespace host
