#pragma once
// Component model: persistent objects with class identity and published properties, components
// with owners, names, tags and free notification, collections, data modules.
//
// Ownership: a component created with an owner is freed by that owner (in reverse creation order);
// a component without owner is freed by its creator (Free, FreeAndNil or TOwned). A freed component
// leaves its owner's list and notifies every component that asked for its free notification.

#include "rtl/Classes.h"
#include "rtl/System.h"
#include "rtl/Variant.h"

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <vector>

// --- sets over enumerations ------------------------------------------------------------------

// A Delphi-style set of up to 64 enumeration values.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) FBits |= Bit(e);
    }
    static constexpr TSet FromBits(uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }
    friend constexpr bool operator!=(TSet a, TSet b) { return a.FBits != b.FBits; }

private:
    static constexpr uint64_t Bit(E e) { return uint64_t{1} << static_cast<unsigned>(e); }
    uint64_t FBits = 0;
};

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
    using Enum = E;
};

// --- exceptions of the component model -------------------------------------------------------

RTL_DECLARE_EXCEPTION(EComponentError, Exception)
RTL_DECLARE_EXCEPTION(EClassNotFound, Exception)
RTL_DECLARE_EXCEPTION(EPropertyError, Exception)

// --- events and method pointers ----------------------------------------------------------------

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A bound method (object and member function) that compares by both, as a method pointer does.
// Used where handlers are kept in lists and removed again by identity.
template <class Sig>
class TMethodPtr;

template <class R, class... A>
class TMethodPtr<R(A...)> {
public:
    TMethodPtr() = default;
    template <class C, class B, class M>
    TMethodPtr(C* object, M B::*baseMethod) {
        static_assert(std::is_member_function_pointer_v<M B::*>, "a member function is required");
        static_assert(std::is_base_of_v<B, C>, "the method must belong to the object's class");
        M C::*method = baseMethod;
        static_assert(sizeof(method) <= sizeof(FCode), "unexpected member pointer size");
        if (object == nullptr || method == nullptr) return;
        std::memcpy(FCode.data(), &method, sizeof(method));
        FData = static_cast<const void*>(object);
        FInvoke = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    }
    R operator()(A... args) const { return FInvoke(std::forward<A>(args)...); }
    // True when the pointer has code (an unassigned handler has none).
    explicit operator bool() const { return static_cast<bool>(FInvoke); }
    const void* Data() const { return FData; }
    bool SameCode(const TMethodPtr& other) const { return FCode == other.FCode; }
    friend bool operator==(const TMethodPtr& a, const TMethodPtr& b) { return a.FData == b.FData && a.FCode == b.FCode; }
    friend bool operator!=(const TMethodPtr& a, const TMethodPtr& b) { return !(a == b); }

private:
    std::array<unsigned char, 2 * sizeof(void*)> FCode{};
    const void* FData = nullptr;
    std::function<R(A...)> FInvoke;
};

template <class C, class B, class R, class... A>
TMethodPtr<R(A...)> MakeMethod(C* object, R (B::*method)(A...)) {
    return TMethodPtr<R(A...)>(object, method);
}

// --- class identity -----------------------------------------------------------------------------

class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;
struct TMetaClass;
struct TPropInfo;
struct TMethodInfo;
using TClass = const TMetaClass*;

// Names of an enumeration's values, in order, for properties and texts.
struct TEnumInfo {
    std::string TypeName;
    std::vector<std::string> Names;
    // The value of a name (compared without case), -1 when unknown.
    int ValueOf(std::string_view name) const;
    std::string NameOf(int value) const;  // "" when out of range
};

// Specialised for every enumeration that published properties use (VCL_ENUM_INFO in a source file).
template <class E>
const TEnumInfo& EnumInfo();

template <class E>
std::string GetEnumName(E value) {
    return EnumInfo<E>().NameOf(static_cast<int>(value));
}

// Text form of a set: "[a, b]".
std::string SetToString(const TEnumInfo& info, uint64_t bits);
// Reads "[a, b]" (brackets optional); unknown names raise EPropertyError.
uint64_t StringToSet(const TEnumInfo& info, std::string_view text);

// The run-time description of a class: name, parent, a stable identity number, a factory and the
// published properties and methods of this level.
struct TMetaClass {
    std::string Name;
    TClass Parent = nullptr;
    // Sequential number given at registration; stable for a build.
    int Id = 0;
    // Creates a component of this class with an owner; empty for abstract classes.
    std::function<TComponent*(TComponent* AOwner)> ComponentFactory;
    // Creates an item of this class in a collection; empty when not a collection item class.
    std::function<TCollectionItem*(TCollection* ACollection)> ItemFactory;
    std::vector<TPropInfo> Props;
    std::vector<TMethodInfo> Methods;

    bool InheritsFrom(TClass ancestor) const;
    // Published property or method of this class or an ancestor (names compared without case).
    const TPropInfo* FindProp(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    // All published properties, ancestors' first.
    std::vector<const TPropInfo*> AllProps() const;
    // A new component of this class; EComponentError for a class that cannot be created by name.
    TComponent* CreateComponent(TComponent* AOwner) const;
};

// Process-wide class registry: the classes registered so far by name (compared without case).
TClass GetClass(std::string_view name);   // nullptr when unknown
TClass FindClass(std::string_view name);  // EClassNotFound "Class X not found"
std::vector<TClass> RegisteredClasses();  // in registration order

// Registers a class once; init adds factories, properties and methods. Used by VCL_IMPLEMENT_CLASS.
TClass RegisterMetaClass(const char* name, TClass parent, const std::function<void(TMetaClass&)>& init);

// Declares the class identity inside a class body (leaves the section public). Every class that is
// looked up, created by name or tested by class declares it; a class without it reports its
// parent's identity.
#define VCL_CLASS(Name)                                                                            \
public:                                                                                            \
    static TClass StaticClass();                                                                   \
    TClass ClassType() const override;

// Defines the class identity in a source file and registers the class when the library loads.
// The trailing block receives "TMetaClass& m" and may fill it (see TClassBuilder).
#define VCL_IMPLEMENT_CLASS(Name, ParentName, ...)                                                 \
    TClass Name::StaticClass() {                                                                   \
        static const TClass cls = RegisterMetaClass(#Name, ParentName::StaticClass(),              \
                                                    [](TMetaClass& m) { (void)m; __VA_ARGS__ });    \
        return cls;                                                                                \
    }                                                                                              \
    TClass Name::ClassType() const { return Name::StaticClass(); }                                 \
    namespace {                                                                                    \
    [[maybe_unused]] const TClass Name##_ClassRegistration = Name::StaticClass();                  \
    }

// --- TPersistent --------------------------------------------------------------------------------

// Root of every object with class identity and published properties.
class TPersistent : public TObject {
public:
    static TClass StaticClass();
    virtual TClass ClassType() const;
    ~TPersistent() override = default;

    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    template <class T>
    bool InheritsFrom() const {
        return InheritsFrom(T::StaticClass());
    }
    // The object whose property holds this one (collections: their owner), or nullptr.
    virtual TPersistent* GetOwner() const { return nullptr; }
    // Copies the state of another object of a class that knows how; EConvertError
    // "Cannot assign a X to a Y" otherwise.
    virtual void Assign(const TPersistent& source);
};

// --- TComponent ---------------------------------------------------------------------------------

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

class TComponent : public TPersistent {
    VCL_CLASS(TComponent)
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }
    const std::string& Name() const { return FName; }
    // A name is empty or an identifier, unique among the owner's components without regard to case;
    // otherwise EComponentError.
    virtual void SetName(const std::string& NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;  // EListError outside 0..ComponentCount-1
    int ComponentIndex() const;               // position in the owner's list, -1 without owner
    // The owned component of that name (without regard to case), or nullptr.
    TComponent* FindComponent(std::string_view AName) const;
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last created first.
    void DestroyComponents();

    // AComponent will receive Notification(this, opRemove) when this component is freed (and this
    // one when AComponent is freed).
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    TComponentState ComponentState() const { return FComponentState; }
    void SetDesigning(bool Value);
    // Marks the component and its owned components as being destroyed.
    void Destroying();

    // Two-phase construction: New<T>(...) builds the object, then runs Construct and
    // AfterConstruction; Free runs BeforeDestruction and then deletes.
    virtual void Construct() {}
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Called after a resource has been read into the component.
    virtual void Loaded();
    void Free();

    // The component that contains this one in resources (a field's data set), when it has one.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* /*Value*/) {}

protected:
    void SetLoading(bool Value);

private:
    friend class TResourceReader;  // sets the loading state
    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
    bool FNotified = false;  // the removal notifications have been sent

    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);
    void SendRemoveNotifications();
};

// Builds a component and runs its construction chain; a failure frees it and is raised again.
template <class T, class... Args>
T* New(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    try {
        obj->Construct();
        obj->AfterConstruction();
    } catch (...) {
        obj->Destroying();
        delete obj;
        throw;
    }
    return obj;
}

template <class T>
void FreeAndNil(T*& obj) {
    T* p = obj;
    obj = nullptr;
    if (p != nullptr) p->Free();
}

// Frees a component that has no owner when the holder goes.
struct TFreeDeleter {
    void operator()(TComponent* c) const {
        if (c != nullptr) c->Free();
    }
};
template <class T>
using TOwned = std::unique_ptr<T, TFreeDeleter>;

// --- collections --------------------------------------------------------------------------------

class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem)
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    TPersistent* GetOwner() const override;
    int Index() const;
    void SetIndex(int Value);
    virtual std::string DisplayName() const { return ClassName(); }

protected:
    // Tells the collection that a published value of this item changed.
    void Changed();

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// An owning, ordered list of items of one class.
class TCollection : public TPersistent {
    VCL_CLASS(TCollection)
    TCollection(TPersistent* AOwner, TClass AItemClass);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TPersistent* GetOwner() const override { return FOwner; }
    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const;  // EListError outside the range
    // A new item of the item class, appended.
    TCollectionItem* Add();
    // A new item of AItemClass (the item class or a descendant that can be created as an item),
    // appended; EComponentError for another class.
    TCollectionItem* Add(TClass AItemClass);
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    void Assign(const TPersistent& source) override;

protected:
    // Called after items were added, removed or changed (Item nullptr: several).
    virtual void Update(TCollectionItem* Item);
    // Called at once for every item added or removed, also between BeginUpdate and EndUpdate.
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    // Called at once when an item changed its place in the list.
    virtual void ItemMoved(TCollectionItem* Item);
    void Changed();

private:
    friend class TCollectionItem;
    TPersistent* FOwner = nullptr;
    TClass FItemClass = nullptr;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
};

// --- data modules -------------------------------------------------------------------------------

// A non-visual container of components with creation and destruction events. Construct reads the
// form resources of its class levels (vcl/Resources.h); with OldCreateOrder (as the resources leave
// it) the OnCreate handler runs at the end of Construct, otherwise in AfterConstruction; OnDestroy
// runs in BeforeDestruction (Free).
class TDataModule : public TComponent {
    VCL_CLASS(TDataModule)
    explicit TDataModule(TComponent* AOwner);
    ~TDataModule() override;

    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    void Construct() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

protected:
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    bool FOldCreateOrder = false;
    bool FCreated = false;
    bool FDestroyed = false;
};

#include "vcl/TypInfo.h"
