/*
 * Carries the player's choice from the pointer to storage. The pointer handlers set a target x and
 * a pending choice and leave the knob where it is; Update slides the knob to the target and counts
 * down to the commit, where SetSellInfo stores and announces the choice. All of this depends on
 * Awake having found the law applying: otherwise shown_ stays false and the handlers and Update
 * return at once. In the code true means "sell", so the switch looks on when the value is false.
 */
#include "game/ui/privacy/ui_sell_information_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/telemetry/attribution.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/sound/sound_manager.h"
#include "game/common/ccpa_util.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/look_text.h"
#include "game/ui/privacy/privacy_texts.h"

namespace Charadix {

using Engine::Localization::LocalizationSettings;
using Engine::Vector2;

void UISellInformationPanel::Awake() {
    if (!CCPAUtil::IsCCPAValid()) {
        // shown_ is still false on this path, no service is looked up and no locale listener is
        // added.
        if (Engine::SceneObject* c = content.get()) c->SetActive(false);
        return;
    }
    shown_ = true;
    if (Engine::RectTransform* track = slider.get()) {
        const Vector2 size = track->rect().size();
        // The knob is as round as the track is high, so each end lies half a height inward: a 152
        // by 80 track gives 76 - 40 = 36, with sell at -36 and don't sell at 36. The ends must be
        // set before SetButtonPosition below, which clamps to them.
        const float half = size.x / 2 - size.y / 2;
        sellPosition = Vector2(-half, 0);
        dontSellPosition = Vector2(half, 0);
    }
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr) {
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        localData_ = registry->TryGet<CharadixLocalData>();
    } else {
        Engine::Debug::LogError("The sell-information panel has no components provider", this);
    }
    // Without local data the choice counts as "sell". The knob is put straight at its end, so the
    // panel appears without a slide.
    pendingState = localData_.value() ? localData_.value()->IsSellInfo() : true;
    initialPendingState = pendingState;
    destinationPoitionX = EndOf(pendingState);
    SetButtonPosition(destinationPoitionX);

    ApplyLanguage();
    LocalizationSettings::SelectedLocaleChanged().Add(
        Engine::Delegate<void(Engine::Localization::LocalePtr)>(this, &UISellInformationPanel::OnLocaleChanged));
    listeningToLocale_ = true;
}

void UISellInformationPanel::OnDestroy() {
    // Awake adds the listener only where the law applies. The locale event outlives the panel, so
    // a delegate left in it would call a destroyed object.
    if (listeningToLocale_)
        LocalizationSettings::SelectedLocaleChanged().Remove(
            Engine::Delegate<void(Engine::Localization::LocalePtr)>(this, &UISellInformationPanel::OnLocaleChanged));
    listeningToLocale_ = false;
}

// A copy must drive its own children, not the original's. componentsProvider and uiCamera are not
// remapped here, so a copy goes on using the same ones.
void UISellInformationPanel::RemapReferences(const Engine::CloneMap& map) {
    content = map.Remap(content);
    toggle = map.Remap(toggle);
    button = map.Remap(button);
    slider = map.Remap(slider);
    activeBackground = map.Remap(activeBackground);
    title = map.Remap(title);
    message = map.Remap(message);
}

void UISellInformationPanel::OnLocaleChanged(Engine::Localization::LocalePtr) {
    ApplyLanguage();
}

void UISellInformationPanel::ApplyLanguage() {
    const std::string language = LanguageUtil::GetLanguageCode(LocalizationSettings::SelectedLocale());
    const SellPanelTexts& texts = PrivacyTexts::Sell(language);
    if (Look::LookText* t = title.get()) {
        t->SetLanguage(language);
        t->setText(texts.title);
    }
    if (Look::LookText* m = message.get()) {
        m->SetLanguage(language);
        m->setText(texts.message);
    }
    // Only the switch is mirrored by a negative scale: its local x axis turns with it, so
    // sellPosition stays negative and the pointer code needs no special case. The texts are moved
    // by Layout instead, since a mirrored scale would turn their letters round.
    const bool rtl = Look::Fonts::IsRightToLeft(language);
    // The sell end is the start of the track in either reading direction.
    if (Engine::RectTransform* t = toggle.get()) t->setLocalScale(Engine::Vector3(rtl ? -1.0f : 1.0f, 1, 1));
    // Comes last because it measures the texts set above.
    Layout(language, rtl);
}

void UISellInformationPanel::Layout(const std::string& language, bool rtl) {
    Engine::RectTransform* card = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::RectTransform* area = toggle.get();
    Look::LookText* t = title.get();
    Look::LookText* m = message.get();
    if (!card || !area || !t || !m) return;
    // Texts at the start, the switch at the end; the card as tall as its texts.
    const float width = card->sizeDelta().x, pad = Look::Space::m, gap = Look::Space::s;
    // Both texts wrap in one column: what the padding, the switch and the gap leave of the card's
    // width.
    const float column = width - 2 * pad - area->sizeDelta().x - gap;
    // Rounded up with 2 units to spare, so a measured 40.3 becomes 43 and the box is not smaller
    // than the wrapped text.
    const float titleH = std::ceil(Look::TextHeight(t->text(), t->role(), language, column)) + 2;
    const float messageH = std::ceil(Look::TextHeight(m->text(), m->role(), language, column)) + 2;
    const float textH = titleH + Look::Space::xs + messageH;
    const float height = std::max(textH, area->sizeDelta().y) + 2 * pad;
    card->setSizeDelta(Vector2(width, height));
    // The root follows the card, so the size of the whole object matches what is drawn.
    if (Engine::RectTransform* root = Engine::ComponentCast<Engine::RectTransform>(transform()))
        root->setSizeDelta(Vector2(width, height));
    // Positions are centres measured from the card's centre, so flipping the sign swaps the text
    // column and the switch. Vertically the two texts form one centred block, the title against
    // its top and the message against its bottom.
    const float side = rtl ? -1.0f : 1.0f;
    const float columnX = side * (-width / 2 + pad + column / 2);
    t->rectTransform()->setSizeDelta(Vector2(column, titleH));
    t->rectTransform()->setAnchoredPosition(Vector2(columnX, textH / 2 - titleH / 2));
    m->rectTransform()->setSizeDelta(Vector2(column, messageH));
    m->rectTransform()->setAnchoredPosition(Vector2(columnX, -textH / 2 + messageH / 2));
    area->setAnchoredPosition(Vector2(side * (width / 2 - pad - area->sizeDelta().x / 2), 0));
}

void UISellInformationPanel::PlaySound(int id) {
    if (Tavrix::SFX::SoundManager* sound = soundManager_.value().get())
        sound->PlaySound(static_cast<SoundID>(id));
}

// --- pointer ---

float UISellInformationPanel::GetDestinationPosition(const Engine::PointerEventData& eventData) {
    Engine::RectTransform* area = toggle.get();
    Vector2 local;
    const Engine::IScreenProjection* projection =
        uiCamera ? static_cast<const Engine::IScreenProjection*>(uiCamera.get()) : Engine::ProjectionOf(area);
    if (!area || !Engine::ScreenPointToLocalPointInRectangle(area, eventData.position, projection, local))
        return destinationPoitionX;
    Engine::Debug::Log("newPosition: " + std::to_string(local.x) + "," + std::to_string(local.y) +
                       " :: " + std::to_string(eventData.position.x) + "," +
                       std::to_string(eventData.position.y));
    // The toggle's local x serves directly as the knob's x on the track. That holds only while the
    // track sits centred and unscaled in the touch area.
    return std::clamp(local.x, sellPosition.x, dontSellPosition.x);
}

void UISellInformationPanel::SetButtonPosition(float posX) {
    const float x = std::clamp(posX, sellPosition.x, dontSellPosition.x);
    Engine::RectTransform* knob = button.get();
    if (!knob) return;
    knob->setAnchoredPosition(Vector2(x, knob->anchoredPosition().y));
    if (Engine::Image* on = activeBackground.get()) {
        // The tint follows the knob: at x = 18 between -36 and 36, away is 18 of a travel of 72,
        // so the alpha is 0.75. A track without length gives alpha 0 instead of a division by
        // zero.
        const float travel = Vector2::Distance(sellPosition, dontSellPosition);
        const float away = Vector2::Distance(dontSellPosition, knob->anchoredPosition());
        Engine::Color c = on->color();
        c.a = travel > 0 ? std::clamp(1 - away / travel, 0.0f, 1.0f) : 0;
        on->setColor(c);
    }
}

void UISellInformationPanel::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!shown_) return;
    PlaySound(int(SoundID::ButtonDown));
    destinationPoitionX = GetDestinationPosition(eventData);
    // A new press stops a running countdown, so nothing is committed while the finger is down, and
    // it lifts the block that the last commit set.
    trackDelay = false;
    ignorePointerEvents = false;
    clickStartTime = Engine::Time::realtimeSinceStartup();
    initialPendingState = pendingState;
}

void UISellInformationPanel::OnDrag(Engine::PointerEventData& eventData) {
    if (!shown_ || ignorePointerEvents) return;
    destinationPoitionX = GetDestinationPosition(eventData);
}

void UISellInformationPanel::SetDestinationPosition(Engine::PointerEventData& eventData) {
    if (!shown_) return;
    destinationPoitionX = GetDestinationPosition(eventData);
}

void UISellInformationPanel::OnPointerUp(Engine::PointerEventData&) {
    if (!shown_) return;
    PlaySound(int(SoundID::ButtonUp));
    if (ignorePointerEvents) return;
    if (Engine::Time::realtimeSinceStartup() - clickStartTime < CLICK_TIME) {
        // initialPendingState was taken at the press, so the tap flips the choice held before it,
        // and the target that the press had set is replaced.
        initialPendingState = !initialPendingState;
        pendingState = initialPendingState;
        destinationPoitionX = EndOf(pendingState);
    } else {
        // Compares the distances to the two ends: with ends -36 and 36, a target of 10 is 46 from
        // sell and 26 from don't sell, so it goes to don't sell. At 0 both are 36 and <= picks
        // sell.
        const bool sell = std::abs(destinationPoitionX - sellPosition.x) <=
                          std::abs(dontSellPosition.x - destinationPoitionX);
        destinationPoitionX = EndOf(sell);
        pendingState = sell;
    }
    const bool stored = localData_.value() ? localData_.value()->IsSellInfo() : true;
    // A player who flips there and back within the delay ends on the stored choice: nothing is
    // scheduled, and the press has already cancelled the earlier countdown.
    if (pendingState != stored) {
        delayLeft = COMMIT_DELAY;
        trackDelay = true;
    }
}

// --- frame ---

void UISellInformationPanel::Update() {
    if (!shown_) return;
    const float dt = Engine::Time::deltaTime();
    if (Engine::RectTransform* knob = button.get()) {
        const float x = knob->anchoredPosition().x;
        const float gap = destinationPoitionX - x;
        if (std::abs(gap) > 0.01f) {
            const float step = correctionSpeed * dt;
            // At 900 units per second a frame of 0.02 s moves 18 units, so the 72 units from end
            // to end take four frames. A gap no larger than the step lands exactly on the target,
            // which rules out overshooting and trembling around it.
            const float next = std::abs(gap) > step ? x + (gap >= 0 ? step : -step) : destinationPoitionX;
            SetButtonPosition(next);
        }
    }
    if (trackDelay && delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft <= 0) {
            // Cleared before the commit, so one release commits at most once.
            trackDelay = false;
            SetSellInfo(pendingState);
            destinationPoitionX = EndOf(pendingState);
            ignorePointerEvents = true;
        }
    }
}

// Stores before dispatching, so a listener that reads the local data finds the new value. The
// local data and the dispatcher may each be absent; the attribution service is switched either
// way.
void UISellInformationPanel::SetSellInfo(bool value) {
    if (CharadixLocalData* data = localData_.value()) data->SetSellInfo(value);
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::SELL_INFO_STATUS_CHANGED, value ? "True" : "False"));
    Engine::Telemetry::Attribution::Service().SetEnabled(value);
}

}  // namespace Charadix
