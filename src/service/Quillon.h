#pragma once
// The library unit of the module: the service tables behind the exported functions.

#include "service/QuillonExports.h"

// Four parallel tables indexed by the service's position; the module has one service.
extern const char* const ServiceGuids[2];  // ended by nullptr
extern const char* const ServiceNames[1];
extern const char* const ServiceHints[1];
extern const char* const ServiceIcons[1];
// The grantable rights of the service, ended by the record {-1, nullptr, nullptr}.
extern const TAccessListItem AccessRightTable[3];

// The module's icon resource of that name (compared without case), or nullptr.
const void* LoadModuleIcon(const char* Name);
