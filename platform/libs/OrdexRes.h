#pragma once
// The bitmap library OrdexRes.dll of the console's maker, linked in, and the host program's own
// resources. Nothing is drawn: a bitmap is its identity (library, resource number, number of images),
// which buttons and image lists keep as their glyph.
//
// The library holds the two-image bitmaps 1 to 12, 51, 52, 53, 55, 64, 65, 66 and 101 to 110, and
// the strings 146, 147 and 148 (empty unless the host gives them texts). Whether it is installed is a
// switch, on by default. The host program's resources hold no bitmaps unless the host registers some.

#include <cstdint>
#include <string>

// A library handle; 0 is no library, which for the lookups below means the host program itself.
using THandle = std::uintptr_t;

struct TBitmapRes {
    std::string Library;  // "OrdexRes.dll" or the host program's title
    int ResId = 0;        // 0: no bitmap
    int NumGlyphs = 0;    // images side by side in the bitmap
    bool Empty() const { return ResId == 0; }
    // "OrdexRes.dll#101"; "" for no bitmap.
    std::string Name() const;
    friend bool operator==(const TBitmapRes&, const TBitmapRes&) = default;
};

void SetOrdexResAvailable(bool Available);
bool OrdexResAvailable();

// Loads the library: its handle, or 0 when it is not installed.
THandle OrdexResLoadLibrary();
void OrdexResFreeLibrary(THandle Module);

// The bitmap of that number in the library (or, with Module 0, in the host program); an empty
// bitmap when there is none.
TBitmapRes LoadBitmapRes(THandle Module, int ResId);
// The string of that number; "" when there is none.
std::string LoadStringRes(THandle Module, int Ident);

// The host's side: texts of the library's strings, bitmaps of the host program.
void SetOrdexResString(int Ident, const std::string& Text);
void RegisterHostBitmap(int ResId, int NumGlyphs);
// Installed, no strings, no host bitmaps.
void ResetOrdexRes();
