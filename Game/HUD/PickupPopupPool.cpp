#include "Game/HUD/PickupPopupPool.h"

#include <algorithm>

#include "Game/Framework/Names.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/HUD/PickupPopups.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector3;

PickupPopupPool::PickupPopupPool(sr::Ref<OrvanEngine::GameObject> popupTemplate, int32_t poolSize,
                                 sr::Ref<OrvanEngine::AnimationCurve> speedCurve, sr::Ref<System::String> anchorName,
                                 float lifetime, float anchorYOffset, OrvanEngine::Color plainColour,
                                 OrvanEngine::Color iconColour)
    : popupTemplate(std::move(popupTemplate)),
      poolSize(std::max(1, poolSize)),
      lifetime(lifetime),
      speedCurve(std::move(speedCurve)),
      anchorName(std::move(anchorName)),
      anchorYOffset(anchorYOffset),
      plainColour(plainColour),
      iconColour(iconColour) {}

void PickupPopupPool::Build() {
    BuildPool(popupTemplate, poolSize);
    Reset();
    cameras->Find();
    Listen({Events::PickupAmount, Events::BonusAmount});
}

void PickupPopupPool::BuildPool(const sr::Ref<OrvanEngine::GameObject>& original, int32_t size) {
    popups = sr::NewArray<sr::Ref<PickupPopup>>(size);
    const sr::Ref<OrvanEngine::Transform> from = original->get_transform();
    from->set_position(Vector3(0.f, 0.f, 0.f));
    from->set_localPosition(Vector3(0.f, 0.f, 0.f));
    original->SetActive(true);
    (*popups)[0] = sr::New<PickupPopup>(original);
    for (int32_t i = 1; i < size; ++i) {
        const sr::Ref<OrvanEngine::GameObject> clone = OrvanEngine::Object::Instantiate(original);
        const sr::Ref<OrvanEngine::Transform> to = clone->get_transform();
        to->set_parent(from->get_parent());
        to->set_localScale(from->get_localScale());
        to->set_localRotation(from->get_localRotation());
        to->set_localPosition(from->get_localPosition());
        (*popups)[i] = sr::New<PickupPopup>(clone);
        // The clone's trigger plays the clone's animation, its colour goes to the clone's label.
        if (const auto trigger = clone->GetComponentInChildren<Panelkit::UIPlayAnimation>(); trigger != nullptr)
            trigger->target = clone->GetComponentInChildren<OrvanEngine::Animation>();
        if (const auto holder = clone->GetComponentInChildren<HudLabelColour>(); holder != nullptr)
            holder->label = (*popups)[i]->label;
    }
}

void PickupPopupPool::Free(const sr::Ref<PickupPopup>& popup) {
    popup->free = true;
    popup->gameObject->SetActive(false);
    popup->rise = popup->offset = 0.f;
    popup->position = Vector3(0.f, 0.f, 0.f);
}

void PickupPopupPool::Reset() {
    for (int32_t i = 0; i < popups->Length(); ++i) {
        const sr::Ref<PickupPopup>& popup = (*popups)[i];
        Free(popup);
        popup->age = 0.f;
        if (popup->mover != nullptr) {
            popup->mover->get_transform()->set_position(Vector3(0.f, 0.f, 0.f));
            popup->mover->get_transform()->set_localPosition(Vector3(0.f, 0.f, 0.f));
        }
    }
    cursor = 0;
}

void PickupPopupPool::Step() {
    const float dt = Time::get_deltaTime();
    for (int32_t i = 0; i < popups->Length(); ++i) {
        const sr::Ref<PickupPopup>& popup = (*popups)[i];
        if (popup->free) continue;
        popup->age += dt;
        if (popup->age >= lifetime) {
            Free(popup);
            if (popup->mover != nullptr) popup->mover->get_transform()->set_localPosition(Vector3(0.f, 0.f, 0.f));
            continue;
        }
        const float speed = speedCurve != nullptr ? speedCurve->Evaluate(popup->age) : 0.f;
        popup->rise += speed * dt;
        if (popup->mover != nullptr) popup->mover->get_transform()->Translate(0.f, speed * dt, 0.f);
    }
}

Vector3 PickupPopupPool::UpdateAnchor() {
    anchorPosition = GetAnchorPosition(anchorName, anchorYOffset);
    return anchorPosition;
}

Vector3 PickupPopupPool::GetAnchorPosition(const sr::Ref<System::String>& name, float yOffset) {
    Vector3 world;
    const sr::Ref<OrvanEngine::GameObject> model = PlayerCharacter::get_ModelObject();
    if (model != nullptr && model->get_activeSelf()) {
        world = model->get_transform()->get_position();
    } else {
        const sr::Ref<OrvanEngine::Transform> anchor = PlayerCharacter::FindTransform(name);
        if (anchor == nullptr) return Vector3(0.f, 0.f, 0.f);
        world = anchor->get_position();
    }
    cameras->Find();
    if (!cameras->Ready()) return anchorPosition;  // nothing to project with: the last anchor stays
    const Vector3 p = cameras->ProjectInside(world, kAnchorMarginX, kAnchorMarginY);
    return Vector3(p.x, p.y + yOffset, 0.f);
}

void PickupPopupPool::ShowIconAmount(int32_t amount, int32_t iconIndex, bool scaleByAmount) {
    Open(amount, SessionState::IconName(iconIndex), false, scaleByAmount);
}

void PickupPopupPool::ShowBonusAmount(int32_t amount) { Open(amount, sr::Str(Names::PopupBonusIcon), true, false); }

sr::Ref<PickupPopup> PickupPopupPool::FindMergeable(const sr::Ref<System::String>& iconName) const {
    if (Time::get_realtimeSinceStartup() - lastOpenRealtime >= kMergeWindow) return nullptr;
    for (int32_t i = 0; i < popups->Length(); ++i) {
        const sr::Ref<PickupPopup>& popup = (*popups)[i];
        if (popup->free || popup->age > kMergeWindow || popup->icon == nullptr) continue;
        const sr::Ref<System::String> shown = popup->icon->get_spriteName();
        if (shown.get() != nullptr && iconName.get() != nullptr && shown == iconName) return popup;
    }
    return nullptr;
}

sr::Ref<PickupPopup> PickupPopupPool::OpenNew(int32_t amount) {
    lastOpenRealtime = Time::get_realtimeSinceStartup();
    cursor = (cursor + 1) % popups->Length();
    const sr::Ref<PickupPopup> popup = (*popups)[cursor];
    popup->gameObject->SetActive(true);
    popup->free = false;
    popup->age = popup->rise = 0.f;
    float lowest = 0.f;
    for (int32_t i = 0; i < popups->Length(); ++i)
        lowest = std::min(lowest, (*popups)[i]->rise + (*popups)[i]->offset);
    popup->offset = lowest - 0.1f;
    popup->position = anchorPosition;
    if (popup->mover != nullptr) {
        // The anchor is a point of the HUD camera's world: the mover goes
        // there whatever the scale of the HUD above it.
        popup->mover->get_transform()->set_position(popup->position);
        popup->mover->get_transform()->Translate(0.f, popup->offset, 0.f);
    }
    popup->amount = amount;
    return popup;
}

void PickupPopupPool::ApplyIcon(const sr::Ref<PickupPopup>& popup, const sr::Ref<System::String>& iconName,
                                bool scaleByAmount) {
    const bool hasIcon = iconName.get() != nullptr && iconName->Length() > 0;
    if (popup->icon != nullptr) {
        popup->icon->set_spriteName(iconName);
        popup->icon->get_gameObject()->SetActive(hasIcon);
        if (hasIcon) popup->icon->MakePixelPerfect();
    }
    float scale = hasIcon ? 1.f : 1.2f;
    if (scaleByAmount) scale = std::clamp(1.2f * static_cast<float>(popup->amount / 5000), 1.2f, 5.f);
    if (popup->mover != nullptr) popup->mover->get_transform()->set_localScale(Vector3(scale, scale, 1.f));
    Toggle(popup->gameObject);
}

void PickupPopupPool::ApplyText(const sr::Ref<PickupPopup>& popup, const sr::Ref<System::String>& iconName,
                                bool bonus) {
    if (popup->icon != nullptr) popup->icon->set_alpha(1.f);
    if (popup->label == nullptr) return;
    popup->label->set_alpha(1.f);
    popup->label->set_text(Fill(bonus ? Names::PopupBonusPrefix : Names::PopupPlainPrefix,
                                NumberFormatter::Format(popup->amount)));
    const bool hasIcon = iconName.get() != nullptr && iconName->Length() > 0;
    if (const auto holder = popup->label->GetComponent<HudLabelColour>(); holder != nullptr)
        holder->SetColour(hasIcon ? iconColour : plainColour);
}

void PickupPopupPool::Open(int32_t amount, const sr::Ref<System::String>& iconName, bool bonus, bool scaleByAmount) {
    if (!InRunHudPanel::get_HudEnabled()) return;
    sr::Ref<PickupPopup> popup = FindMergeable(iconName);
    if (popup.get() != nullptr) {
        popup->amount += amount;
        popup->age = 0.f;
        if (const auto animation = popup->gameObject->GetComponentInChildren<OrvanEngine::Animation>();
            animation != nullptr)
            animation->Rewind();
        if (popup->mover != nullptr) {
            const float x = popup->mover->get_transform()->get_localScale().x;
            popup->mover->get_transform()->set_localScale(Vector3(x, x, 1.f));
        }
    } else {
        popup = OpenNew(amount);
        ApplyIcon(popup, iconName, scaleByAmount);
    }
    ApplyText(popup, iconName, bonus);
}

}  // namespace Game
