#include "UI/UIImage.h"

#include "UI/Controls/Button.h"
#include "UI/Controls/Image.h"
#include "UI/Controls/InputField.h"
#include "UI/Controls/RawImage.h"
#include "UI/Controls/ScrollRect.h"
#include "UI/Controls/Scrollbar.h"
#include "UI/Controls/Selectable.h"
#include "UI/Controls/Slider.h"
#include "UI/Controls/StateColors.h"
#include "UI/Controls/Text.h"
#include "UI/Controls/Toggle.h"
#include "UI/Controls/ToggleGroup.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/ColorTween.h"
#include "UI/Core/Graphic.h"
#include "UI/Core/Mask.h"
#include "UI/Core/MaskableGraphic.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/EventSystem/EventSystemClasses.h"
#include "UI/Layout/LayoutClasses.h"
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
        AddLayoutClasses(*i);
        i->Add<ColorTweenEvent>();
        i->Add<Graphic>();
        i->Add<MaskableGraphic>();
        i->Add<Mask>();
        i->Add<VertexEffect>();
        i->Add<Shadow>();
        i->Add<Outline>();
        i->Add<PositionAsUV1>();
        AddEventSystemClasses(*i);
        i->Add<Image::Type>();
        i->Add<Image::FillMethod>();
        i->Add<Image>();
        i->Add<StateColors>();
        i->Add<StateTriggerNames>();
        i->Add<NavigationMode>();
        i->Add<Navigation>();
        i->Add<Selectable::Transition>();
        i->Add<Selectable::SelectionState>();
        i->Add<SpriteState>();
        i->Add<Selectable>();
        i->Add<ButtonClickEvent>();
        i->Add<Button>();
        i->Add<FontSettings>();
        i->Add<Text>();
        i->Add<Toggle::ToggleTransition>();
        i->Add<ToggleEvent>();
        i->Add<Toggle>();
        i->Add<ToggleGroup>();
        i->Add<RawImage>();
        i->Add<ScrollbarDirection>();
        i->Add<ScrollbarAxis>();
        i->Add<ScrollEvent>();
        i->Add<Scrollbar>();
        i->Add<ScrollRect::MovementType>();
        i->Add<ScrollRectEvent>();
        i->Add<ScrollRect>();
        i->Add<SliderDirection>();
        i->Add<SliderEvent>();
        i->Add<Slider>();
        i->Add<InputField::ContentType>();
        i->Add<InputField::InputType>();
        i->Add<InputField::LineType>();
        i->Add<InputField::CharacterValidation>();
        i->Add<InputField::EditState>();
        i->Add<InputField::EndEditEvent>();
        i->Add<InputField::ValueChangedEvent>();
        i->Add<InputField>();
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
    ResetSelectableList();
    FontTextureTracker::Reset();
    Text::ResetShared();
    InputField::ResetShared();
}

}  // namespace OrvanEngine::UI
