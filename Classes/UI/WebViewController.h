#pragma once
#include <memory>
#include <string>

#include "Platform/Host/WebViews.h"

namespace host {
class View;
}

// A page shown inside the application over the key window, with a "Close"
// button below it. Showing it is the caller's business (and so is pausing
// the engine); closing it resumes the engine.
class WebViewController : private host::WebViewDelegate {
public:
    WebViewController();
    ~WebViewController() override;

    // Shows the views and starts loading the address.
    void load(const std::string& address);
    // The Close button: hides the views and resumes the engine.
    void action();

    host::WebView& webView() { return *m_WebView; }
    host::View& closeButton() { return *m_CloseButton; }

    // The error page of a failed load; the description is HTML-escaped.
    static std::string ErrorPage(const std::string& localizedDescription);

private:
    void webViewDidFailLoad(host::WebView& view, const std::string& localizedDescription) override;

    std::unique_ptr<host::WebView> m_WebView;
    std::unique_ptr<host::View> m_CloseButton;
};
