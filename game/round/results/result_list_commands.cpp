/*
 * Builds the rows of the results list and fills them with a round's data. A row command checks its
 * inputs in IsValid, and its Execute relies on that check, so the queue has to ask before it
 * executes. Execute then clones a row through its template, keeps a reference to it, initialises
 * it and reports success. The wait is different: it reports success later, from a timer callback,
 * and cancels that timer if it is cleaned up first.
 */
#include "game/round/results/result_list_commands.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "game/content/decks/deck_data.h"
#include "game/round/cards/gameplay_session_result.h"

namespace Charadix {

namespace {

// Builds a row and moves it to the end of its container, so the list shows rows in the order the
// commands ran. The template must be non-empty; it may still return null, which callers check
// before filling the row.
template <class T>
T* MakeRow(const RowTemplate<T>& build, Engine::RectTransform* container) {
    T* row = build(container);
    if (row) row->transform()->SetAsLastSibling();
    return row;
}

// No colour comes back when the deck has none or it was not initialised; the word row then falls
// back on its own correct or incorrect colour.
std::optional<Engine::Color> ColorOf(const DeckColor& color) {
    if (color && color->inited) return color->color;
    return std::nullopt;
}

// The first button of the object or of its children, depth first.
Engine::Button* FirstButton(Engine::Transform* t) {
    if (!t) return nullptr;
    // The object itself is tested before its children, so a row that carries a button at its root
    // yields that one.
    if (auto* button = t->sceneObject()->GetComponent<Engine::Button>()) return button;
    for (int i = 0; i < t->childCount(); ++i)
        if (Engine::Button* found = FirstButton(t->GetChild(i))) return found;
    return nullptr;
}

}  // namespace

// --- a word ------------------------------------------------------------------

ShowTextEntryCommand::ShowTextEntryCommand(RowTemplate<UITextResultEntry> resultEntryTemplate,
                                           Engine::RectTransform* resultEntryContainer,
                                           std::shared_ptr<GameplayPasswordResult> passwordResult,
                                           std::shared_ptr<DeckData> deckData, Engine::Font* gameFont)
    : resultEntryTemplate_(std::move(resultEntryTemplate)),
      resultEntryContainer_(resultEntryContainer),
      passwordResult_(std::move(passwordResult)),
      deckData_(std::move(deckData)),
      gameFont_(gameFont) {}

bool ShowTextEntryCommand::IsValid() {
    // Execute dereferences the deck and the password result without further checks, so both are
    // required here.
    return resultEntryTemplate_ && deckData_ && passwordResult_;
}

void ShowTextEntryCommand::Execute() {
    entry_ = MakeRow(resultEntryTemplate_, resultEntryContainer_.get());
    if (UITextResultEntry* row = entry_.get()) {
        const bool correct = passwordResult_->isCorrect;
        row->Init(passwordResult_->password, correct,
                  ColorOf(correct ? deckData_->scoreCardWordLabelTextColorCorrect
                                  : deckData_->scoreCardWordLabelTextColorPass));
    }
    // Success is reported even if no row was built, so one missing row does not hold up the rest
    // of the list.
    NotifySuccess();
}

// --- the replay ----------------------------------------------------------------

ShowReplayVideoCommand::ShowReplayVideoCommand(RowTemplate<UIReplayPreview> videoPreviewTemplate,
                                               Engine::RectTransform* resultEntryContainer,
                                               std::shared_ptr<GameplaySessionResult> sessionResult,
                                               std::shared_ptr<Tavrix::AdvancedTexture> processingTexture)
    : videoPreviewTemplate_(std::move(videoPreviewTemplate)),
      resultEntryContainer_(resultEntryContainer),
      sessionResult_(std::move(sessionResult)),
      processingTexture_(std::move(processingTexture)) {}

bool ShowReplayVideoCommand::IsValid() {
    // A session without a replay makes the command invalid, so no preview row is added for it.
    return videoPreviewTemplate_ && sessionResult_ && sessionResult_->hasReplay;
}

void ShowReplayVideoCommand::Execute() {
    replayPreview_ = MakeRow(videoPreviewTemplate_, resultEntryContainer_.get());
    if (UIReplayPreview* row = replayPreview_.get()) {
        // A video that is still being prepared gets the processing look now and starts playing
        // when the session announces it; a finished one plays straight away.
        if (!sessionResult_->IsVideoReady()) {
            Engine::Ref<UIReplayPreview> preview(row);
            // The handler is stored in the session's own callback list, so a shared pointer
            // captured there would keep the session alive through itself. The address is read only
            // when the handler runs, once the video is ready.
            std::weak_ptr<GameplaySessionResult> weak = sessionResult_;
            sessionResult_->onVideoReady.Add(Engine::Delegate<void()>::Bound(row, [preview, weak] {
                auto session = weak.lock();
                if (preview && session) preview->PlayVideo(session->previewFileUrl());
            }));
            row->ShowProcessing(processingTexture_);
        } else {
            row->PlayVideo(sessionResult_->previewFileUrl());
        }
    }
    NotifySuccess();
}

// --- the save button -------------------------------------------------------------

ShowSaveVideoButtonCommand::ShowSaveVideoButtonCommand(
    RowTemplate<UISaveVideoButton> saveVideoTemplate, Engine::RectTransform* resultEntryContainer,
    FileManager* fileManager, CharadixLocalData* dataStore,
    std::shared_ptr<GameplaySessionResult> gameplayEventSessionResult)
    : saveVideoTemplate_(std::move(saveVideoTemplate)),
      resultEntryContainer_(resultEntryContainer),
      fileManager_(fileManager),
      dataStore_(dataStore),
      gameplayEventSessionResult_(std::move(gameplayEventSessionResult)) {}

bool ShowSaveVideoButtonCommand::IsValid() {
    // The session result is not required: without one the button is still shown, but its SaveVideo
    // returns before doing anything.
    return saveVideoTemplate_ && fileManager_ && dataStore_;
}

void ShowSaveVideoButtonCommand::Execute() {
    saveVideoButton_ = MakeRow(saveVideoTemplate_, resultEntryContainer_.get());
    if (UISaveVideoButton* row = saveVideoButton_.get())
        row->Init(fileManager_.get(), dataStore_, gameplayEventSessionResult_);
    NotifySuccess();
}

// --- the permission row ------------------------------------------------------------

ShowAskPermissionCommand::ShowAskPermissionCommand(RowTemplate<Engine::Behaviour> askPermissionTemplate,
                                                   Engine::RectTransform* resultEntryContainer)
    : askPermissionTemplate_(std::move(askPermissionTemplate)),
      resultEntryContainer_(resultEntryContainer) {}

bool ShowAskPermissionCommand::IsValid() {
    // The container is required here because Execute reads its width to size the button's parent.
    return askPermissionTemplate_ && resultEntryContainer_;
}

void ShowAskPermissionCommand::Execute() {
    row_ = MakeRow(askPermissionTemplate_, resultEntryContainer_.get());
    if (Engine::Behaviour* row = row_.get()) {
        askPermissionButton_ = FirstButton(row->transform());
        if (Engine::Button* button = askPermissionButton_.get()) {
            // The button's parent, not the button, is stretched to the container. With a container
            // 900 wide the parent's size delta becomes 900 by its old height. A parent that is no
            // RectTransform is left alone.
            auto* parent = dynamic_cast<Engine::RectTransform*>(button->transform()->parent());
            if (parent)
                parent->setSizeDelta({resultEntryContainer_->rect().width, parent->sizeDelta().y});
        }
    }
    NotifySuccess();
}

// --- the banner ----------------------------------------------------------------------

ShowPromoUrlCommand::ShowPromoUrlCommand(std::shared_ptr<DeckData> deckData,
                                         RowTemplate<UIResultPromoImage> promoImageTemplate,
                                         Engine::RectTransform* container, ComponentsProvider* provider)
    : deckData_(std::move(deckData)),
      promoImageTemplate_(std::move(promoImageTemplate)),
      container_(container),
      provider_(provider) {}

bool ShowPromoUrlCommand::IsValid() {
    // Neither the provider nor a banner picture is required. Without a provider a click still
    // opens the address but dispatches no event.
    return deckData_ && promoImageTemplate_;
}

void ShowPromoUrlCommand::Execute() {
    promoImage_ = MakeRow(promoImageTemplate_, container_.get());
    if (UIResultPromoImage* row = promoImage_.get()) row->Init(deckData_, provider_.get());
    NotifySuccess();
}

// --- the wait --------------------------------------------------------------------------

void WaitCommand::Execute() {
    // A weak pointer keeps the timer from prolonging the command's life. It also means the command
    // must be owned by a shared_ptr, or the lock fails and the wait never reports its end.
    std::weak_ptr<BaseCommand> weak = weak_from_this();
    delayed_ = Tavrix::Delayed::Call(time_, Tavrix::Call::Delegate([weak] {
        auto self = std::static_pointer_cast<WaitCommand>(weak.lock());
        // A command that already has a result must not report a second one to the queue.
        if (!self || self->result != Result::NotSet) return;
        // Its own timer is ending: nothing to cancel.
        self->delayed_ = nullptr;
        self->NotifySuccess();
    }));
    // The token identifies the run started here, so that a later abort can tell it from another
    // run of the same sequence object.
    delayedToken_ = delayed_ ? delayed_->token() : 0;
}

void WaitCommand::PreNotifyClean() {
    // Aborts only while the sequence still carries this command's token and has not finished.
    // After a normal end delayed_ is already null, so this does nothing.
    if (delayed_ && delayed_->token() == delayedToken_ && !delayed_->isDone())
        delayed_->Abort(delayedToken_);
}

}  // namespace Charadix
