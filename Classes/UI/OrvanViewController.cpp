#include "Classes/UI/OrvanViewController.h"

#include <string>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Value.h"
#include "Runtime/Player/ApplicationInterface.h"

namespace {
constexpr const char* kUnit = "Classes/UI/OrvanAppController+ViewHandling";

struct StatusBarCache {
    bool hiddenRead = false, hidden = true;
    bool styleRead = false;
    int style = 0;
};
StatusBarCache s_StatusBar;

void Post(const char* name) {
    OrvanAppController* controller = OrvanAppController::Shared();
    host::NotificationCenter::defaultCenter().post(name, controller ? controller->rootViewController() : nullptr);
}
}  // namespace

int ConvertToOrvanOrientation(int o, unsigned* bit) {
    const int result = o >= 1 && o <= 4 ? o : 1;
    if (bit) *bit = 1u << (result - 1);
    return result;
}

int ConvertToIOSOrientation(int o) { return o >= 1 && o <= 4 ? o : 1; }

unsigned InterfaceOrientationMask(int o) { return o >= 1 && o <= 4 ? 1u << o : 2u; }

bool PrefersStatusBarHiddenImpl() {
    if (!s_StatusBar.hiddenRead) {
        const host::Value* value = host::Bundle::main().objectForInfoDictionaryKey("UIStatusBarHidden");
        s_StatusBar.hidden = value && (value->isBool() || value->isNumber()) ? value->boolValue() : true;
        s_StatusBar.hiddenRead = true;
    }
    return s_StatusBar.hidden;
}

int PreferredStatusBarStyleImpl() {
    if (!s_StatusBar.styleRead) {
        const host::Value* value = host::Bundle::main().objectForInfoDictionaryKey("UIStatusBarStyle");
        const std::string style = value && value->isString() ? value->stringValue() : std::string();
        s_StatusBar.style = style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent";
        s_StatusBar.styleRead = true;
    }
    return s_StatusBar.style;
}

void ResetStatusBarCacheForTesting() { s_StatusBar = StatusBarCache(); }

unsigned SupportedInterfaceOrientationsImpl() {
    const int r = AppGetRequestedOrientation();
    if (r != 5) return InterfaceOrientationMask(r);
    unsigned mask = 0;
    for (int o = 1; o <= 4; ++o)
        if (AppIsOrientationEnabled(1 << (o - 1))) mask |= 1u << o;
    return mask;
}

bool ShouldAutorotateToInterfaceOrientationImpl(int platformOrientation) {
    unsigned bit = 0;
    const int o = ConvertToOrvanOrientation(platformOrientation, &bit);
    const int r = AppGetRequestedOrientation();
    return r == 5 ? AppIsOrientationEnabled(int(bit)) : o == r;
}

void OrvanViewControllerBase::willRotateToInterfaceOrientation(int orientation, double) {
    if (m_OrvanView) m_OrvanView->willRotateTo(ConvertToOrvanOrientation(orientation));
    KeyboardDelegate::StartReorientation();
}

void OrvanViewControllerBase::didRotateFromInterfaceOrientation(int) {
    if (view()) view()->layoutSubviews();
    if (m_OrvanView) m_OrvanView->didRotate();
    KeyboardDelegate::FinishReorientation();
}

void OrvanViewControllerBase::viewWillAppear(bool) { Post("kOrvanMainViewWillAppear"); }
void OrvanViewControllerBase::viewDidAppear(bool) { Post("kOrvanMainViewDidAppear"); }
void OrvanViewControllerBase::viewWillDisappear(bool) { Post("kOrvanMainViewWillDisappear"); }
void OrvanViewControllerBase::viewDidDisappear(bool) { Post("kOrvanMainViewDidDisappear"); }

std::unique_ptr<OrvanViewControllerBase> CreateRootViewController(OrvanView* view) {
    const int r = AppGetRequestedOrientation();
    std::unique_ptr<OrvanViewControllerBase> controller;
    if (!GetSystemVersionFlags().atLeast8_0 || r == 5) {
        controller = std::make_unique<OrvanDefaultViewController>();
    } else {
        switch (r) {
            case 1: controller = std::make_unique<OrvanPortraitOnlyViewController>(); break;
            case 2: controller = std::make_unique<OrvanPortraitUpsideDownOnlyViewController>(); break;
            case 3: controller = std::make_unique<OrvanLandscapeLeftOnlyViewController>(); break;
            case 4: controller = std::make_unique<OrvanLandscapeRightOnlyViewController>(); break;
            default:
                host::HandleAssertionFailure("-[OrvanAppController createOrvanViewControllerForOrientation:]", nullptr,
                                             kUnit, 53, "bad ScreenOrientation provided");
                return nullptr;
        }
    }
    controller->assignOrvanView(view);
    return controller;
}
