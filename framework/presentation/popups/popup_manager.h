#pragma once
// The popup manager: a tree of open popups, at most one on screen. Roots and
// each node's children are kept in priority order (ties in queue order); the
// popup shown is the first surviving root's deepest first surviving
// descendant, so a child covers its parent. Popups move in and out through
// the tween providers, one move at a time, and a shadow fades behind them.
// Main thread only; hooks may call back into the manager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "framework/presentation/popups/popup.h"

namespace Tavrix {

class PopupManager : public Engine::Behaviour {
  public:
    class PopupNode {
      public:
        PopupState state = PopupState::New;
        std::string popupName;
        int inQueueIndex = 0;
        Engine::Ref<Engine::SceneObject> container;
        Engine::Ref<Popup> popup;
        std::vector<std::shared_ptr<PopupNode>> childs;
        bool shoulbBeClosed = false;
        std::shared_ptr<IPopupTweenProvider> activeTweener;

        std::shared_ptr<PopupNode> parent() const { return _weakParent.lock(); }
        void setParent(const std::shared_ptr<PopupNode>& node) { _weakParent = node; }
        std::shared_ptr<PopupNode> rootNode(const std::shared_ptr<PopupNode>& self) const;

      private:
        std::weak_ptr<PopupNode> _weakParent;
    };
    using NodePtr = std::shared_ptr<PopupNode>;
    using NodeList = std::vector<NodePtr>;

    Engine::Ref<Engine::SceneObject> popupsLayer;
    Engine::Ref<Engine::SceneObject> popupShadow;
    std::vector<std::string> singletonPopups;
    Engine::NotCloned<std::shared_ptr<IPopupTweenProvider>> popupTweenProvider;
    Engine::NotCloned<std::shared_ptr<IPopupShadowTweenProvider>> popupShadowTweenProvider;
    Engine::NotCloned<Engine::Delegate<void()>> onPopupsListChange;

    PopupManager() = default;
    PopupManager(const PopupManager& other);
    PopupManager& operator=(const PopupManager&);

    void Initialize();
    void ShowPopup(Popup* popup, Popup* parentPopup);
    void ClosePopup(Popup* popup);
    void CloseAllPopups(bool instantly);

    Popup* CurrentPopup() const;
    bool AnyPopupIsShowed() const noexcept { return _currentPopupNode != nullptr; }
    int PopupBaseDepth() const noexcept { return _popupLayerBaseDepth; }
    bool isInitialized() const noexcept { return _isInitialized; }

    std::vector<Popup*> GetAllOpenedPopups() const;
    Popup* GetParentPopup(Popup* childPopup) const;
    std::vector<Popup*> GetChildPopups(Popup* popup) const;

    // The logger is not owned; it must outlive the manager or be replaced.
    void SetLogger(Engine::ILogger* logger) noexcept { _logger = logger; }

    // The roots, for inspection.
    const NodeList& popups() const noexcept { return _popups; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Log(Engine::LogType type, const std::string& message) const;
    NodePtr FindPopupNode(Popup* popup) const;
    NodePtr FindIn(const NodeList& list, Popup* popup) const;
    static void SortPopupNodesList(NodeList& list);
    static NodePtr PretenderIn(const NodeList& list);
    void UpdatePopupsQueue(bool instantly);
    void TryMoveInNextPopup(const NodePtr& pretender);
    void MoveOutCurrentPopup(bool instantly);
    void OnMoveInComplete(const NodePtr& node);
    void OnMoveOutComplete(const NodePtr& node, bool instantly);
    std::shared_ptr<IPopupTweenProvider> ProviderFor(const NodePtr& node);
    bool MarkToClose(const NodePtr& node, bool isRoot, bool closeAll);
    void RemoveAllScheduledToClosePopups();
    void CollectMarked(const NodeList& list, NodeList& out);
    bool IsCurrentOrAncestor(const NodePtr& node) const;
    void RemovePopup(const NodePtr& node);
    bool FindAndCloseDestroyedPopups(const NodeList& list);
    NodeList& ListOf(const NodePtr& parent) { return parent ? parent->childs : _popups; }
    void NotifyPopupListChange();
    void ShadowShow();

    NodeList _popups;
    NodePtr _currentPopupNode;
    Engine::Ref<Engine::Transform> _popupContainer;
    Engine::ILogger* _logger = nullptr;
    int _popupLayerBaseDepth = 0;
    int _displayLayer = 0;
    bool _isInitialized = false;
    bool _popupChangeInProgress = false;
    bool _somePopupsWasMarkedToClose = false;
    bool _popupListWasChanged = false;
};

}  // namespace Tavrix
