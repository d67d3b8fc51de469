#include "Game/Map/NotificationBanner.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Menus/MenuNames.h"
#include "Kits/Panelkit/UIAtlas.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

sr::Ref<BannerMessage> BannerMessage::Make(StringRef text, BannerMessageKind kind,
                                           sr::Ref<BannerTextProvider> provider, StringRef iconId, float duration) {
    auto message = sr::New<BannerMessage>();
    message->text = std::move(text);
    message->kind = kind;
    message->provider = std::move(provider);
    message->iconId = std::move(iconId);
    message->duration = duration;
    return message;
}

bool BannerMessage::SameAs(const BannerMessage& other) const {
    return kind == other.kind && text == other.text && OrvanEngine::Mathf::Approximately(duration, other.duration) &&
           provider.get() == other.provider.get() && iconId == other.iconId;
}

sr::Ref<NotificationBanner> NotificationBanner::Required() {
    const sr::Ref<NotificationBanner> banner = get_Instance();
    if (banner == nullptr) throw sr::Error<System::NullReferenceException>("no notification banner");
    return banner;
}

void NotificationBanner::Show(StringRef text, StringRef iconId, bool urgent, float duration) {
    const sr::Ref<NotificationBanner> banner = get_Instance();
    if (banner == nullptr || System::String::IsNullOrEmpty(text) || banner->queue == nullptr) return;
    const auto message = BannerMessage::Make(text, BannerMessageKind::Plain, nullptr, iconId, duration);
    MessageList& queue = *banner->queue;
    if (banner->LabelShows(text)) return;
    if (urgent) {
        if (queue.get_Count() > 0 && queue[0]->SameAs(*message)) return;
        queue.Insert(0, message);
        banner->timeLeft = 0.f;
    } else {
        if (queue.get_Count() > 0 && queue[queue.get_Count() - 1]->SameAs(*message)) return;
        queue.Add(message);
    }
}

void NotificationBanner::EnqueueLive(sr::Ref<BannerTextProvider> provider, float duration) {
    const sr::Ref<NotificationBanner> banner = Required();
    if (banner->queue == nullptr) return;
    if (provider == nullptr) throw sr::Error<System::NullReferenceException>("no text provider");
    const auto message = BannerMessage::Make(provider->Invoke(), BannerMessageKind::Live, provider, nullptr, duration);
    MessageList& queue = *banner->queue;
    if (queue.get_Count() > 0 && !banner->LabelShows(message->text) && queue[queue.get_Count() - 1]->SameAs(*message))
        return;
    queue.Add(message);
}

void NotificationBanner::SetCurrentDuration(float seconds) {
    const sr::Ref<NotificationBanner> banner = Required();
    if (banner->showing) banner->timeLeft = seconds;
    else if (banner->queue != nullptr && banner->queue->get_Count() > 0) (*banner->queue)[0]->duration = seconds;
}

void NotificationBanner::ClearQueue() {
    const sr::Ref<NotificationBanner> banner = Required();
    if (banner->queue != nullptr) banner->queue->Clear();
}

void NotificationBanner::SetText(StringRef text) {
    if (showing && textLabel != nullptr) textLabel->set_text(text);
}

bool NotificationBanner::LabelShows(const StringRef& text) const {
    return textLabel != nullptr && textLabel->get_text() == text;
}

void NotificationBanner::SetIcon(StringRef itemId) { MapProgressTracker::LoadRewardIcon(itemId, iconTexture); }

// The queue is there from the banner's waking: the map's reveal may post
// in the frame the map is opened, before the banner's first frame.
void NotificationBanner::Awake() {
    Singleton<NotificationBanner>::Awake();
    queue = sr::New<MessageList>();
}

void NotificationBanner::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::MenuOpened>(self);
    EventBus::Listen<Events::ScreenClosing>(self);
    EventBus::Listen<Events::MapHidden>(self);
    EventBus::Listen<Events::MapShown>(self);
}

void NotificationBanner::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void NotificationBanner::OnMenuOpened() {
    if (queue != nullptr) queue->Clear();
    suspended = true;
    paused = true;
}

// The menu screen over the map closes: the message it cut short ends and
// the banner runs again, unless the map itself went meanwhile.
void NotificationBanner::OnScreenClosing(sr::Ref<System::Object>) {
    if (!suspended) return;
    timeLeft = 0.f;
    suspended = false;
    paused = mapHidden;
}

void NotificationBanner::Update() {
    const float dt = OrvanEngine::Time::get_unscaledDeltaTime();
    if (coolingDown) {
        if (!paused) cooldown -= dt;
        if (cooldown < 0.f) coolingDown = false;
    }
    if (showing) {
        if (!paused) timeLeft -= dt;
        if (timeLeft < 0.f) {
            if (hideTarget != nullptr) hideTarget->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
            showing = false;
            coolingDown = true;
            cooldown = kHidingSeconds;
        } else if (currentKind == BannerMessageKind::Live && currentProvider != nullptr && textLabel != nullptr) {
            textLabel->set_text(currentProvider->Invoke());
        }
    }
    if (showing || coolingDown || queue == nullptr || queue->get_Count() == 0) return;
    const sr::Ref<BannerMessage> next = (*queue)[0];
    Display(*next);
    queue->RemoveAt(0);
    if (showTarget != nullptr) showTarget->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
    showing = true;
}

void NotificationBanner::Display(const BannerMessage& message) {
    if (textLabel == nullptr || iconTexture == nullptr) return;
    bool textureIcon = false;
    bool spriteIcon = false;
    if (!System::String::IsNullOrEmpty(message.iconId)) {
        textureIcon = MapProgressTracker::LoadRewardIcon(message.iconId, iconTexture);
        if (!textureIcon && iconSprite != nullptr && iconSprite->get_atlas() != nullptr &&
            iconSprite->get_atlas()->GetSprite(message.iconId) != nullptr) {
            iconSprite->set_spriteName(message.iconId);
            spriteIcon = true;
        }
    }
    const bool icon = textureIcon || spriteIcon;
    textLabel->get_gameObject()->SetActive(!icon);
    if (iconTextLabel != nullptr) iconTextLabel->get_gameObject()->SetActive(icon);
    iconTexture->get_gameObject()->SetActive(textureIcon);
    if (iconSprite != nullptr) iconSprite->get_gameObject()->SetActive(spriteIcon);
    if (icon && iconTextLabel != nullptr) iconTextLabel->set_text(message.text);
    else textLabel->set_text(message.text);
    currentKind = message.kind;
    currentProvider = message.provider;
    timeLeft = message.duration == 0.f ? kUntilCutShort : message.duration;
}

}  // namespace Game
