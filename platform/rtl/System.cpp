/*
 * Reduces a compiler type name to the bare class name that TObject::ClassName reports, and raises
 * the silent abort. ClassName passes the dynamic type, so a base pointer still yields the derived
 * class's name.
 */
#include "rtl/System.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> buf(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A failed demangle falls back to the raw name, which the scope cut below also handles.
    std::string name = (status == 0 && buf) ? buf.get() : mangled;
    // Keep the last scope of the outermost name: "ns::TFoo<ns::TBar>" gives "TFoo<ns::TBar>".
    size_t depth = 0, cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

std::string TObject::ClassName() const { return DemangledName(typeid(*this).name()); }

std::string Exception::ClassName() const { return "Exception"; }

void Abort() { throw EAbort("Operation aborted"); }
