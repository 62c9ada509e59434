/*
 * Keeps the open popups as a tree of nodes and puts one of them on display at a time. ShowPopup
 * and ClosePopup only change the tree, then UpdatePopupsQueue compares the popup that should be
 * visible with the current one and starts a move out or a move in. When a move completes, the
 * queue is updated again, so changes made meanwhile are caught up with. Closing has two steps,
 * marking and removal, because the current popup must be moved out before its node can go.
 */
#include "framework/presentation/popups/popup_manager.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

namespace {
bool Alive(const Engine::Ref<Popup>& popup) {
    return static_cast<bool>(popup);
}
}  // namespace

// The argument must be the shared pointer to this same node; a node without a parent is its own
// root.
std::shared_ptr<PopupManager::PopupNode> PopupManager::PopupNode::rootNode(
    const std::shared_ptr<PopupNode>& self) const {
    NodePtr node = self;
    while (NodePtr up = node->parent()) node = up;
    return node;
}

// A clone carries the settings only: the open popups belong to the original.
PopupManager::PopupManager(const PopupManager& other)
    : Behaviour(other),
      popupsLayer(other.popupsLayer),
      popupShadow(other.popupShadow),
      singletonPopups(other.singletonPopups) {}

// The target's open popups, current popup and tween providers are left untouched.
PopupManager& PopupManager::operator=(const PopupManager& other) {
    popupsLayer = other.popupsLayer;
    popupShadow = other.popupShadow;
    singletonPopups = other.singletonPopups;
    return *this;
}

void PopupManager::Log(Engine::LogType type, const std::string& message) const {
    if (_logger) _logger->Log(type, message, this);
}

Popup* PopupManager::CurrentPopup() const {
    return _currentPopupNode ? _currentPopupNode->popup.get() : nullptr;
}

// Searches depth first. For identifiers listed in singletonPopups, another instance counts as a
// match: with "Shop" listed and open, a second "Shop" clone yields the first one's node, so
// ShowPopup refuses it.
PopupManager::NodePtr PopupManager::FindIn(const NodeList& list, Popup* popup) const {
    for (const NodePtr& node : list) {
        Popup* own = node->popup.get();
        if (own == popup) return node;
        if (own && own->identifier() == popup->identifier() &&
            std::find(singletonPopups.begin(), singletonPopups.end(), popup->identifier()) !=
                singletonPopups.end())
            return node;
        if (NodePtr found = FindIn(node->childs, popup)) return found;
    }
    return nullptr;
}

// The null test also matters for the search: a node whose popup was destroyed holds null too and
// would otherwise match.
PopupManager::NodePtr PopupManager::FindPopupNode(Popup* popup) const {
    if (!popup) return nullptr;
    return FindIn(_popups, popup);
}

// Orders by priority, then by present position. The positions are written down first because
// std::sort does not keep equal elements in order: Normal A, Critical B, Normal C get 0, 1, 2 and
// end as B, A, C. A destroyed popup ranks as Normal.
void PopupManager::SortPopupNodesList(NodeList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->inQueueIndex = static_cast<int>(i);
    auto priorityOf = [](const NodePtr& n) {
        Popup* p = n->popup.get();
        return p ? p->Priority() : PopupPriority::Normal;
    };
    std::sort(list.begin(), list.end(), [&](const NodePtr& a, const NodePtr& b) {
        PopupPriority pa = priorityOf(a), pb = priorityOf(b);
        if (pa != pb) return pa < pb;
        return a->inQueueIndex < b->inQueueIndex;
    });
}

void PopupManager::Initialize() {
    if (_isInitialized) return;
    if (!popupsLayer) throw Engine::NullReferenceException("popupsLayer");
    if (!popupShadow) Log(Engine::LogType::Warning, "[PopupManager] PopupShadow is null.");
    if (!popupTweenProvider.value()) throw Engine::NullReferenceException("popupTweenProvider");
    if (popupShadow && !popupShadowTweenProvider.value())
        Log(Engine::LogType::Warning, "[PopupManager] PopupShadowTweenProvider is null.");
    // Set after the checks that throw, so a failed call can be repeated once the missing part is
    // supplied.
    _isInitialized = true;
    // Scene objects carry no render layer here: every popup shares layer 0.
    _displayLayer = 0;
    if (auto* panel = popupsLayer->GetComponent<IPanel>()) {
        _popupLayerBaseDepth = panel->depth();
    } else {
        Log(Engine::LogType::Warning,
            "[PopupManager] PopupsLayer doesn't contains component implementing IPanel interface "
            "- can't get base depth which is used to adjust popups depth");
    }
    _popupContainer = popupsLayer->transform();
    popupTweenProvider.value()->Initialize();
    if (popupShadow && popupShadowTweenProvider.value())
        popupShadowTweenProvider.value()->Initialize(popupShadow.get());
    // Popups shown before this point were only queued, as the queue does not move until the flag
    // is set; this starts the first of them.
    UpdatePopupsQueue(false);
}

void PopupManager::Start() {
    Initialize();
}

// Adds the popup to the tree and lets the queue decide when it appears, which may be at once or
// after others. A popup that is already open is refused and left alone, whereas one whose parent
// is not open is told to remove itself.
void PopupManager::ShowPopup(Popup* popup, Popup* parentPopup) {
    if (!popup) throw Engine::ArgumentNullException("popup");
    if (FindPopupNode(popup)) {
        Log(Engine::LogType::Error, "[PopupManager] Popup '" + popup->sceneObject()->name() +
                                        "' is opened. Can't open it second time.");
        return;
    }
    NodePtr parentNode;
    if (parentPopup) {
        parentNode = FindPopupNode(parentPopup);
        if (!parentNode) {
            Log(Engine::LogType::Error, "[PopupManager] Can't open popup '" +
                                            popup->sceneObject()->name() + "' as child of popup '" +
                                            parentPopup->sceneObject()->name() +
                                            "' as parent. Selected parent popup is not opened.");
            popup->RemoveSelf();
            return;
        }
    }
    Log(Engine::LogType::Log, "[PopupManager] Show popup '" + popup->sceneObject()->name() + "'.");
    auto node = std::make_shared<PopupNode>();
    Engine::SceneObject* container = Engine::SceneObject::Create("container");
    // The container stays inactive until the provider's MoveIn, which keeps a queued popup
    // invisible although its own object is activated below.
    container->SetActive(false);
    node->container = container;
    node->popup = popup;
    node->popupName = popup->sceneObject()->name();
    if (parentNode) {
        node->setParent(parentNode);
        parentNode->childs.push_back(node);
        SortPopupNodesList(parentNode->childs);
    } else {
        _popups.push_back(node);
        SortPopupNodesList(_popups);
    }
    _popupListWasChanged = true;
    // Containers of child popups also go directly under the layer; the parent and child relation
    // exists only in the nodes.
    container->transform()->SetParent(_popupContainer.get(), false);
    popup->transform()->SetParent(container->transform(), false);
    popup->sceneObject()->SetActive(true);
    popup->Setup(_displayLayer);
    node->state = PopupState::Queued;
    popup->OnQueued();
    // The queue settles before listeners are told, so they see the updated tree.
    UpdatePopupsQueue(false);
    NotifyPopupListChange();
}

// Picks the first node not marked to close, then prefers its open children, so a child covers its
// parent. With roots A and B and A1 under A, the choice is A1, then A once A1 closes, then B.
PopupManager::NodePtr PopupManager::PretenderIn(const NodeList& list) {
    for (const NodePtr& node : list) {
        if (node->shoulbBeClosed) continue;
        if (NodePtr child = PretenderIn(node->childs)) return child;
        return node;
    }
    return nullptr;
}

void PopupManager::ShadowShow() {
    if (popupShadow && popupShadowTweenProvider.value())
        popupShadowTweenProvider.value()->Show(nullptr);
}

// Does nothing while a move runs; that move's completion calls it again. Swapping popups takes two
// rounds: if B outranks the visible A, A is moved out first, and the update after that finds no
// current popup and moves B in.
void PopupManager::UpdatePopupsQueue(bool instantly) {
    if (!_isInitialized || _popupChangeInProgress) return;
    // Each pass stops as soon as a node has moved in the tree, so it is repeated until a pass
    // moves nothing.
    while (FindAndCloseDestroyedPopups(_popups)) {
    }
    // Marking runs popup hooks, which may have called back into the manager and started a move.
    if (_popupChangeInProgress) return;
    NodePtr pretender = PretenderIn(_popups);
    // The shadow follows the pretender, not the current popup, so it stays up while one popup
    // replaces another. Show can be requested repeatedly, here and when the move in starts.
    if (popupShadow && popupShadowTweenProvider.value()) {
        if (pretender)
            popupShadowTweenProvider.value()->Show(nullptr);
        else if (instantly)
            popupShadowTweenProvider.value()->HideInstantly();
        else
            popupShadowTweenProvider.value()->Hide(nullptr);
    }
    if (pretender == _currentPopupNode) return;
    // With no current popup the pretender cannot be null here, as two nulls would have returned
    // above.
    if (_currentPopupNode)
        MoveOutCurrentPopup(instantly);
    else
        TryMoveInNextPopup(pretender);
}

// The custom provider is new on each read, so callers must read once per move and keep the result
// in activeTweener.
std::shared_ptr<IPopupTweenProvider> PopupManager::ProviderFor(const NodePtr& node) {
    if (Popup* popup = node->popup.get())
        if (auto custom = popup->customTweenProvider()) return custom;
    return popupTweenProvider.value();
}

void PopupManager::TryMoveInNextPopup(const NodePtr& pretender) {
    // Raised before any hook runs, so popups opened or closed from a hook change only the tree and
    // wait for the move to end.
    _popupChangeInProgress = true;
    _currentPopupNode = pretender;
    ShadowShow();
    pretender->state = PopupState::Showing;
    if (Popup* popup = pretender->popup.get()) popup->OnPrepareToShow();
    pretender->activeTweener = ProviderFor(pretender);
    // This extra reference keeps the provider alive if it completes inside MoveIn, since the
    // completion resets activeTweener.
    std::shared_ptr<IPopupTweenProvider> provider = pretender->activeTweener;
    // The callback must not keep the node alive; if the node is gone by the end of the move,
    // nothing happens.
    std::weak_ptr<PopupNode> weak = pretender;
    provider->MoveIn(pretender->container.get(),
                     IPopupTweenProvider::OnComplete::Bound(this, [this, weak] {
                         if (NodePtr node = weak.lock()) OnMoveInComplete(node);
                     }));
}

void PopupManager::OnMoveInComplete(const NodePtr& node) {
    // An empty tweener means the move has already completed or was cancelled, so a late or
    // repeated callback is ignored.
    if (!node->activeTweener) return;
    node->activeTweener.reset();
    node->state = PopupState::Showed;
    if (Popup* popup = node->popup.get()) popup->OnShowed();
    // Lowered only after OnShowed, so whatever that hook asks for is handled by the single update
    // below.
    _popupChangeInProgress = false;
    UpdatePopupsQueue(false);
}

// The popup's own move runs the same way whatever instantly says; the flag is only handed on to
// the next queue update. A destroyed popup gets no hook, but its container is still moved out.
void PopupManager::MoveOutCurrentPopup(bool instantly) {
    _popupChangeInProgress = true;
    NodePtr node = _currentPopupNode;
    if (Popup* popup = node->popup.get()) {
        node->state = PopupState::Hideing;
        popup->OnPrepareToHide();
    }
    node->activeTweener = ProviderFor(node);
    std::shared_ptr<IPopupTweenProvider> provider = node->activeTweener;
    std::weak_ptr<PopupNode> weak = node;
    provider->MoveOut(node->container.get(),
                      IPopupTweenProvider::OnComplete::Bound(this, [this, weak, instantly] {
                          if (NodePtr n = weak.lock()) OnMoveOutComplete(n, instantly);
                      }));
}

void PopupManager::OnMoveOutComplete(const NodePtr& node, bool instantly) {
    if (!node->activeTweener) return;
    node->activeTweener.reset();
    node->state = PopupState::Queued;
    if (Popup* popup = node->popup.get()) popup->OnHiden();
    // Cleared before the removal below, which spares the current popup and its ancestors;
    // otherwise a closed popup would stay in the tree.
    _currentPopupNode = nullptr;
    _popupChangeInProgress = false;
    RemoveAllScheduledToClosePopups();
    UpdatePopupsQueue(instantly);
}

// A popup that is off screen is removed right here. The visible one is only marked, and leaves the
// tree once its move out has completed. Null is reported like a popup that was never opened.
void PopupManager::ClosePopup(Popup* popup) {
    NodePtr node = FindPopupNode(popup);
    if (!node) {
        Log(Engine::LogType::Warning, "[PopupManager] Can't close popup '" +
                                          (popup ? popup->ToString() : std::string("null")) +
                                          "'. Popup was not opened.");
        return;
    }
    Log(Engine::LogType::Log, "[PopupManager] Close popup '" + node->popupName + "'.");
    MarkToClose(node, true, false);
    RemoveAllScheduledToClosePopups();
    UpdatePopupsQueue(false);
    NotifyPopupListChange();
}

void PopupManager::CloseAllPopups(bool instantly) {
    // Iterates over a copy, because the hooks run by marking may change the root list.
    NodeList roots = _popups;
    for (const NodePtr& root : roots) MarkToClose(root, true, true);
    RemoveAllScheduledToClosePopups();
    UpdatePopupsQueue(instantly);
    NotifyPopupListChange();
}

// Marks a node and its descendants, except that a child asking to detach is kept open unless
// everything is closing. The result tells whether the tree was rearranged, not whether something
// was marked. OnPrepareToClose is raised once per node, guarded by its mark.
bool PopupManager::MarkToClose(const NodePtr& node, bool isRoot, bool closeAll) {
    Popup* popup = node->popup.get();
    if (isRoot || closeAll || node->shoulbBeClosed || !popup || !popup->DeatachOnParentClose()) {
        if (!node->shoulbBeClosed) {
            node->shoulbBeClosed = true;
            _somePopupsWasMarkedToClose = true;
            if (popup) popup->OnPrepareToClose();
        }
        bool changed = false;
        for (std::size_t i = 0; i < node->childs.size();) {
            if (MarkToClose(node->childs[i], false, closeAll)) {
                changed = true;
                // The child list may have changed under the index, so the scan starts over;
                // children already marked are passed through without a second hook.
                i = 0;
            } else {
                ++i;
            }
        }
        return changed;
    }
    // A detaching child: it moves up to the nearest ancestor that stays open.
    NodePtr anchor = node->parent();
    // Climbs past ancestors that are closing too. For C under B under A, with A and B marked,
    // anchor goes from B to A and newParent from A to null, which stands for the root list.
    NodePtr newParent = anchor ? anchor->parent() : nullptr;
    while (newParent && newParent->shoulbBeClosed) {
        anchor = newParent;
        newParent = newParent->parent();
    }
    NodeList& oldList = ListOf(node->parent());
    oldList.erase(std::remove(oldList.begin(), oldList.end(), node), oldList.end());
    node->setParent(newParent);
    NodeList& target = ListOf(newParent);
    auto at = std::find(target.begin(), target.end(), anchor);
    std::size_t index = at == target.end() ? 0 : static_cast<std::size_t>(at - target.begin());
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(index), node);
    SortPopupNodesList(target);
    _popupListWasChanged = true;
    return true;
}

bool PopupManager::IsCurrentOrAncestor(const NodePtr& node) const {
    for (NodePtr n = _currentPopupNode; n; n = n->parent())
        if (n == node) return true;
    return false;
}

void PopupManager::CollectMarked(const NodeList& list, NodeList& out) {
    for (const NodePtr& node : list) {
        if (node->shoulbBeClosed) {
            // Such a node cannot go yet; raising the flag again makes the next removal round
            // reconsider it.
            if (IsCurrentOrAncestor(node))
                _somePopupsWasMarkedToClose = true;
            else
                out.push_back(node);
        }
        CollectMarked(node->childs, out);
    }
}

void PopupManager::RemoveAllScheduledToClosePopups() {
    if (!_somePopupsWasMarkedToClose) return;
    // Lowered before collecting, since CollectMarked may raise it again for nodes it spares.
    _somePopupsWasMarkedToClose = false;
    NodeList collected;
    CollectMarked(_popups, collected);
    for (const NodePtr& node : collected) RemovePopup(node);
    _popupListWasChanged = true;
}

void PopupManager::RemovePopup(const NodePtr& node) {
    // A parent and its child can both be collected; removing the parent removes the child too, so
    // the second visit ends here.
    if (node->state == PopupState::Closed) return;
    NodePtr parent = node->parent();
    NodeList& list = ListOf(parent);
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
    node->setParent(nullptr);
    // Walks the state forward step by step so that the hooks stay paired: a popup caught in
    // Showing still gets OnShowed, OnPrepareToHide and OnHiden.
    if (Popup* popup = node->popup.get()) {
        if (node->state == PopupState::Showing) {
            node->state = PopupState::Showed;
            popup->OnShowed();
        }
        if (node->state == PopupState::Showed) {
            node->state = PopupState::Hideing;
            popup->OnPrepareToHide();
        }
        if (node->state == PopupState::Hideing) {
            node->state = PopupState::Queued;
            popup->OnHiden();
        }
        // Read again because a hook above may have destroyed the popup. It is taken out of the
        // container first, so destroying the container does not take it along; RemoveSelf decides
        // its end.
        if (Popup* still = node->popup.get()) {
            still->sceneObject()->SetActive(false);
            still->transform()->SetParent(nullptr, false);
            still->RemoveSelf();
        }
    }
    if (node->activeTweener && node->container) {
        // Taken from the node before Cancel, so a completion arriving during the call would find
        // no tweener and return.
        std::shared_ptr<IPopupTweenProvider> tweener = std::move(node->activeTweener);
        node->activeTweener.reset();
        tweener->Cancel(node->container.get());
    }
    if (Engine::SceneObject* container = node->container.get()) Engine::Object::Destroy(container);
    node->container = nullptr;
    node->popup = nullptr;
    node->state = PopupState::Closed;
    NodeList children = std::move(node->childs);
    node->childs.clear();
    for (const NodePtr& child : children) RemovePopup(child);
}

// Marks nodes whose popup was destroyed without being closed. It works on a copy and returns true
// once a node has moved, since positions in the lists are then out of date.
bool PopupManager::FindAndCloseDestroyedPopups(const NodeList& list) {
    NodeList snapshot = list;
    for (const NodePtr& node : snapshot) {
        if (!Alive(node->popup) && MarkToClose(node, true, false)) return true;
        if (FindAndCloseDestroyedPopups(node->childs)) return true;
    }
    return false;
}

// Watches only the current popup; other destroyed ones are found at the next queue update. The
// mark set here also makes later frames return early, so the error is logged once per popup.
void PopupManager::Update() {
    NodePtr current = _currentPopupNode;
    if (!current || current->shoulbBeClosed || Alive(current->popup)) return;
    Log(Engine::LogType::Error,
        "[PopupManager] Popup named '" + current->popupName +
            "' was destroyed but not closed. Please use Close method in Popup class instead "
            "SceneObject.Destroy().");
    MarkToClose(current, true, false);
    UpdatePopupsQueue(false);
}

void PopupManager::NotifyPopupListChange() {
    if (!_popupListWasChanged) return;
    // Lowered before the call, so a listener that opens or closes a popup triggers a notification
    // of its own.
    _popupListWasChanged = false;
    if (onPopupsListChange.value()) onPopupsListChange.value()();
}

// Lists parents before their children, in queue order, leaving out popups marked to close even if
// they are still moving out.
std::vector<Popup*> PopupManager::GetAllOpenedPopups() const {
    std::vector<Popup*> out;
    std::function<void(const NodeList&)> visit = [&](const NodeList& list) {
        for (const NodePtr& node : list) {
            if (!node->shoulbBeClosed)
                if (Popup* p = node->popup.get()) out.push_back(p);
            visit(node->childs);
        }
    };
    visit(_popups);
    return out;
}

// Null throws, while a popup that is not open or has no parent gives null.
Popup* PopupManager::GetParentPopup(Popup* childPopup) const {
    if (!childPopup) throw Engine::ArgumentNullException("childPopup");
    NodePtr node = FindPopupNode(childPopup);
    if (!node) return nullptr;
    NodePtr parent = node->parent();
    return parent ? parent->popup.get() : nullptr;
}

// Returns direct children only, and an empty list for a popup that is not open.
std::vector<Popup*> PopupManager::GetChildPopups(Popup* popup) const {
    if (!popup) throw Engine::ArgumentNullException("popup");
    std::vector<Popup*> out;
    NodePtr node = FindPopupNode(popup);
    if (!node) return out;
    for (const NodePtr& child : node->childs)
        if (!child->shoulbBeClosed)
            if (Popup* p = child->popup.get()) out.push_back(p);
    return out;
}

void PopupManager::OnDestroy() {
    // Closing comes first because it still uses the providers to move out the current popup and
    // hide the shadow; they are cleaned up and dropped afterwards.
    CloseAllPopups(true);
    if (popupTweenProvider.value()) popupTweenProvider.value()->Cleanup();
    if (popupShadowTweenProvider.value()) popupShadowTweenProvider.value()->Cleanup();
    popupTweenProvider = nullptr;
    popupShadowTweenProvider = nullptr;
}

}  // namespace Tavrix
