#include "UI/Layout/LayoutClasses.h"

#include "UI/Layout/CanvasScaler.h"
#include "UI/Layout/GridLayoutGroup.h"
#include "UI/Layout/LayoutFitters.h"
#include "UI/Layout/LayoutGroup.h"

namespace OrvanEngine::UI {

void AddLayoutClasses(sr::Image& image) {
    image.Add<LayoutGroup>();
    image.Add<LinearLayoutGroup>();
    image.Add<HorizontalLayoutGroup>();
    image.Add<VerticalLayoutGroup>();
    image.Add<GridLayoutGroup::Corner>();
    image.Add<GridLayoutGroup::Axis>();
    image.Add<GridLayoutGroup::Constraint>();
    image.Add<GridLayoutGroup>();
    image.Add<ContentSizeFitter::FitMode>();
    image.Add<ContentSizeFitter>();
    image.Add<AspectRatioFitter::AspectMode>();
    image.Add<AspectRatioFitter>();
    image.Add<CanvasScaler::ScaleMode>();
    image.Add<CanvasScaler::ScreenMatchMode>();
    image.Add<CanvasScaler::Unit>();
    image.Add<CanvasScaler>();
}

}  // namespace OrvanEngine::UI
