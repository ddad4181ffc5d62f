/*
 * Answers bitmap and string lookups by number from tables in memory. The handle picks the source:
 * the fixed library handle selects the library's number ranges and its strings, 0 selects the
 * bitmaps the host registered. All of it shares one state object, which has no lock.
 */
#include "libs/OrdexRes.h"

#include "win/Program.h"

#include <map>

namespace {

constexpr THandle kOrdexResHandle = 0x0E5;
constexpr const char* kLibraryName = "OrdexRes.dll";

struct TResState {
    bool Available = true;
    std::map<int, std::string> Strings;
    std::map<int, int> HostBitmaps;  // number -> images
};

TResState& State() {
    static TResState state;
    return state;
}

bool IsLibraryBitmap(int ResId) {
    return (ResId >= 1 && ResId <= 12) || ResId == 51 || ResId == 52 || ResId == 53 || ResId == 55 || ResId == 64 ||
           ResId == 65 || ResId == 66 || (ResId >= 101 && ResId <= 110);
}

}  // namespace

std::string TBitmapRes::Name() const { return Empty() ? std::string() : Library + "#" + std::to_string(ResId); }

void SetOrdexResAvailable(bool Available) { State().Available = Available; }

bool OrdexResAvailable() { return State().Available; }

// Availability is tested only here, so a handle obtained earlier keeps working after the switch
// goes off.
THandle OrdexResLoadLibrary() { return State().Available ? kOrdexResHandle : 0; }

void OrdexResFreeLibrary(THandle /*Module*/) {}

// When loading gave 0, number 101 is looked up among the host's bitmaps. Any other unknown handle
// yields the empty bitmap.
TBitmapRes LoadBitmapRes(THandle Module, int ResId) {
    TBitmapRes res;
    if (Module == kOrdexResHandle) {
        if (IsLibraryBitmap(ResId)) res = {kLibraryName, ResId, 2};
    } else if (Module == 0) {
        auto it = State().HostBitmaps.find(ResId);
        if (it != State().HostBitmaps.end()) res = {HostProgramTitle(), ResId, it->second};
    }
    return res;
}

std::string LoadStringRes(THandle Module, int Ident) {
    // Unlike bitmaps, strings have no host side: handle 0 gives "".
    if (Module != kOrdexResHandle) return {};
    auto it = State().Strings.find(Ident);
    return it == State().Strings.end() ? std::string() : it->second;
}

void SetOrdexResString(int Ident, const std::string& Text) { State().Strings[Ident] = Text; }

void RegisterHostBitmap(int ResId, int NumGlyphs) { State().HostBitmaps[ResId] = NumGlyphs; }

void ResetOrdexRes() { State() = TResState(); }
