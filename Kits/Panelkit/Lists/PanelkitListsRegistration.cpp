#include "Kits/Panelkit/Lists/PanelkitListsRegistration.h"

#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/Lists/UIDragScrollView.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"

namespace Panelkit {

void RegisterPanelkitLists(sr::Image* image) {
    image->Add<UIScrollView>();
    image->Add<UIDragScrollView>();
    image->Add<UIGrid>();
    image->Add<UICenterOnChild>();
}

}  // namespace Panelkit
