#pragma once
// The commands that build the results list, one row each, and the wait
// between rows. A row command adds its row and reports success inside
// Execute, so the queue goes straight on to the next; only the wait spreads
// the list over time, resuming the queue when its delayed call fires.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "framework/services/commands/command_queue.h"
#include "game/round/results/result_rows.h"

namespace Engine {
class Font;
}

namespace Tavrix {
class AdvancedTexture;
class Sequence;
}  // namespace Tavrix

namespace Charadix {

class GameplayPasswordResult;

// A row command's common part: the rows go to the end of the container.
class ResultRowCommand : public Tavrix::BaseCommand {
  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

class ShowTextEntryCommand : public ResultRowCommand {
  public:
    ShowTextEntryCommand(RowTemplate<UITextResultEntry> resultEntryTemplate,
                         Engine::RectTransform* resultEntryContainer,
                         std::shared_ptr<GameplayPasswordResult> passwordResult,
                         std::shared_ptr<DeckData> deckData, Engine::Font* gameFont);

    const std::shared_ptr<GameplayPasswordResult>& passwordResult() const noexcept {
        return passwordResult_;
    }
    UITextResultEntry* entry() const { return entry_.get(); }

    bool IsValid() override;
    void Execute() override;

  private:
    RowTemplate<UITextResultEntry> resultEntryTemplate_;
    Engine::Ref<Engine::RectTransform> resultEntryContainer_;
    std::shared_ptr<GameplayPasswordResult> passwordResult_;
    std::shared_ptr<DeckData> deckData_;
    Engine::Ref<Engine::Font> gameFont_;
    Engine::Ref<UITextResultEntry> entry_;
};

class ShowReplayVideoCommand : public ResultRowCommand {
  public:
    ShowReplayVideoCommand(RowTemplate<UIReplayPreview> videoPreviewTemplate,
                           Engine::RectTransform* resultEntryContainer,
                           std::shared_ptr<GameplaySessionResult> sessionResult,
                           std::shared_ptr<Tavrix::AdvancedTexture> processingTexture);

    UIReplayPreview* replayPreview() const { return replayPreview_.get(); }

    bool IsValid() override;
    void Execute() override;

  private:
    RowTemplate<UIReplayPreview> videoPreviewTemplate_;
    Engine::Ref<Engine::RectTransform> resultEntryContainer_;
    std::shared_ptr<GameplaySessionResult> sessionResult_;
    std::shared_ptr<Tavrix::AdvancedTexture> processingTexture_;
    Engine::Ref<UIReplayPreview> replayPreview_;
};

class ShowSaveVideoButtonCommand : public ResultRowCommand {
  public:
    ShowSaveVideoButtonCommand(RowTemplate<UISaveVideoButton> saveVideoTemplate,
                               Engine::RectTransform* resultEntryContainer, FileManager* fileManager,
                               CharadixLocalData* dataStore,
                               std::shared_ptr<GameplaySessionResult> gameplayEventSessionResult);

    UISaveVideoButton* saveVideoButton() const { return saveVideoButton_.get(); }

    bool IsValid() override;
    void Execute() override;

  private:
    RowTemplate<UISaveVideoButton> saveVideoTemplate_;
    Engine::Ref<Engine::RectTransform> resultEntryContainer_;
    Engine::Ref<FileManager> fileManager_;
    CharadixLocalData* dataStore_ = nullptr;
    std::shared_ptr<GameplaySessionResult> gameplayEventSessionResult_;
    Engine::Ref<UISaveVideoButton> saveVideoButton_;
};

// The template builds a row whose component asks for the permissions
// (IAskPermissionRow) and holds a button among its children.
class ShowAskPermissionCommand : public ResultRowCommand {
  public:
    ShowAskPermissionCommand(RowTemplate<Engine::Behaviour> askPermissionTemplate,
                             Engine::RectTransform* resultEntryContainer);

    // The first button among the row's children.
    Engine::Button* askPermissionButton() const { return askPermissionButton_.get(); }
    Engine::Behaviour* UIAskPermissionButton() const { return row_.get(); }
    IAskPermissionRow* permissionRow() const { return dynamic_cast<IAskPermissionRow*>(row_.get()); }

    bool IsValid() override;
    void Execute() override;

  private:
    RowTemplate<Engine::Behaviour> askPermissionTemplate_;
    Engine::Ref<Engine::RectTransform> resultEntryContainer_;
    Engine::Ref<Engine::Button> askPermissionButton_;
    Engine::Ref<Engine::Behaviour> row_;
};

class ShowPromoUrlCommand : public ResultRowCommand {
  public:
    ShowPromoUrlCommand(std::shared_ptr<DeckData> deckData,
                        RowTemplate<UIResultPromoImage> promoImageTemplate,
                        Engine::RectTransform* container, ComponentsProvider* provider);

    UIResultPromoImage* promoImage() const { return promoImage_.get(); }

    bool IsValid() override;
    void Execute() override;

  private:
    std::shared_ptr<DeckData> deckData_;
    RowTemplate<UIResultPromoImage> promoImageTemplate_;
    Engine::Ref<Engine::RectTransform> container_;
    Engine::Ref<ComponentsProvider> provider_;
    Engine::Ref<UIResultPromoImage> promoImage_;
};

// Holds the queue for `time` seconds; aborting it cancels its timer.
class WaitCommand : public Tavrix::BaseCommand {
  public:
    explicit WaitCommand(float time) : time_(time) {}

    float time() const noexcept { return time_; }
    const std::shared_ptr<Tavrix::Sequence>& delayed() const noexcept { return delayed_; }
    std::uint64_t delayedToken() const noexcept { return delayedToken_; }

    bool IsValid() override { return time_ > 0; }
    void Execute() override;

  protected:
    void PreNotifyClean() override;
    void PostNotifyClean() override {}

  private:
    float time_;
    std::shared_ptr<Tavrix::Sequence> delayed_;
    std::uint64_t delayedToken_ = 0;
};

}  // namespace Charadix
