#pragma once
// Report texts by identifier (see ResourcePack.h).

#include "libs/ResourcePack.h"

#define RSTR(id, ru, en) inline constexpr TResString id{#id, ru, en};
#include "libs/Ucomrepresources.def"
#undef RSTR
