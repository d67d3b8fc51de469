#pragma once
#include "Platform/Host/View.h"

namespace host {

// A spinning wheel of a platform style (0 large white, 1 white, 2 grey).
// The host draws nothing; it keeps the style and whether it spins.
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(int style) : View(Rect{Point{}, Size{style == 0 ? 37.0 : 20.0, style == 0 ? 37.0 : 20.0}}), m_Style(style) {}
    int style() const { return m_Style; }
    bool isAnimating() const { return m_Animating; }
    void startAnimating() { m_Animating = true; }
    void stopAnimating() { m_Animating = false; }
    Point center() const {
        const Rect f = frame();
        return Point{f.origin.x + f.size.width * 0.5, f.origin.y + f.size.height * 0.5};
    }
    void setCenter(Point c) {
        Rect f = frame();
        f.origin = Point{c.x - f.size.width * 0.5, c.y - f.size.height * 0.5};
        setFrame(f);
    }

private:
    int m_Style = 0;
    bool m_Animating = false;
};

}  // namespace host
