#pragma once
// Form resources: declarative texts that describe a form's or data module's components, read into
// an instance by class level (see RESOURCES.md for the format).
//
// Every class level has at most one resource, registered under the class named in its first line.
// Libraries embed their *.dfm files with the CMake helper quillon_resources(); the generated code
// registers them when the library loads. TDataModule and the forms read their levels, base first,
// in their construction chain.

#include "vcl/Classes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

RTL_DECLARE_EXCEPTION(EFilerError, Exception)
// A resource that cannot be read: the message names the resource, the line, the object and the
// property.
RTL_DECLARE_EXCEPTION(EReadError, EFilerError)

// --- the registry -------------------------------------------------------------------------------

// A registered resource: its file name, the class of its root object and its text.
struct TComponentResource {
    std::string ResourceName;
    std::string ClassName;
    std::string Text;
};

// Registers a resource text under the class named by its first line. Never raises: a text whose
// first line cannot be read, or a second resource for the same class, is recorded and reported by
// the next load (EReadError) and by CheckComponentResources.
void RegisterComponentResource(std::string_view ResourceName, std::string_view Text);
// The resource of a class level (class name without case), or nullptr.
const TComponentResource* FindComponentResource(std::string_view ClassName);
// Every registered resource, in registration order.
std::vector<const TComponentResource*> ComponentResources();
// Reads every registered resource for syntax and registration errors and returns one message per
// fault (empty when all are sound). Property names are checked only when a resource is loaded.
std::vector<std::string> CheckComponentResources();

// Registration from generated code (quillon_resources): one static object per embedded file.
struct TResourceRegistration {
    TResourceRegistration(const char* ResourceName, const unsigned char* Data, size_t Size) noexcept;
};

// --- identifier constants for integer properties ------------------------------------------------

// Names that resources may give for integer values (colour names such as clBlue ...). Names compare
// without case; registering a name again replaces its value.
void RegisterIntegerConstant(std::string_view Name, int64_t Value);
bool IdentToInteger(std::string_view Name, int64_t& Value);

// --- reading ------------------------------------------------------------------------------------

// Reads the resources of Instance's class levels below RootAncestor (RootAncestor itself and its
// ancestors have none), base level first, into Instance: components accumulate across levels and a
// level may change the properties of components declared by the levels before it. References by
// name are resolved after the last level; then Loaded runs on every component read (the root last).
// While reading, the root and every component read are in csLoading and csReading. Returns false
// when no level has a resource. EReadError (the instance is left as far as it was read) when a
// resource names an unknown class, object, property, value or handler.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

// Reads one resource text into Root (a single level; the header's class must be Root's class or
// one of its ancestors), with fix-up and Loaded as above.
void ReadComponentResText(TComponent* Root, std::string_view Text, std::string_view ResourceName);
