#pragma once
// The menu panels' own texts in each language the game offers, and the
// component that keeps a look text in the selected locale's language: it
// sets its text and language (and so its reading direction) when it wakes
// and again whenever the locale changes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/localization/localization.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Charadix {

enum class PanelTextKey {
    CreditsTitle,
    CreditsBody,
    LanguageTitle,
    LanguageBody,
    LegalTitle,
    LegalBody,
    Terms,
    Privacy,
    Help,
    CloseHint,
    AdsTitle,
    AdsTailored,
    AdsAffiliates,
    EventTitle,
    DrawerTitle,
    ShowAll,
};

class PanelTexts {
  public:
    PanelTexts() = delete;
    // In the language, else its first part, else English.
    static const std::string& Get(PanelTextKey key, std::string_view language);
    // The selected locale's language code ("en" without one).
    static std::string SelectedLanguage();
};

// A component that applies itself when it wakes and again whenever the
// selected locale changes.
class FollowsLocale : public Engine::Behaviour {
  public:
    virtual void Apply() = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLocaleChanged(Engine::Localization::LocalePtr locale);
    Engine::NotCloned<bool> listening_ = false;
};

class PanelText : public FollowsLocale {
  public:
    PanelTextKey key = PanelTextKey::CreditsTitle;
    // Sets the text on the object's look text now.
    void Apply() override;
};

// Lays a row out in the reading direction: in a right-to-left language the
// rects it holds swap sides (their x is mirrored) and the switches among
// them are drawn mirrored, so "on" lies at the start.
class ReadingDirectionMirror : public FollowsLocale {
  public:
    std::vector<Engine::Ref<Engine::RectTransform>> sides;
    std::vector<Engine::Ref<Engine::RectTransform>> switches;
    void Apply() override;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::NotCloned<bool> mirrored_ = false;
};

}  // namespace Charadix
