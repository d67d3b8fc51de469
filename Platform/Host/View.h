#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/Geometry.h"
#include "Platform/Host/Layer.h"
#include "Platform/Host/Touch.h"

namespace host {

class Window;

// The trait of a view whose touches go straight to it (a game's view).
inline constexpr uint64_t kAccessibilityTraitAllowsDirectInteraction = 1ull << 13;

// A rectangle of the view tree with a layer. Views do not own each other:
// whoever makes a view keeps it; a destroyed view leaves its superview and
// lets go of its subviews.
class View {
public:
    enum AutoresizingMask : unsigned {
        FlexibleWidth = 1u << 1,
        FlexibleHeight = 1u << 4,
    };

    explicit View(Rect frame = {});
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    Rect frame() const { return m_Frame; }
    void setFrame(Rect frame);
    // Origin (0, 0), the frame's size.
    Rect bounds() const { return Rect{Point{}, m_Frame.size}; }
    void setBoundsSize(Size size);
    // Bounds with an origin other than 0 keep only their size here.
    void setBounds(Rect bounds) { setBoundsSize(bounds.size); }
    // Turns the view about its centre; the frame is not recomputed.
    AffineTransform transform() const { return m_Transform; }
    void setTransform(AffineTransform transform) { m_Transform = transform; }

    double contentScaleFactor() const { return m_ContentScale; }
    void setContentScaleFactor(double scale);

    Layer& layer() { return m_Layer; }
    const Layer& layer() const { return m_Layer; }

    View* superview() const { return m_Superview; }
    const std::vector<View*>& subviews() const { return m_Subviews; }
    // Moves the view from its current superview; the last subview is the front one.
    void addSubview(View* view);
    void removeFromSuperview();
    void bringSubviewToFront(View* view);
    Window* window() const;
    bool isDescendantOf(const View* other) const;

    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }
    // Depth-first search of this tree by name (this view included).
    View* findViewNamed(const std::string& name);

    bool isHidden() const { return m_Hidden; }
    void setHidden(bool hidden) { m_Hidden = hidden; }
    bool autoresizesSubviews() const { return m_AutoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_AutoresizesSubviews = on; }
    bool isMultipleTouchEnabled() const { return m_MultipleTouch; }
    void setMultipleTouchEnabled(bool on) { m_MultipleTouch = on; }
    bool isExclusiveTouch() const { return m_ExclusiveTouch; }
    void setExclusiveTouch(bool on) { m_ExclusiveTouch = on; }
    // Accessibility: the view is an element with these trait bits.
    bool isAccessibilityElement() const { return m_AccessibilityElement; }
    void setIsAccessibilityElement(bool on) { m_AccessibilityElement = on; }
    uint64_t accessibilityTraits() const { return m_AccessibilityTraits; }
    void setAccessibilityTraits(uint64_t traits) { m_AccessibilityTraits = traits; }
    unsigned autoresizingMask() const { return m_Autoresizing; }
    void setAutoresizingMask(unsigned mask) { m_Autoresizing = mask; }

    // Converts between this view's points and another's (null: the window's).
    Point convertPointToView(Point p, const View* other) const;
    Point convertPointToWindow(Point p) const;
    Point convertPointFromWindow(Point p) const;

    virtual void layoutSubviews() {}
    virtual void touchesBegan(const TouchSet&, const TouchEvent&) {}
    virtual void touchesMoved(const TouchSet&, const TouchEvent&) {}
    virtual void touchesEnded(const TouchSet&, const TouchEvent&) {}
    virtual void touchesCancelled(const TouchSet&, const TouchEvent&) {}

private:
    void resizeSubviews(Size oldSize);

    Rect m_Frame;
    double m_ContentScale = 1.0;
    Layer m_Layer;
    View* m_Superview = nullptr;
    std::vector<View*> m_Subviews;
    std::string m_Name;
    AffineTransform m_Transform;
    bool m_Hidden = false;
    bool m_AutoresizesSubviews = true;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_AccessibilityElement = false;
    uint64_t m_AccessibilityTraits = 0;
    unsigned m_Autoresizing = 0;
};

}  // namespace host
