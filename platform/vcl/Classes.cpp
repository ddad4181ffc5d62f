/*
 * Provides the runtime class information, the ownership tree of components and the collections
 * that the rest of the library builds on. Metaclasses are registered once and linked to their
 * parents, so lookups of properties, methods and ancestry walk up that chain. A component belongs
 * to at most one owner, which deletes it, and free notifications tell other components to drop
 * their pointers before it goes. Collections own their items in a similar way, with items adding
 * and removing themselves in their constructor and destructor, and group changes between
 * BeginUpdate and EndUpdate. Data modules add one creation and one destruction event to this life
 * cycle.
 */
#include "vcl/Classes.h"

#include "rtl/SysUtils.h"
#include "vcl/Resources.h"

#include <algorithm>
#include <mutex>

// --- enumerations and sets ---------------------------------------------------------------------------

int TEnumInfo::ValueOf(std::string_view name) const {
    // The position in Names is the enumeration value, so the names must follow the enumerators
    // from 0 without gaps. Case is ignored.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<int>(i);
    return -1;
}

std::string TEnumInfo::NameOf(int value) const {
    // A value outside the enumeration gives an empty string instead of an exception.
    if (value < 0 || static_cast<size_t>(value) >= Names.size()) return {};
    return Names[static_cast<size_t>(value)];
}

std::string SetToString(const TEnumInfo& info, uint64_t bits) {
    std::string s = "[";
    bool first = true;
    // The limit of 64 keeps the shift within the width of bits. With names a, b, c the value 5
    // (binary 101) gives "[a, c]"; bits beyond the last name are dropped.
    for (size_t i = 0; i < info.Names.size() && i < 64; ++i) {
        if ((bits & (uint64_t{1} << i)) == 0) continue;
        if (!first) s += ", ";
        s += info.Names[i];
        first = false;
    }
    return s + "]";
}

uint64_t StringToSet(const TEnumInfo& info, std::string_view text) {
    std::string t = Trim(text);
    // The brackets are optional, but an opening one needs its closing one: a lone "[" throws,
    // while "[]" leaves an empty text and so the empty set.
    if (!t.empty() && t.front() == '[') {
        if (t.back() != ']') throw EPropertyError("Invalid set value '" + t + "' for " + info.TypeName);
        t = t.substr(1, t.size() - 2);
    }
    uint64_t bits = 0;
    for (const std::string& part : SplitString(t, ',')) {
        std::string name = Trim(part);
        // Empty parts are skipped, so a trailing comma does no harm, and a repeated name sets the
        // same bit again.
        if (name.empty()) continue;
        int v = info.ValueOf(name);
        if (v < 0 || v >= 64) throw EPropertyError("Invalid set element '" + name + "' for " + info.TypeName);
        bits |= uint64_t{1} << v;
    }
    return bits;
}

// --- class registry ---------------------------------------------------------------------------------

namespace {

struct TClassRegistry {
    std::vector<TMetaClass*> Classes;
    int NextId = 1;
};

TClassRegistry& Registry() {
    // Created on first use, so classes can register during static initialization in whatever order
    // the source files run. It is never deleted, which keeps metaclass pointers valid during
    // static destruction too.
    static TClassRegistry* r = new TClassRegistry();  // lives as long as the process
    return *r;
}

}  // namespace

TClass RegisterMetaClass(const char* name, TClass parent, const std::function<void(TMetaClass&)>& init) {
    auto* m = new TMetaClass();
    m->Name = name;
    m->Parent = parent;
    TClassRegistry& r = Registry();
    m->Id = r.NextId++;
    // The class joins the list only after init has filled it, so lookups by name can't find it
    // half described.
    if (init) init(*m);
    r.Classes.push_back(m);
    return m;
}

TClass GetClass(std::string_view name) {
    // When two classes share a name, the one registered first is found.
    for (TMetaClass* m : Registry().Classes)
        if (SameText(m->Name, name)) return m;
    return nullptr;
}

TClass FindClass(std::string_view name) {
    TClass c = GetClass(name);
    if (c == nullptr) throw EClassNotFound("Class " + std::string(name) + " not found");
    return c;
}

std::vector<TClass> RegisteredClasses() {
    std::vector<TClass> out;
    for (TMetaClass* m : Registry().Classes) out.push_back(m);
    return out;
}

bool TMetaClass::InheritsFrom(TClass ancestor) const {
    // The walk starts at the class itself, so a class inherits from itself; a null ancestor gives
    // false.
    for (TClass c = this; c != nullptr; c = c->Parent)
        if (c == ancestor) return true;
    return false;
}

const TPropInfo* TMetaClass::FindProp(std::string_view name) const {
    // Searching from the class towards the root lets a redeclared property hide the ancestor's
    // entry.
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(std::string_view name) const {
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const TMethodInfo& m : c->Methods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

std::vector<const TPropInfo*> TMetaClass::AllProps() const {
    std::vector<TClass> chain;
    for (TClass c = this; c != nullptr; c = c->Parent) chain.push_back(c);
    std::vector<const TPropInfo*> out;
    // Walks from the root down, so inherited properties come first. If a parent has Name and Tag
    // and the child redeclares Tag and adds Color, the result is Name, the child's Tag, Color.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropInfo& p : (*it)->Props) {
            // A redeclared property replaces the ancestor's entry.
            auto same = std::find_if(out.begin(), out.end(), [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
            if (same != out.end()) *same = &p;
            else out.push_back(&p);
        }
    return out;
}

TComponent* TMetaClass::CreateComponent(TComponent* AOwner) const {
    if (!ComponentFactory) throw EComponentError("Cannot create an instance of class " + Name);
    return ComponentFactory(AOwner);
}

// --- TPersistent --------------------------------------------------------------------------------------

TClass TPersistent::StaticClass() {
    // The null parent ends each walk up the chain. The static local registers the class just once,
    // on the first call.
    static const TClass cls = RegisterMetaClass("TPersistent", nullptr, {});
    return cls;
}

TClass TPersistent::ClassType() const { return StaticClass(); }

void TPersistent::Assign(const TPersistent& source) {
    // The end of the line for assignments: an override handles the sources it knows and passes
    // others here, as TCollection::Assign does.
    throw EConvertError("Cannot assign a " + source.ClassType()->Name + " to a " + ClassType()->Name);
}

// --- TComponent ---------------------------------------------------------------------------------------

namespace {

bool IsValidIdent(std::string_view s) {
    if (s.empty()) return false;
    // Compares ASCII ranges directly, so the result doesn't depend on the locale and accented
    // letters are refused.
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
    // The owner's Notification runs here while only the TComponent part of the new object exists,
    // so an opInsert handler must not rely on its derived class yet.
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Order matters: the whole subtree is marked first, listeners then drop their pointers, owned
    // components are deleted, and only then does the object leave its owner. Derived destructors
    // have already run, so listeners may use the pointer for comparison but not as its derived
    // class.
    Destroying();
    SendRemoveNotifications();
    DestroyComponents();
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& NewName) {
    if (NewName == FName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // Names are unique within one owner, ignoring case. An empty name is exempt, and a change of
    // case alone passes because the match is the component itself.
    if (FOwner != nullptr && !NewName.empty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        if (other != nullptr && other != this) throw EComponentError("A component named " + NewName + " already exists");
    }
    FName = NewName;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
    return it == FOwner->FComponents.end() ? -1 : static_cast<int>(it - FOwner->FComponents.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner == this) return;
    // Checked before the old owner lets go, so a name clash leaves the ownership as it was.
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
        throw EComponentError("A component named " + AComponent->FName + " already exists");
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    // Sent while the component is still in the list. An owner being destroyed skips it, since its
    // whole tree is going. Nothing is deleted here; the component just ends up without an owner.
    if (!FComponentState.Contains(csDestroying)) Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end()) FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Takes the last component first and looks at the list afresh each round, because handlers may
    // remove others.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Detached before the delete, so the component's destructor finds no owner and doesn't
        // call back into RemoveComponent.
        Remove(c);
        c->Destroying();
        try {
            // Called by hand because delete alone doesn't run it; Free does the same for
            // components freed directly.
            c->BeforeDestruction();
        } catch (...) {
            // A failing destruction handler must not stop the owner from freeing the rest.
        }
        delete c;
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        // Registers the other direction too, so whichever dies first tells the other. A adds B, B
        // adds A, and the call back to A finds B already listed, which ends the recursion.
        AComponent->FreeNotification(this);
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    RemoveNotification(AComponent);
    if (AComponent != nullptr) AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::SendRemoveNotifications() {
    while (!FFreeNotifies.empty()) {
        TComponent* c = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Both directions are cut before the handler runs, so neither side keeps an entry for the
        // dying component. The loop tests the list again because a handler may change it.
        c->RemoveNotification(this);
        c->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
    // Owned components hear about their siblings, as in the original model; the list may shrink
    // while they react.
    for (size_t i = FComponents.size(); i-- > 0;) {
        // If the list shrinks from 5 to 2 while i is 4, then 3 and 2 are skipped and the walk
        // resumes at 1.
        if (i >= FComponents.size()) continue;
        TComponent* c = FComponents[i];
        if (c != AComponent) c->Notification(AComponent, Operation);
    }
}

void TComponent::SetDesigning(bool Value) {
    if (Value) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    // Design state reaches the whole owned tree, whereas SetLoading changes this component alone.
    for (TComponent* c : FComponents) c->SetDesigning(Value);
}

void TComponent::SetLoading(bool Value) {
    if (Value) FComponentState.Include(csLoading);
    else FComponentState.Exclude(csLoading);
}

void TComponent::Destroying() {
    // The flag ends the recursion for a subtree already marked, so repeated calls from Free, the
    // owner and the destructor are harmless.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Free() {
    // A destruction handler that calls Free again returns here instead of deleting the object
    // twice.
    if (FNotified) return;  // already on its way out
    FNotified = true;
    Destroying();
    try {
        BeforeDestruction();
    } catch (...) {
        // The object is deleted even when the handler throws; the caller receives the exception
        // but must not touch the component any more.
        delete this;
        throw;
    }
    delete this;
}

// --- collections --------------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* ACollection) {
    // The collection's Notify with cnAdded runs from here, before the derived item's constructor
    // body and members.
    if (ACollection != nullptr) ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (FCollection != nullptr) FCollection->RemoveItem(this);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

int TCollectionItem::Index() const {
    if (FCollection == nullptr) return -1;
    auto& v = FCollection->FItems;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TCollectionItem::SetIndex(int Value) {
    int cur = Index();
    if (cur < 0 || Value == cur) return;
    auto& v = FCollection->FItems;
    // Value is the final position, clamped to the list. With four items, moving item 1 to 9 gives
    // 3; after the erase three remain, so inserting at 3 appends.
    if (Value < 0) Value = 0;
    if (Value >= static_cast<int>(v.size())) Value = static_cast<int>(v.size()) - 1;
    v.erase(v.begin() + cur);
    v.insert(v.begin() + Value, this);
    FCollection->ItemMoved(this);
    FCollection->Changed();
}

void TCollectionItem::Changed() {
    if (FCollection != nullptr) {
        // Outside an update, Update receives the changed item; a null item stands for a change of
        // the collection as a whole.
        if (FCollection->FUpdateCount > 0) FCollection->FChangedWhileUpdating = true;
        else FCollection->Update(this);
    }
}

TCollection::TCollection(TPersistent* AOwner, TClass AItemClass) : FOwner(AOwner), FItemClass(AItemClass) {}

TCollection::~TCollection() {
    // Keeps Changed from calling Update while the items go. Each deleted item removes itself from
    // FItems in its destructor, which is what ends the loop.
    FUpdateCount = 1;  // no notifications while going
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::Add() {
    if (FItemClass == nullptr || !FItemClass->ItemFactory)
        throw EComponentError("Cannot create items of class " + (FItemClass ? FItemClass->Name : std::string("?")));
    // The list isn't touched here: an item constructed with this collection enters FItems through
    // its own constructor.
    TCollectionItem* item = FItemClass->ItemFactory(this);
    Changed();
    return item;
}

TCollectionItem* TCollection::Add(TClass AItemClass) {
    // A class other than the collection's own is accepted only when it descends from it, so code
    // may rely on the item type.
    if (AItemClass == nullptr || FItemClass == nullptr || !AItemClass->InheritsFrom(FItemClass) || !AItemClass->ItemFactory)
        throw EComponentError("Cannot create items of class " + (AItemClass ? AItemClass->Name : std::string("?")) +
                              " in " + ClassType()->Name);
    TCollectionItem* item = AItemClass->ItemFactory(this);
    Changed();
    return item;
}

TCollectionItem* TCollection::Insert(int Index) {
    // Add and SetIndex each report a change; the bracket merges them into one Update(nullptr).
    // Index is clamped by SetIndex, not refused.
    BeginUpdate();
    TCollectionItem* item = nullptr;
    try {
        item = Add();
        item->SetIndex(Index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TCollection::Delete(int Index) {
    // Items throws for an index outside the list; the item's destructor does the unlinking and the
    // reporting.
    delete Items(Index);
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

void TCollection::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    // Only the outermost EndUpdate reports, and only if something changed. The flag is cleared
    // first so that an update bracket inside Update doesn't report the same change again.
    if (FUpdateCount == 0 && FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        Update(nullptr);
    }
}

void TCollection::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TCollection*>(&source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a collection to itself must stop here, since the next step deletes the items that
    // would be copied.
    if (other == this) return;
    BeginUpdate();
    try {
        while (!FItems.empty()) delete FItems.back();
        // Creates items of this collection's class, whatever the source's class is. The old items
        // are gone by now, so an exception leaves a partly filled list, still with the update
        // count restored.
        for (TCollectionItem* src : other->FItems) Add()->Assign(*src);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Update(TCollectionItem* /*Item*/) {}

void TCollection::Notify(TCollectionItem* /*Item*/, TCollectionNotification /*Action*/) {}

void TCollection::ItemMoved(TCollectionItem* /*Item*/) {}

void TCollection::Changed() {
    if (FUpdateCount > 0) FChangedWhileUpdating = true;
    else Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item);
    Item->FCollection = this;
    Notify(Item, cnAdded);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it != FItems.end()) FItems.erase(it);
    // Unlinked before Notify, so a cnDeleting handler sees an item whose Index is -1 and which is
    // no longer in the list.
    Item->FCollection = nullptr;
    Notify(Item, cnDeleting);
    Changed();
}

// --- TDataModule --------------------------------------------------------------------------------------

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {}

TDataModule::~TDataModule() = default;

void TDataModule::Construct() {
    TComponent::Construct();
    InitInheritedComponent(this, TDataModule::StaticClass());
    // Tested after InitInheritedComponent, so a value set during that call still decides whether
    // OnCreate runs here or in AfterConstruction.
    if (FOldCreateOrder) DoCreate();
}

void TDataModule::AfterConstruction() {
    TComponent::AfterConstruction();
    if (!FOldCreateOrder) DoCreate();
}

void TDataModule::BeforeDestruction() {
    TComponent::BeforeDestruction();
    // OnDestroy runs while the derived object is still whole; a plain delete doesn't raise it.
    DoDestroy();
}

void TDataModule::DoCreate() {
    if (FCreated) return;
    // Set before the handler runs, so OnCreate is raised at most once even if the handler throws
    // or leads back here.
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

void TDataModule::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    if (OnDestroy) OnDestroy(this);
}

// --- class identities -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TComponent, TPersistent,
                    TClassBuilder<TComponent>(m)
                        .Property("Name", &TComponent::Name, &TComponent::SetName)
                        .Property("Tag", &TComponent::Tag, &TComponent::SetTag);)
VCL_IMPLEMENT_CLASS(TCollectionItem, TPersistent)
VCL_IMPLEMENT_CLASS(TCollection, TPersistent)
VCL_IMPLEMENT_CLASS(TDataModule, TComponent,
                    TClassBuilder<TDataModule>(m)
                        .Component()
                        .Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder)
                        .Event("OnCreate", &TDataModule::OnCreate)
                        .Event("OnDestroy", &TDataModule::OnDestroy);)
