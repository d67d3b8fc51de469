#pragma once
#include "Platform/Host/ActivityIndicatorView.h"

// The loading indicator centred on the splash view. One at a time.
class ActivityIndicator : public host::ActivityIndicatorView {
public:
    using host::ActivityIndicatorView::ActivityIndicatorView;
    static ActivityIndicator* Instance();
    // Added to the parent, centred, spinning.
    void show(host::View* parent);
    void layoutSubviews() override;
    host::View* parent() const { return m_Parent; }

private:
    host::View* m_Parent = nullptr;  // not owned
};

// Nothing for a negative style or while an indicator exists.
void ShowActivityIndicator(host::View* parent, int style);
void HideActivityIndicator();
