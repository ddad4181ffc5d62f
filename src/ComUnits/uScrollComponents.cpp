/*
 * Keeps a registry of the components of one or more owners, grouped by exact class, and runs
 * handlers over them by class. Registered components go into the class groups; each
 * TScrollComponent entry fills its own list from the groups whose class inherits from its class.
 * Freed components leave by two paths: TWatch takes them out of the registry's groups and owners,
 * and a _TChildComponent owned by the component takes them out of an entry. Components created
 * later are found after Refresh.
 */
#include "ComUnits/uScrollComponents.h"

#include "rtl/SysUtils.h"

#include <algorithm>

// Hears the freeing of registered components and owners, so that no list keeps a freed one.
class TScrollComponentList::TWatch : public TComponent {
public:
    explicit TWatch(TScrollComponentList* AList) : TComponent(nullptr), FList(AList) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && FList != nullptr) FList->ComponentFreed(AComponent);
    }
    TScrollComponentList* FList;
};

// --- _TChildComponent ---------------------------------------------------------------------------------

_TChildComponent::_TChildComponent(TComponent* AWatched, TScrollComponent* AEntry)
    : TComponent(AWatched), FEntry(AEntry), FWatched(AWatched) {}

// The watched component owns this watcher, so its freeing brings control here. FWatched is then
// only compared as an address, not used as an object. FEntry is null when the entry itself drops
// the watcher.
_TChildComponent::~_TChildComponent() {
    if (FEntry != nullptr) FEntry->Detach(FWatched, this);
}

VCL_IMPLEMENT_CLASS(_TChildComponent, TComponent)

// --- TScrollComponent ---------------------------------------------------------------------------------

TScrollComponent::TScrollComponent(TScrollComponentList* AScrollList, TClass AClass) : FScrollList(AScrollList), FClass(AClass) {
    Assert(AScrollList != nullptr, "TScrollComponent.Create: AScrollList = nil");
    Assert(AClass != nullptr, "TScrollComponent.Create: AClass = nil");
    // One entry per class is the rule that FindScrollComponent relies on. The test must precede
    // the push_back, or the entry would find itself.
    Assert(AScrollList->FindScrollComponent(AClass) == nullptr,
           "TScrollComponent.Create: components of Class \"" + AClass->Name + "\" Is already added");
    AScrollList->FEntries.push_back(this);
    Fill();
}

TScrollComponent::~TScrollComponent() {
    // The watchers must go first, since they point to this entry and would otherwise call Detach
    // on a destroyed object.
    Clear();
    if (FScrollList != nullptr) {
        auto& v = FScrollList->FEntries;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

bool TScrollComponent::Lists(const TComponent* AComponent) const {
    return std::find(FComponents.begin(), FComponents.end(), AComponent) != FComponents.end();
}

// Components already listed are passed over, so Fill may run repeatedly without creating a second
// watcher.
void TScrollComponent::AddComponent(TComponent* AComponent) {
    if (AComponent == nullptr || Lists(AComponent)) return;
    Assert(AComponent->InheritsFrom(FClass), "TScrollComponent.AddComponent: \"" + AComponent->ClassType()->Name +
                                                 "\" class is not inherited \"" + FClass->Name + "\" class");
    FComponents.push_back(AComponent);
    FWatchers.push_back(new _TChildComponent(AComponent, this));
}

void TScrollComponent::AddHandler(const TOnComponentsScrollEvent& AHandler) {
    if (std::find(FHandlers.begin(), FHandlers.end(), AHandler) != FHandlers.end()) return;
    FHandlers.push_back(AHandler);
}

void TScrollComponent::RemoveHandler(const TOnComponentsScrollEvent& AHandler) {
    auto it = std::find(FHandlers.begin(), FHandlers.end(), AHandler);
    if (it != FHandlers.end()) FHandlers.erase(it);
}

void TScrollComponent::RunHandlers() {
    // Handlers may free components or change the handler list; work on copies and skip what went.
    std::vector<TComponent*> components = FComponents;
    std::vector<TOnComponentsScrollEvent> handlers = FHandlers;
    // Handlers run component by component: with A, B and h1, h2 the order is h1(A), h2(A), h1(B),
    // h2(B). The list is asked again before each call, because h1 may have freed A. Components
    // added meanwhile wait for the next run.
    for (TComponent* c : components)
        for (const TOnComponentsScrollEvent& h : handlers) {
            if (!h || !Lists(c)) continue;
            h(c);
        }
}

void TScrollComponent::RunHandler(const TOnComponentsScrollEvent& AHandler) {
    if (!AHandler) return;
    std::vector<TComponent*> components = FComponents;
    for (TComponent* c : components)
        if (Lists(c)) AHandler(c);
}

TComponent* TScrollComponent::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

void TScrollComponent::Detach(TComponent* AComponent, _TChildComponent* AWatcher) {
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent), FComponents.end());
    FWatchers.erase(std::remove(FWatchers.begin(), FWatchers.end(), AWatcher), FWatchers.end());
}

void TScrollComponent::Clear() {
    std::vector<_TChildComponent*> watchers;
    // The list is emptied before the watchers are freed, and each loses its FEntry, so that no
    // destructor calls Detach during the loop. Handlers are kept.
    watchers.swap(FWatchers);
    FComponents.clear();
    for (_TChildComponent* w : watchers) {
        w->FEntry = nullptr;
        w->Free();
    }
}

void TScrollComponent::Fill() {
    if (FScrollList == nullptr) return;
    // An entry for a base class also collects the groups of derived classes. Components therefore
    // arrive group by group, not in the order of their owner.
    for (auto& [key, group] : FScrollList->FClassGroups) {
        if (group.Class == nullptr || !group.Class->InheritsFrom(FClass)) continue;
        for (TComponent* c : std::vector<TComponent*>(group.Components)) AddComponent(c);
    }
}

// --- TScrollComponentList -----------------------------------------------------------------------------

TScrollComponentList::TScrollComponentList(TComponent* AOwner) : FWatch(std::make_unique<TWatch>(this)) { AddOwner(AOwner); }

TScrollComponentList::~TScrollComponentList() {
    while (!FEntries.empty()) delete FEntries.back();  // each entry frees its watchers first
    // Cut before the watch is destroyed, so that a late notification cannot reach the registry
    // while it is being taken apart.
    FWatch->FList = nullptr;
    FWatch.reset();  // drops the free notifications
    FClassGroups.clear();
}

void TScrollComponentList::RegisterComponent(TComponent* AComponent) {
    if (AComponent == nullptr || FRegistered.count(AComponent) != 0) return;
    // The registry's own watchers are not components of the form.
    if (dynamic_cast<_TChildComponent*>(AComponent) != nullptr) return;
    TClass cls = AComponent->ClassType();
    // The group is created on first use under the class's Id; derived classes get groups of their
    // own.
    TClassGroup& g = FClassGroups[IntToStr(cls->Id)];
    g.Class = cls;
    g.Components.push_back(AComponent);
    FRegistered.insert(AComponent);
    FWatch->FreeNotification(AComponent);
}

// Takes only directly owned components; those owned by a component in turn need its own AddOwner
// call.
void TScrollComponentList::RegisterOwned(TComponent* AOwner) {
    for (int i = 0; i < AOwner->ComponentCount(); ++i) RegisterComponent(AOwner->Components(i));
}

void TScrollComponentList::AddOwner(TComponent* AOwner) {
    if (AOwner == nullptr || std::find(FOwners.begin(), FOwners.end(), AOwner) != FOwners.end()) return;
    FOwners.push_back(AOwner);
    // FCounts runs parallel to FOwners: both must grow and shrink at the same index.
    FCounts.push_back(AOwner->ComponentCount());
    FWatch->FreeNotification(AOwner);
    RegisterOwned(AOwner);
    for (size_t i = 0; i < FEntries.size(); ++i) FEntries[i]->Fill();
}

void TScrollComponentList::Refresh() {
    for (size_t i = 0; i < FOwners.size(); ++i) {
        // Components added since are found; freed ones have already left the lists.
        RegisterOwned(FOwners[i]);
        FCounts[i] = FOwners[i]->ComponentCount();
    }
    // Entries are rebuilt only after all owners have been registered, since Fill reads the groups.
    // The entry objects survive, but positions within them may change.
    for (size_t i = 0; i < FEntries.size(); ++i) {
        FEntries[i]->Clear();
        FEntries[i]->Fill();
    }
}

void TScrollComponentList::RegisterHandler(TClass AClass, const TOnComponentsScrollEvent& AHandler) {
    TScrollComponent* e = FindScrollComponent(AClass);
    if (e == nullptr) e = new TScrollComponent(this, AClass);
    e->AddHandler(AHandler);
}

void TScrollComponentList::UnregisterHandler(TClass AClass, const TOnComponentsScrollEvent& AHandler) {
    if (TScrollComponent* e = FindScrollComponent(AClass)) e->RemoveHandler(AHandler);
}

void TScrollComponentList::RunAll() {
    if (OnBeforeRun) OnBeforeRun(this);
    // Going by index and reading the size anew lets a handler register a further class during the
    // run; its entry is then run as well. A component listed under both a base and a derived class
    // is visited once for each entry.
    for (size_t i = 0; i < FEntries.size(); ++i) FEntries[i]->RunHandlers();
    if (OnAfterRun) OnAfterRun(this);
}

TScrollComponent* TScrollComponentList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FEntries[static_cast<size_t>(Index)];
}

// The class has to match exactly; an entry for an ancestor is not returned.
TScrollComponent* TScrollComponentList::FindScrollComponent(TClass AClass) const {
    for (TScrollComponent* e : FEntries)
        if (e->FClass == AClass) return e;
    return nullptr;
}

void TScrollComponentList::ComponentFreed(TComponent* AComponent) {
    // A component can be registered and an owner at once, so both parts are gone through. The
    // entries' lists are left to their watchers.
    if (FRegistered.erase(AComponent) != 0) {
        for (auto& [key, group] : FClassGroups) {
            auto& v = group.Components;
            v.erase(std::remove(v.begin(), v.end(), AComponent), v.end());
        }
    }
    for (size_t i = 0; i < FOwners.size(); ++i)
        if (FOwners[i] == AComponent) {
            FOwners.erase(FOwners.begin() + static_cast<std::ptrdiff_t>(i));
            FCounts.erase(FCounts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}
