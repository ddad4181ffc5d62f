/*
 * Reads and writes the published properties of an object by name, as a Variant, as text or as a
 * pointer, and binds events to methods. An access by name first walks the dotted path, which
 * yields two results: the table entry and the object that holds the property. The entry's
 * callbacks must then run on that holder, not on the object the caller passed in. The VariantTo...
 * converters are the other end of the path: the setters that TClassBuilder stores in the tables
 * call them to turn a Variant into the member's own type. No state is kept between calls, so each
 * access repeats the walk.
 */
#include "vcl/TypInfo.h"

#include "rtl/SysUtils.h"

#include <cmath>

// Which callback decides depends on the kind. Objects and string lists have no setter in the
// table, yet count as writable because they are changed through the pointer their getter returns.
bool TPropInfo::ReadOnly() const {
    switch (Kind) {
        case TPropKind::pkComponent: return !SetComponent;
        case TPropKind::pkEvent: return !SetEvent;
        case TPropKind::pkObject:
        case TPropKind::pkStrings: return false;
        default: return !Set;
    }
}

namespace typinfo_detail {

namespace {

[[noreturn]] void BadValue(const Variant& v, const std::string& prop) {
    throw EPropertyError("Invalid property value '" + VarToStr(v) + "' for " + prop);
}

}  // namespace

// Empty and null give 0, while text that is not an integer raises. A number with a fraction raises
// instead of being rounded: 3.0 gives 3, 3.5 is an error.
int64_t VariantToInteger(const Variant& v, const std::string& prop) {
    if (v.IsEmptyOrNull()) return 0;
    if (v.IsBool()) return v.AsBoolean() ? 1 : 0;
    if (v.IsStr()) {
        int64_t r;
        if (TryStrToInt64(Trim(v.RawString()), r)) return r;
        BadValue(v, prop);
    }
    if (v.IsOrdinal()) return v.AsInt64();
    double d = v.AsDouble();
    if (std::floor(d) != d) BadValue(v, prop);
    return static_cast<int64_t>(d);
}

double VariantToFloat(const Variant& v, const std::string& prop) {
    if (v.IsEmptyOrNull()) return 0;
    if (v.IsStr()) {
        double d;
        std::string t = Trim(v.RawString());
        // The invariant format is tried first, so "1.5" means the same whatever the default
        // settings are. Only text that fails there is read with the default settings.
        if (TryStrToFloat(t, d, TFormatSettings::Invariant()) || TryStrToFloat(t, d)) return d;
        BadValue(v, prop);
    }
    if (v.IsBool()) return v.AsBoolean() ? 1 : 0;
    return v.AsDouble();
}

bool VariantToBoolean(const Variant& v, const std::string& prop) {
    if (v.IsEmptyOrNull()) return false;
    if (v.IsBool()) return v.AsBoolean();
    if (v.IsStr()) {
        bool b;
        if (TryStrToBool(Trim(v.RawString()), b)) return b;
        BadValue(v, prop);
    }
    return v.AsDouble() != 0;
}

std::string VariantToString(const Variant& v) { return VarToStr(v); }

// Text is looked up as a value name, anything else is taken as the ordinal. Empty and null become
// ordinal 0 through VariantToInteger, so they select the first name.
int VariantToEnum(const Variant& v, const TEnumInfo& info, const std::string& prop) {
    if (v.IsStr()) {
        int r = info.ValueOf(Trim(v.RawString()));
        if (r < 0) BadValue(v, prop);
        return r;
    }
    int64_t r = VariantToInteger(v, prop);
    // The ordinal indexes Names, so with three names 0 to 2 pass, and -1 or 3 raise.
    if (r < 0 || static_cast<size_t>(r) >= info.Names.size()) BadValue(v, prop);
    return static_cast<int>(r);
}

// Text goes through the "[a, b]" form. A number is the bit mask itself: 5 has bits 0 and 2 set.
uint64_t VariantToSet(const Variant& v, const TEnumInfo& info, const std::string& prop) {
    if (v.IsStr()) return StringToSet(info, v.RawString());
    return static_cast<uint64_t>(VariantToInteger(v, prop));
}

}  // namespace typinfo_detail

namespace {

[[noreturn]] void NoProperty(const TPersistent& obj, std::string_view name) {
    throw EPropertyError("Property '" + std::string(name) + "' does not exist in class " + obj.ClassType()->Name);
}

// Walks a dotted path to the object that holds the last property.
const TPropInfo* Resolve(TPersistent& obj, std::string_view name, TPersistent*& holder) {
    // Example "Font.Color": the first pass finds Font, which must be a nested object, and moves
    // holder to it; the second pass finds no dot and returns the entry for Color. A null nested
    // object ends the walk with nullptr, just like an unknown name. After a failure holder stays
    // at the last object reached, so it is meaningful only with a non-null result.
    holder = &obj;
    std::string_view rest = name;
    while (true) {
        size_t dot = rest.find('.');
        std::string_view head = rest.substr(0, dot);
        const TPropInfo* p = holder->ClassType()->FindProp(head);
        if (p == nullptr) return nullptr;
        if (dot == std::string_view::npos) return p;
        if (p->Kind != TPropKind::pkObject) return nullptr;
        TPersistent* next = p->GetObject(*holder);
        if (next == nullptr) return nullptr;
        holder = next;
        rest = rest.substr(dot + 1);
    }
}

// The error names the class of the starting object, even when a later part of the path was the one
// that failed.
const TPropInfo& Require(TPersistent& obj, std::string_view name, TPersistent*& holder) {
    const TPropInfo* p = Resolve(obj, name, holder);
    if (p == nullptr) NoProperty(obj, name);
    return *p;
}

// Invariant because SetPropText accepts floats in that format only, so the text can be read back.
std::string FloatText(double d) { return FloatToStr(d, TFormatSettings::Invariant()); }

}  // namespace

bool IsPublishedProp(const TPersistent& obj, std::string_view name) {
    return GetPropInfo(obj, name) != nullptr;
}

// The cast lets reading and writing share one walk; the walk itself calls only the nested object
// getters. Since those run on the live object, the answer depends on its state: "Font.Color" is
// absent while Font is null.
const TPropInfo* GetPropInfo(const TPersistent& obj, std::string_view name) {
    TPersistent* holder = nullptr;
    return Resolve(const_cast<TPersistent&>(obj), name, holder);
}

Variant GetPropValue(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    switch (p.Kind) {
        case TPropKind::pkComponent: {
            TComponent* c = p.GetComponent(*h);
            // A null reference reads as empty text, which SetPropText takes back as "clear the
            // reference".
            return c == nullptr ? Variant(std::string()) : Variant(c->Name());
        }
        case TPropKind::pkStrings: {
            TStringList* s = p.GetStrings(*h);
            return s == nullptr ? Variant(std::string()) : Variant(s->Text());
        }
        case TPropKind::pkObject:
        case TPropKind::pkEvent:
            throw EPropertyError("Property '" + std::string(name) + "' has no simple value");
        default: return p.Get(*h);
    }
}

void SetPropValue(TPersistent& obj, std::string_view name, const Variant& value) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    switch (p.Kind) {
        case TPropKind::pkComponent:
        case TPropKind::pkStrings:
            // These kinds are set by text, and SetPropText handles them without coming back here,
            // so the two functions cannot call each other endlessly. It walks the path again,
            // hence obj with the full name and not h.
            SetPropText(obj, name, VarToStr(value));
            return;
        case TPropKind::pkObject:
        case TPropKind::pkEvent:
            throw EPropertyError("Property '" + std::string(name) + "' has no simple value");
        default:
            // The scalar kinds of SetPropText also end up here, so this one check covers them too.
            if (!p.Set) throw EPropertyError("Property '" + std::string(name) + "' is read-only");
            p.Set(*h, value);
    }
}

std::string GetPropText(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    switch (p.Kind) {
        case TPropKind::pkInteger: return IntToStr(p.Get(*h).AsInt64());
        case TPropKind::pkFloat: return FloatText(p.Get(*h).AsDouble());
        case TPropKind::pkBoolean: return p.Get(*h).AsBoolean() ? "True" : "False";
        case TPropKind::pkEnum: return p.Enum->NameOf(p.Get(*h).AsInteger());
        // The mask travels as a signed integer inside the Variant; the cast restores the unsigned
        // bits.
        case TPropKind::pkSet: return SetToString(*p.Enum, static_cast<uint64_t>(p.Get(*h).AsInt64()));
        case TPropKind::pkString:
        // A Variant property loses its type as text: the integer 5 becomes "5", and SetPropText
        // would store it as a string.
        case TPropKind::pkVariant: return VarToStr(p.Get(*h));
        case TPropKind::pkComponent:
        case TPropKind::pkStrings: return VarToStr(GetPropValue(obj, name));
        default: throw EPropertyError("Property '" + std::string(name) + "' has no text");
    }
}

void SetPropText(TPersistent& obj, std::string_view name, std::string_view text) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    std::string n(name);
    switch (p.Kind) {
        case TPropKind::pkInteger: {
            int64_t v;
            if (!TryStrToInt64(Trim(text), v)) throw EPropertyError("Invalid property value '" + std::string(text) + "' for " + n);
            SetPropValue(obj, name, Variant(v));
            return;
        }
        case TPropKind::pkFloat: {
            double d;
            // Stricter than VariantToFloat: there is no second try with the default settings, so
            // stored text does not depend on them.
            if (!TryStrToFloat(Trim(text), d, TFormatSettings::Invariant()))
                throw EPropertyError("Invalid property value '" + std::string(text) + "' for " + n);
            SetPropValue(obj, name, Variant(d));
            return;
        }
        case TPropKind::pkBoolean:
        case TPropKind::pkEnum:
        case TPropKind::pkSet:
        case TPropKind::pkString:
        // The text is passed on as a string Variant; the setter's converter parses it and raises
        // if it does not fit.
        case TPropKind::pkVariant: SetPropValue(obj, name, Variant(std::string(text))); return;
        case TPropKind::pkComponent: {
            if (!p.SetComponent) throw EPropertyError("Property '" + n + "' is read-only");
            std::string target = Trim(text);
            TComponent* found = nullptr;
            // Empty text skips the search and leaves found null, which clears the reference.
            if (!target.empty()) {
                // Resolved among the components of the holder's owner chain.
                TComponent* c = nullptr;
                // The holder may be a nested object or collection item that is no component
                // itself, so climb its owners to the nearest component first.
                for (TPersistent* q = h; q != nullptr && c == nullptr; q = q->GetOwner()) c = dynamic_cast<TComponent*>(q);
                // Search outwards from that component's owner; with equal names at two levels the
                // nearer owner wins.
                for (TComponent* o = c != nullptr ? c->Owner() : nullptr; o != nullptr && found == nullptr; o = o->Owner())
                    found = o->FindComponent(target);
                // Tried last, for a component that owns the target itself, such as a root without
                // an owner.
                if (found == nullptr && c != nullptr) found = c->FindComponent(target);
                if (found == nullptr) throw EPropertyError("Component '" + target + "' not found for " + n);
                if (p.RefClass() != nullptr && !found->InheritsFrom(p.RefClass()))
                    throw EPropertyError("Invalid property value: " + target + " for " + n);
            }
            p.SetComponent(*h, found);
            return;
        }
        case TPropKind::pkStrings: {
            TStringList* s = p.GetStrings(*h);
            if (s == nullptr) throw EPropertyError("Property '" + n + "' has no list");
            // Replaces the contents in place; the list object stays the same, so pointers to it
            // remain valid.
            s->SetText(text);
            return;
        }
        default: throw EPropertyError("Property '" + n + "' has no text");
    }
}

TPersistent* GetObjectProp(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkObject) throw EPropertyError("Property '" + std::string(name) + "' is not an object");
    return p.GetObject(*h);
}

TStringList* GetStringsProp(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkStrings) throw EPropertyError("Property '" + std::string(name) + "' is not a list");
    return p.GetStrings(*h);
}

TComponent* GetComponentProp(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkComponent) throw EPropertyError("Property '" + std::string(name) + "' is not a reference");
    return p.GetComponent(*h);
}

// Takes the component directly, with no search by name, so it need not belong to the holder's
// owner chain. Null clears the reference and skips the class check.
void SetComponentProp(TPersistent& obj, std::string_view name, TComponent* value) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkComponent || !p.SetComponent)
        throw EPropertyError("Property '" + std::string(name) + "' is not a writable reference");
    if (value != nullptr && p.RefClass() != nullptr && !value->InheritsFrom(p.RefClass()))
        throw EPropertyError("Invalid property value: " + value->Name() + " for " + std::string(name));
    p.SetComponent(*h, value);
}

void SetEventProp(TPersistent& obj, std::string_view name, const std::any& handler) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkEvent) throw EPropertyError("Property '" + std::string(name) + "' is not an event");
    // The types must be identical: a bare lambda inside the any is refused even if it could be
    // called the same way. An empty any is refused as well, so an event is cleared by passing an
    // empty std::function of its own type.
    if (std::type_index(handler.type()) != p.EventType)
        throw EPropertyError("Incompatible handler for event '" + std::string(name) + "'");
    p.SetEvent(*h, handler);
}

void BindEvent(TPersistent& obj, std::string_view name, TPersistent& root, std::string_view methodName) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkEvent) throw EPropertyError("Property '" + std::string(name) + "' is not an event");
    const TMethodInfo* m = root.ClassType()->FindMethod(methodName);
    if (m == nullptr)
        throw EPropertyError("Method '" + std::string(methodName) + "' does not exist in class " + root.ClassType()->Name);
    // Both sides are std::function types compared exactly, so a parameter declared const T& on one
    // side and T on the other does not match.
    if (m->Signature != p.EventType)
        throw EPropertyError("Method '" + std::string(methodName) + "' does not fit event '" + std::string(name) + "'");
    // The handler that TClassBuilder's Bind makes keeps a plain pointer to root, so root must
    // outlive the binding or the event must be cleared first.
    p.SetEvent(*h, m->Bind(root));
}

bool EventAssigned(TPersistent& obj, std::string_view name) {
    TPersistent* h = nullptr;
    const TPropInfo& p = Require(obj, name, h);
    if (p.Kind != TPropKind::pkEvent) throw EPropertyError("Property '" + std::string(name) + "' is not an event");
    return p.EventAssigned(*h);
}
