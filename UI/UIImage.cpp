#include "UI/UIImage.h"

#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/ColorTween.h"
#include "UI/Core/Graphic.h"
#include "UI/Core/Mask.h"
#include "UI/Core/MaskableGraphic.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventSystemClasses.h"
#include "UI/Layout/LayoutElement.h"
#include "UI/Layout/LayoutInterfaces.h"
#include "UI/Layout/LayoutRebuilder.h"

namespace OrvanEngine::UI {

sr::Image* RegisterImage_UI() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("UI");
        i->Add<RebuildPhase>();
        i->Add<IRebuildElement>();
        i->Add<UIComponentBase>();
        i->Add<ILayoutElement>();
        i->Add<ILayoutController>();
        i->Add<ILayoutGroup>();
        i->Add<ILayoutSelfController>();
        i->Add<ILayoutIgnorer>();
        i->Add<IMaterialModifier>();
        i->Add<IVertexModifier>();
        i->Add<IGraphicEnabledDisabled>();
        i->Add<IMask>();
        i->Add<IMaskable>();
        i->Add<LayoutElement>();
        i->Add<LayoutRebuilder>();
        i->Add<ColorTweenEvent>();
        i->Add<Graphic>();
        i->Add<MaskableGraphic>();
        i->Add<Mask>();
        i->Add<VertexEffect>();
        i->Add<Shadow>();
        i->Add<Outline>();
        i->Add<PositionAsUV1>();
        AddEventSystemClasses(*i);
        LayoutRebuilder::Subscribe();
        return i;
    }();
    return image;
}

void ResetLibraryState() {
    CanvasRebuildRegistry::instance().Reset();
    CanvasGraphicRegistry::instance().Reset();
    ComponentListPool::Pool().Reset();
    CanvasListPool::Pool().Reset();
    StencilMaterial::Reset();
    Graphic::ResetShared();
    ResetEventSystemState();
}

}  // namespace OrvanEngine::UI
