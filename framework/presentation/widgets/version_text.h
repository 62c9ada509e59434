#pragma once
// The version label of the menus, and the built-in fonts that event
// records and recordings name.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/text.h"

namespace Tavrix {

class VersionText : public Engine::Behaviour {
  public:
    static constexpr int INVALID_CONTENT = -1;

    // "<version> (42)", then " (<content version>)" when one is known.
    void SetContentVersion(int contentVersion);

  protected:
    void Awake() override { SetContentVersion(INVALID_CONTENT); }
};

class BuiltinFontLookup : public Engine::ScriptableObject {
  public:
    Engine::Ref<Engine::Font> helveticaNeue;
    Engine::Ref<Engine::Font> futuraCondensedMedium;
    Engine::Ref<Engine::Font> avenirNext;
    Engine::Ref<Engine::Font> avenirNextBold;
    Engine::Ref<Engine::Font> georgia;
    Engine::Ref<Engine::Font> noteworthy;
    Engine::Ref<Engine::Font> markerFelt;

    // Set by the application's start-up.
    static Engine::Ref<BuiltinFontLookup> instance;

    // The font of fontName, else of defaultFont, else helveticaNeue; every
    // name it does not hold is logged.
    Engine::Font* GetFont(const std::string& fontName, const std::string& defaultFont);
    // By exact name; an unknown name is logged and gives null.
    Engine::Font* getFont(const std::string& fontName);
};

}  // namespace Tavrix
