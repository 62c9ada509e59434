#pragma once
// The downloads of the configuration index files into GameData: category
// order, bundles, content items, special events, weekly specials and welcome
// offers, each with its own cache file and start delay.

#include <memory>
#include <string>

#include "game/content/downloads/config_download_command.h"

namespace Charadix {

class GameData;

// A configuration download that fills one part of GameData.
class GameDataDownloadCommand : public ConfigDownloadCommand {
  public:
    GameDataDownloadCommand(std::string url, const std::string& fileName, float startDelay,
                            GameData* gameData, Tavrix::EventDispatcher* eventDispatcher)
        : ConfigDownloadCommand(std::move(url), fileName, startDelay, eventDispatcher),
          gameData(gameData) {}

  protected:
    GameData* gameData;
};

// The category order ("categoryOrderList.json"), mapped onto the category
// container; a fixed address.
class DownloadCategoryDataCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.1f;
    DownloadCategoryDataCommand(GameData* gameData, Tavrix::EventDispatcher* eventDispatcher);
    std::string ToString() const override { return "DownloadCategoryDataCommand"; }

  protected:
    // A plain object of categories, read as it is.
    std::shared_ptr<Engine::OrderedJson> ParseText(std::string_view text) override;
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

class DownloadBundlesConfigCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.1f;
    DownloadBundlesConfigCommand(std::string url, GameData* gameData,
                                 Tavrix::EventDispatcher* eventDispatcher);

  protected:
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

class DownloadContentItemsConfigCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.1f;
    DownloadContentItemsConfigCommand(std::string url, GameData* gameData,
                                      Tavrix::EventDispatcher* eventDispatcher);

  protected:
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

class DownloadEventsConfigCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.2f;
    DownloadEventsConfigCommand(std::string url, GameData* gameData,
                                Tavrix::EventDispatcher* eventDispatcher);

  protected:
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

class DownloadCarouselConfigCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.3f;
    DownloadCarouselConfigCommand(std::string url, GameData* gameData,
                                  Tavrix::EventDispatcher* eventDispatcher);

  protected:
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

class DownloadWelcomeEventConfigCommand : public GameDataDownloadCommand {
  public:
    static constexpr float START_DELAY = 0.3f;
    DownloadWelcomeEventConfigCommand(std::string url, GameData* gameData,
                                      Tavrix::EventDispatcher* eventDispatcher);

  protected:
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override;
};

}  // namespace Charadix
