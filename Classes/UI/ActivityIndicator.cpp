#include "Classes/UI/ActivityIndicator.h"

#include <memory>

#include "Platform/Host/Screen.h"

namespace {
std::unique_ptr<ActivityIndicator> s_Indicator;
}

ActivityIndicator* ActivityIndicator::Instance() { return s_Indicator.get(); }

void ActivityIndicator::show(host::View* parent) {
    m_Parent = parent;
    if (parent) parent->addSubview(this);
    layoutSubviews();
    startAnimating();
}

void ActivityIndicator::layoutSubviews() {
    if (!m_Parent) return;
    const host::Rect b = m_Parent->bounds();
    setCenter(host::Point{b.size.width * 0.5, b.size.height * 0.5});
}

void ShowActivityIndicator(host::View* parent, int style) {
    if (s_Indicator || style < 0) return;
    s_Indicator = std::make_unique<ActivityIndicator>(style);
    s_Indicator->setContentScaleFactor(host::Screen::main()->nativeScale());
    s_Indicator->show(parent);
}

void HideActivityIndicator() {
    if (!s_Indicator) return;
    s_Indicator->stopAnimating();
    s_Indicator->removeFromSuperview();
    s_Indicator.reset();
}
