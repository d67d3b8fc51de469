#include "Platform/Host/View.h"

#include <algorithm>

#include "Platform/Host/Window.h"

namespace host {

View::View(Rect frame) : m_Frame(frame) { m_Layer.setBounds(frame.size); }

View::~View() {
    removeFromSuperview();
    for (View* child : m_Subviews) child->m_Superview = nullptr;
}

void View::setFrame(Rect frame) {
    Size old = m_Frame.size;
    m_Frame = frame;
    m_Layer.setBounds(frame.size);
    if (!(old == frame.size)) resizeSubviews(old);
}

void View::setBoundsSize(Size size) { setFrame(Rect{m_Frame.origin, size}); }

void View::resizeSubviews(Size oldSize) {
    if (!m_AutoresizesSubviews) return;
    double dw = m_Frame.size.width - oldSize.width;
    double dh = m_Frame.size.height - oldSize.height;
    for (View* child : m_Subviews) {
        Rect f = child->frame();
        if (child->m_Autoresizing & FlexibleWidth) f.size.width += dw;
        if (child->m_Autoresizing & FlexibleHeight) f.size.height += dh;
        if (!(f == child->frame())) child->setFrame(f);
    }
}

void View::setContentScaleFactor(double scale) {
    m_ContentScale = scale;
    m_Layer.setContentsScale(scale);
}

void View::addSubview(View* view) {
    if (!view || view == this || isDescendantOf(view)) return;
    view->removeFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void View::removeFromSuperview() {
    if (!m_Superview) return;
    auto& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void View::bringSubviewToFront(View* view) {
    auto it = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (it == m_Subviews.end()) return;
    m_Subviews.erase(it);
    m_Subviews.push_back(view);
}

Window* View::window() const {
    const View* v = this;
    while (v->m_Superview) v = v->m_Superview;
    return const_cast<Window*>(dynamic_cast<const Window*>(v));
}

bool View::isDescendantOf(const View* other) const {
    for (const View* v = this; v; v = v->m_Superview)
        if (v == other) return true;
    return false;
}

View* View::findViewNamed(const std::string& name) {
    if (m_Name == name) return this;
    for (View* child : m_Subviews)
        if (View* found = child->findViewNamed(name)) return found;
    return nullptr;
}

Point View::convertPointToWindow(Point p) const {
    // The window itself is the root of its coordinates.
    for (const View* v = this; v && v->m_Superview; v = v->m_Superview) {
        p.x += v->m_Frame.origin.x;
        p.y += v->m_Frame.origin.y;
    }
    return p;
}

Point View::convertPointFromWindow(Point p) const {
    Point origin = convertPointToWindow(Point{});
    return Point{p.x - origin.x, p.y - origin.y};
}

Point View::convertPointToView(Point p, const View* other) const {
    Point w = convertPointToWindow(p);
    return other ? other->convertPointFromWindow(w) : w;
}

Point Touch::locationInView(const View* other) const {
    return view ? view->convertPointToView(location, other) : location;
}

Point Touch::previousLocationInView(const View* other) const {
    return view ? view->convertPointToView(previousLocation, other) : previousLocation;
}

}  // namespace host
