#pragma once
// Registry of a form's or data module's components grouped by class, with handlers run over every
// component of a class.

#include "vcl/Classes.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using TOnComponentsScrollEvent = TMethodPtr<void(TComponent* pComponent)>;

class TScrollComponentList;
class TScrollComponent;

// A watcher owned by a listed component: when the component is freed it frees its watcher, and the
// watcher takes the component out of its entry.
class _TChildComponent : public TComponent {
    VCL_CLASS(_TChildComponent)
    _TChildComponent(TComponent* AWatched, TScrollComponent* AEntry);
    ~_TChildComponent() override;
    TComponent* Watched() const { return FWatched; }

private:
    friend class TScrollComponent;
    TScrollComponent* FEntry = nullptr;
    TComponent* FWatched = nullptr;
};

// One entry: the registered components that inherit a class, and the handlers to run over them.
class TScrollComponent : public TObject {
public:
    // Appends the entry to the registry and fills it. Fails the assertions
    // "TScrollComponent.Create: AScrollList = nil" and, for a class that has an entry already,
    // "TScrollComponent.Create: components of Class "X" Is already added".
    TScrollComponent(TScrollComponentList* AScrollList, TClass AClass);
    ~TScrollComponent() override;
    TScrollComponent(const TScrollComponent&) = delete;
    TScrollComponent& operator=(const TScrollComponent&) = delete;

    TScrollComponentList* ScrollList() const { return FScrollList; }
    TClass ComponentClass() const { return FClass; }

    // Appends a component not yet listed, with a watcher owned by it.
    void AddComponent(TComponent* AComponent);
    // Handlers are identified by object and method together.
    void AddHandler(const TOnComponentsScrollEvent& AHandler);
    void RemoveHandler(const TOnComponentsScrollEvent& AHandler);
    // Each listed component in list order, each handler in handler order.
    void RunHandlers();
    void RunHandler(const TOnComponentsScrollEvent& AHandler);
    TComponent* GetItem(int Index) const;  // EListError outside 0..Count-1
    int Count() const { return static_cast<int>(FComponents.size()); }

private:
    friend class TScrollComponentList;
    friend class _TChildComponent;
    TScrollComponentList* FScrollList = nullptr;
    TClass FClass = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<_TChildComponent*> FWatchers;
    std::vector<TOnComponentsScrollEvent> FHandlers;

    bool Lists(const TComponent* AComponent) const;
    void Detach(TComponent* AComponent, _TChildComponent* AWatcher);
    void Clear();  // frees the watchers and empties the list
    void Fill();
};

// The registry of a form or data module.
class TScrollComponentList : public TObject {
public:
    explicit TScrollComponentList(TComponent* AOwner);
    ~TScrollComponentList() override;
    TScrollComponentList(const TScrollComponentList&) = delete;
    TScrollComponentList& operator=(const TScrollComponentList&) = delete;

    // Registers the components an owner has now; nothing for nil or an owner already registered.
    void AddOwner(TComponent* AOwner);
    // Registers the components added to the owners since, then rebuilds every entry.
    void Refresh();
    void RegisterHandler(TClass AClass, const TOnComponentsScrollEvent& AHandler);
    void UnregisterHandler(TClass AClass, const TOnComponentsScrollEvent& AHandler);
    void RunAll();

    // The entries in creation order; the entry of a class, or nullptr.
    int Count() const { return static_cast<int>(FEntries.size()); }
    TScrollComponent* Items(int Index) const;  // EListError outside 0..Count-1
    TScrollComponent* FindScrollComponent(TClass AClass) const;

    TNotifyEvent OnBeforeRun;
    TNotifyEvent OnAfterRun;

private:
    friend class TScrollComponent;
    class TWatch;
    struct TClassGroup {
        TClass Class = nullptr;
        std::vector<TComponent*> Components;
    };
    std::map<std::string, TClassGroup> FClassGroups;  // keyed by the class identity in decimal
    std::vector<TComponent*> FOwners;
    std::vector<int> FCounts;
    std::vector<TScrollComponent*> FEntries;
    std::set<const TComponent*> FRegistered;
    std::unique_ptr<TWatch> FWatch;

    void RegisterComponent(TComponent* AComponent);
    void RegisterOwned(TComponent* AOwner);
    void ComponentFreed(TComponent* AComponent);
};
