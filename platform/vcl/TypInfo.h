#pragma once
// Published properties and methods: the tables a resource reader, the translation pass and the host
// use to reach a component's state by name. Included by vcl/Classes.h.

#include "vcl/Classes.h"

enum class TPropKind {
    pkInteger,    // any integral type; Variant integer
    pkFloat,      // double; Variant double
    pkString,     // UTF-8 text
    pkBoolean,
    pkVariant,
    pkEnum,       // Variant integer (the ordinal); text is the value's name
    pkSet,        // Variant integer (the bit mask); text "[a, b]"
    pkComponent,  // a reference to another component, resolved by name
    pkObject,     // a nested persistent object (sub-properties, collections)
    pkStrings,    // a string list
    pkEvent       // an event, bound to a published method by name
};

struct TPropInfo {
    std::string Name;
    TPropKind Kind = TPropKind::pkInteger;
    const TEnumInfo* Enum = nullptr;  // pkEnum, pkSet
    // pkComponent: the required ancestor; pkObject: the class of the object (looked up when asked, so
    // that classes may refer to each other).
    TClass (*RefClassOf)() = nullptr;
    TClass RefClass() const { return RefClassOf != nullptr ? RefClassOf() : nullptr; }
    std::type_index EventType = typeid(void);  // pkEvent: the handler type (std::function<...>)

    // Scalar kinds. An empty setter means read-only.
    std::function<Variant(TPersistent&)> Get;
    std::function<void(TPersistent&, const Variant&)> Set;
    // pkObject
    std::function<TPersistent*(TPersistent&)> GetObject;
    // pkStrings
    std::function<TStringList*(TPersistent&)> GetStrings;
    // pkComponent
    std::function<TComponent*(TPersistent&)> GetComponent;
    std::function<void(TPersistent&, TComponent*)> SetComponent;
    // pkEvent: the value is a std::any holding the handler of EventType.
    std::function<void(TPersistent&, const std::any&)> SetEvent;
    std::function<bool(TPersistent&)> EventAssigned;

    bool ReadOnly() const;
};

// A published method: bound to an object it yields a handler (std::any holding std::function<Sig>).
struct TMethodInfo {
    std::string Name;
    std::type_index Signature = typeid(void);
    std::function<std::any(TPersistent& self)> Bind;
};

// --- access by name -------------------------------------------------------------------------------
// Names may be dotted paths through nested objects ("Font.Color"). An unknown name raises
// EPropertyError "Property X does not exist" naming the class; a value that does not fit raises
// EPropertyError or EConvertError.

bool IsPublishedProp(const TPersistent& obj, std::string_view name);
const TPropInfo* GetPropInfo(const TPersistent& obj, std::string_view name);  // nullptr when absent
Variant GetPropValue(TPersistent& obj, std::string_view name);
void SetPropValue(TPersistent& obj, std::string_view name, const Variant& value);
// Texts: integers and floats invariant ("." decimal), Booleans "True"/"False", enumerations by
// name, sets "[a, b]", component references by name.
std::string GetPropText(TPersistent& obj, std::string_view name);
void SetPropText(TPersistent& obj, std::string_view name, std::string_view text);
TPersistent* GetObjectProp(TPersistent& obj, std::string_view name);
TStringList* GetStringsProp(TPersistent& obj, std::string_view name);
TComponent* GetComponentProp(TPersistent& obj, std::string_view name);
void SetComponentProp(TPersistent& obj, std::string_view name, TComponent* value);
// Binds event "name" of obj to the published method "methodName" of root (looked up from root's
// class upwards, so the most derived one wins). EPropertyError when either is missing or their
// signatures differ.
void BindEvent(TPersistent& obj, std::string_view name, TPersistent& root, std::string_view methodName);
// Sets an event to a handler of the matching type.
void SetEventProp(TPersistent& obj, std::string_view name, const std::any& handler);
bool EventAssigned(TPersistent& obj, std::string_view name);

// --- building the tables ----------------------------------------------------------------------------

namespace typinfo_detail {

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr TPropKind KindOf() {
    using P = Plain<T>;
    if constexpr (std::is_same_v<P, bool>) return TPropKind::pkBoolean;
    else if constexpr (std::is_enum_v<P>) return TPropKind::pkEnum;
    else if constexpr (std::is_integral_v<P>) return TPropKind::pkInteger;
    else if constexpr (std::is_floating_point_v<P>) return TPropKind::pkFloat;
    else if constexpr (std::is_same_v<P, std::string>) return TPropKind::pkString;
    else if constexpr (std::is_same_v<P, Variant>) return TPropKind::pkVariant;
    else if constexpr (IsTSet<P>::value) return TPropKind::pkSet;
    else static_assert(sizeof(T) == 0, "unsupported property type");
}

template <class T>
Variant ToVariant(const T& v) {
    using P = Plain<T>;
    if constexpr (std::is_same_v<P, bool>) return Variant(v);
    else if constexpr (std::is_enum_v<P>) return Variant(static_cast<int>(v));
    else if constexpr (std::is_integral_v<P>) return Variant(static_cast<int64_t>(v));
    else if constexpr (std::is_floating_point_v<P>) return Variant(static_cast<double>(v));
    else if constexpr (std::is_same_v<P, std::string>) return Variant(v);
    else if constexpr (std::is_same_v<P, Variant>) return v;
    else if constexpr (IsTSet<P>::value) return Variant(static_cast<int64_t>(v.Bits()));
}

int64_t VariantToInteger(const Variant& v, const std::string& prop);
double VariantToFloat(const Variant& v, const std::string& prop);
bool VariantToBoolean(const Variant& v, const std::string& prop);
std::string VariantToString(const Variant& v);
int VariantToEnum(const Variant& v, const TEnumInfo& info, const std::string& prop);
uint64_t VariantToSet(const Variant& v, const TEnumInfo& info, const std::string& prop);

template <class T>
T FromVariant(const Variant& v, const std::string& prop) {
    using P = Plain<T>;
    if constexpr (std::is_same_v<P, bool>) return VariantToBoolean(v, prop);
    else if constexpr (std::is_enum_v<P>) return static_cast<P>(VariantToEnum(v, EnumInfo<P>(), prop));
    else if constexpr (std::is_integral_v<P>) return static_cast<P>(VariantToInteger(v, prop));
    else if constexpr (std::is_floating_point_v<P>) return static_cast<P>(VariantToFloat(v, prop));
    else if constexpr (std::is_same_v<P, std::string>) return VariantToString(v);
    else if constexpr (std::is_same_v<P, Variant>) return v;
    else if constexpr (IsTSet<P>::value)
        return P::FromBits(VariantToSet(v, EnumInfo<typename IsTSet<P>::Enum>(), prop));
}

template <class T>
const TEnumInfo* EnumOf() {
    using P = Plain<T>;
    if constexpr (std::is_enum_v<P>) return &EnumInfo<P>();
    else if constexpr (IsTSet<P>::value) return &EnumInfo<typename IsTSet<P>::Enum>();
    else return nullptr;
}

}  // namespace typinfo_detail

// Fills the tables of class C inside VCL_IMPLEMENT_CLASS:
//   TClassBuilder<TMyDataSet>(m).Component().Property("Filter", &TDataSet::Filter, &TDataSet::SetFilter);
template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TMetaClass& m) : M(m) {}

    // The class can be created by name with an owner.
    TClassBuilder& Component() {
        M.ComponentFactory = [](TComponent* owner) -> TComponent* { return New<C>(owner); };
        return *this;
    }
    // The class can be created by name as an item of a collection.
    TClassBuilder& Item() {
        M.ItemFactory = [](TCollection* c) -> TCollectionItem* { return new C(c); };
        return *this;
    }

    // A read-only scalar property.
    template <class B, class G>
    TClassBuilder& Property(const char* name, G (B::*getter)() const) {
        static_assert(std::is_base_of_v<B, C>);
        M.Props.push_back(MakeScalar<B, G>(name, getter));
        return *this;
    }
    // A scalar property through a getter and a setter.
    template <class B, class G, class B2, class A>
    TClassBuilder& Property(const char* name, G (B::*getter)() const, void (B2::*setter)(A)) {
        static_assert(std::is_base_of_v<B, C> && std::is_base_of_v<B2, C>);
        TPropInfo p = MakeScalar<B, G>(name, getter);
        std::string n = name;
        p.Set = [setter, n](TPersistent& o, const Variant& v) {
            (static_cast<C&>(o).*setter)(typinfo_detail::FromVariant<typinfo_detail::Plain<A>>(v, n));
        };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // A scalar property that is a public data member.
    template <class B, class T>
    TClassBuilder& Field(const char* name, T B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        TPropInfo p;
        p.Name = name;
        p.Kind = typinfo_detail::KindOf<T>();
        p.Enum = typinfo_detail::EnumOf<T>();
        std::string n = name;
        p.Get = [member](TPersistent& o) { return typinfo_detail::ToVariant(static_cast<C&>(o).*member); };
        p.Set = [member, n](TPersistent& o, const Variant& v) {
            static_cast<C&>(o).*member = typinfo_detail::FromVariant<T>(v, n);
        };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // A reference to another component of class R (or a descendant).
    template <class B, class R>
    TClassBuilder& Reference(const char* name, R* (B::*getter)() const, void (B::*setter)(R*)) {
        static_assert(std::is_base_of_v<B, C>);
        static_assert(std::is_base_of_v<TComponent, R>);
        TPropInfo p;
        p.Name = name;
        p.Kind = TPropKind::pkComponent;
        p.RefClassOf = &R::StaticClass;
        p.GetComponent = [getter](TPersistent& o) -> TComponent* { return (static_cast<C&>(o).*getter)(); };
        std::string n = name;
        p.SetComponent = [setter, n](TPersistent& o, TComponent* v) {
            R* r = v == nullptr ? nullptr : dynamic_cast<R*>(v);
            if (v != nullptr && r == nullptr)
                throw EPropertyError("Invalid property value: " + v->Name() + " for " + n);
            (static_cast<C&>(o).*setter)(r);
        };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // A nested object (sub-properties, collection).
    template <class B, class R>
    TClassBuilder& Object(const char* name, R* (B::*getter)()) {
        static_assert(std::is_base_of_v<B, C>);
        static_assert(std::is_base_of_v<TPersistent, R>);
        TPropInfo p;
        p.Name = name;
        p.Kind = TPropKind::pkObject;
        p.RefClassOf = &R::StaticClass;
        p.GetObject = [getter](TPersistent& o) -> TPersistent* { return (static_cast<C&>(o).*getter)(); };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // A string list.
    template <class B>
    TClassBuilder& Strings(const char* name, TStringList* (B::*getter)()) {
        static_assert(std::is_base_of_v<B, C>);
        TPropInfo p;
        p.Name = name;
        p.Kind = TPropKind::pkStrings;
        p.GetStrings = [getter](TPersistent& o) { return (static_cast<C&>(o).*getter)(); };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // An event that is a public std::function member.
    template <class B, class F>
    TClassBuilder& Event(const char* name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        TPropInfo p;
        p.Name = name;
        p.Kind = TPropKind::pkEvent;
        p.EventType = typeid(F);
        p.SetEvent = [member](TPersistent& o, const std::any& h) { static_cast<C&>(o).*member = std::any_cast<F>(h); };
        p.EventAssigned = [member](TPersistent& o) { return static_cast<bool>(static_cast<C&>(o).*member); };
        M.Props.push_back(std::move(p));
        return *this;
    }
    // A published method that resources bind events to by name. Virtual methods dispatch to the
    // most derived override.
    template <class B, class... A>
    TClassBuilder& Method(const char* name, void (B::*method)(A...)) {
        static_assert(std::is_base_of_v<B, C>);
        using F = std::function<void(A...)>;
        TMethodInfo mi;
        mi.Name = name;
        mi.Signature = typeid(F);
        mi.Bind = [method](TPersistent& self) -> std::any {
            C* obj = &static_cast<C&>(self);
            return F([obj, method](A... args) { (obj->*method)(std::forward<A>(args)...); });
        };
        M.Methods.push_back(std::move(mi));
        return *this;
    }

private:
    template <class B, class G>
    static TPropInfo MakeScalar(const char* name, G (B::*getter)() const) {
        using T = typinfo_detail::Plain<G>;
        TPropInfo p;
        p.Name = name;
        p.Kind = typinfo_detail::KindOf<T>();
        p.Enum = typinfo_detail::EnumOf<T>();
        p.Get = [getter](TPersistent& o) { return typinfo_detail::ToVariant((static_cast<C&>(o).*getter)()); };
        return p;
    }
    TMetaClass& M;
};

// Defines EnumInfo<E>() in a source file: VCL_ENUM_INFO(TFieldType, "ftUnknown", "ftString", ...)
#define VCL_ENUM_INFO(E, ...)                                                                      \
    template <>                                                                                    \
    const TEnumInfo& EnumInfo<E>() {                                                               \
        static const TEnumInfo info{#E, {__VA_ARGS__}};                                            \
        return info;                                                                               \
    }
