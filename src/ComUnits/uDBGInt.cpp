/*
 * Guards each call into the optional debug library: HasEntry first has LoadDbg find the library,
 * then looks up the named entry, and the wrapper calls through only when both succeed. The result
 * is kept in gDbgLoaded, where only success lasts, so a missing library is asked for again at the
 * next call.
 */
#include "ComUnits/uDBGInt.h"

#include "libs/DBG.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "win/Windows.h"

#include <string>

namespace {

bool gDbgLoaded = false;

// The library is there; an entry it lacks is shown and the call is not made.
bool HasEntry(const char* Entry, bool IsFunction) {
    if (!LoadDbg()) return false;
    if (DbgLibraryHasEntry(Entry)) return true;
    std::string text = TranslateAplText(IsFunction ? rstr_msg_NorFoundFunction : rstr_msg_NorFoundProcedure);
    ShowMessage("uDBGInt: " + text + " DBG.dll: \"" + Entry + "\".");
    return false;
}

}  // namespace

bool LoadDbg() {
    if (!gDbgLoaded) {
        try {
            gDbgLoaded = DbgLibraryAvailable();
        } catch (...) {
            gDbgLoaded = false;
        }
    }
    return gDbgLoaded;
}

void FreeDbg() { gDbgLoaded = false; }

bool DbgIsEnable() { return HasEntry("_DbgIsEnable", true) && DbgLibraryIsEnable(); }

bool DbgIsBeforeReport() { return HasEntry("_DbgIsBeforeReport", true) && DbgLibraryIsBeforeReport(); }

void SetDbgIsEnable(bool On) {
    if (HasEntry("_SetDbgIsEnable", false)) DbgLibrarySetIsEnable(On);
}

void SetDbgIsBeforeReport(bool On) {
    if (HasEntry("_SetDbgIsBeforeReport", false)) DbgLibrarySetIsBeforeReport(On);
}

// Answer is left untouched when the library or the entry is absent, so it counts only after True.
bool CnfDebugOptionsExt(int& Answer) {
    return HasEntry("_CnfDebugOptionsExt", true) && DbgLibraryCnfDebugOptionsExt(Answer);
}
