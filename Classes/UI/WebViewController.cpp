#include "Classes/UI/WebViewController.h"

#include "Platform/Host/Application.h"
#include "Platform/Host/View.h"
#include "Platform/Host/Window.h"
#include "Runtime/Player/PlayerPause.h"

WebViewController::WebViewController()
    : m_WebView(std::make_unique<host::WebView>()), m_CloseButton(std::make_unique<host::View>()) {
    m_WebView->setFrame(host::Rect{{0, 16}, {320, 432}});
    m_WebView->setScalesPageToFit(true);
    m_WebView->setDelegate(this);
    m_WebView->setName("WebView");
    m_CloseButton->setFrame(host::Rect{{0, 448}, {320, 32}});
    m_CloseButton->setName("Close");
}

WebViewController::~WebViewController() {
    m_WebView->setDelegate(nullptr);
    m_WebView->removeFromSuperview();
    m_CloseButton->removeFromSuperview();
}

void WebViewController::load(const std::string& address) {
    if (host::Window* key = host::Window::keyWindow()) {
        key->addSubview(m_WebView.get());
        key->addSubview(m_CloseButton.get());
    }
    if (host::Application* app = host::Application::shared()) app->setStatusBarHidden(false);
    m_WebView->loadRequest(address);
}

void WebViewController::action() {
    m_WebView->removeFromSuperview();
    m_CloseButton->removeFromSuperview();
    if (host::Application* app = host::Application::shared()) app->setStatusBarHidden(true);
    PlayerSetPause(0);
}

std::string WebViewController::ErrorPage(const std::string& localizedDescription) {
    std::string escaped;
    for (char c : localizedDescription) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + escaped + "</font></center></html>";
}

void WebViewController::webViewDidFailLoad(host::WebView& view, const std::string& localizedDescription) {
    view.loadHTMLString(ErrorPage(localizedDescription));
}
