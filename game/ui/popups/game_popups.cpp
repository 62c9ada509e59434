/*
 * Builds the popup templates from one table and registers each in the factory under its name.
 * Register walks the table and picks the popup class by kind, and Names reads the same table, so
 * the two cannot drift apart. Adding a popup of an existing kind takes one new row.
 */
#include "game/ui/popups/game_popups.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "game/common/popup_list.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/popups/ok_popup.h"
#include "game/ui/popups/promotion_popup.h"
#include "game/ui/popups/yes_no_popup.h"

namespace Charadix {

namespace {

enum class Kind { OK, YesNo, Promotion };

struct Entry {
    const char* name;
    Kind kind;
};

// In the list's order.
constexpr Entry kEntries[] = {
    {PopupList::PushNotificationsPopup, Kind::YesNo},
    {PopupList::PromotionPopup, Kind::Promotion},
    {PopupList::NoInternetPopup, Kind::YesNo},
    {PopupList::AskForReviewPopup, Kind::YesNo},
    {PopupList::ForceUpdatePopup, Kind::OK},
    {PopupList::GDPRUpdatePopup, Kind::YesNo},
    {PopupList::GrantPermissionsReminderPopup, Kind::OK},
    {PopupList::CloseGamePopup, Kind::YesNo},
    {PopupList::NotEnoughDiskSpacePopup, Kind::OK},
    {PopupList::GenericInfoPopup, Kind::OK},
};

template <class P>
P* MakeTemplate(const char* name, Engine::Transform* holder) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    // Switched off before the popup component is added, so the template is not active while it is
    // being built.
    object->SetActive(false);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    if (holder) rect->SetParent(holder, false);
    P* popup = object->AddComponent<P>();
    // The registered name doubles as the key for the popup's texts, so renaming an entry also
    // changes which texts it asks for.
    popup->textKey = name;
    return popup;
}

}  // namespace

std::vector<std::string> GamePopups::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) names.emplace_back(e.name);
    return names;
}

void GamePopups::Register(Tavrix::PopupFactory& factory, Engine::Transform* holder,
                          ComponentsProvider* provider) {
    for (const Entry& e : kEntries) {
        // The promotion popup makes and registers its own template. The continue matters: below,
        // popup would be filled by the yes/no branch and the name registered a second time.
        if (e.kind == Kind::Promotion) {
            PromotionPopup::RegisterTemplate(factory, holder, provider);
            continue;
        }
        Tavrix::Popup* popup = nullptr;
        if (e.kind == Kind::OK) {
            OKPopup* ok = MakeTemplate<OKPopup>(e.name, holder);
            // The string_view makes this a comparison of characters; two plain char pointers would
            // compare addresses.
            if (std::string_view(e.name) == PopupList::ForceUpdatePopup) {
                // Loading cannot go on: the popup stays with its way to the store.
                ok->onChosen = Engine::Delegate<void()>(&PopupActions::ForceUpdate);
                ok->closeOnSelect = false;
            }
            popup = ok;
        } else {
            popup = MakeTemplate<YesNoPopup>(e.name, holder);
        }
        factory.Register(e.name, popup->sceneObject());
    }
}

}  // namespace Charadix
