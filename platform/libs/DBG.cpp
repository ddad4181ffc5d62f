/*
 * Keeps the state of the debug library in one function-local static, which the functions below
 * read or change directly. The flag and options functions do not look at the installed switch or
 * at the entry set, so asking DbgLibraryAvailable and DbgLibraryHasEntry first is left to the
 * caller.
 */
#include "libs/DBG.h"

#include "rtl/System.h"

#include <algorithm>
#include <set>

namespace {

struct TDbgState {
    bool Available = false;
    bool IsEnable = false;
    bool IsBeforeReport = false;
    // Names the absent entries, not the present ones, so a fresh state with an empty set stands
    // for a complete library.
    std::set<std::string> Missing;
    TDbgOptionsHook Hook;
};

TDbgState& State() {
    static TDbgState state;
    return state;
}

const std::vector<std::string>& Entries() {
    static const std::vector<std::string> entries = {
        "_DbgIsEnable", "_DbgIsBeforeReport", "_SetDbgIsEnable", "_SetDbgIsBeforeReport", "_CnfDebugOptionsExt",
    };
    return entries;
}

bool IsEntry(std::string_view Entry) {
    const std::vector<std::string>& entries = Entries();
    return std::find(entries.begin(), entries.end(), Entry) != entries.end();
}

}  // namespace

const std::vector<std::string>& DbgLibraryEntries() { return Entries(); }

void SetDbgLibraryAvailable(bool Available) { State().Available = Available; }

bool DbgLibraryAvailable() { return State().Available; }

void SetDbgLibraryEntryAvailable(std::string_view Entry, bool Available) {
    if (!IsEntry(Entry)) throw EInvalidOperation("DBG.dll: \"" + std::string(Entry) + "\" is not an entry of the library");
    if (Available)
        State().Missing.erase(std::string(Entry));
    else
        State().Missing.insert(std::string(Entry));
}

bool DbgLibraryHasEntry(std::string_view Entry) {
    return IsEntry(Entry) && State().Missing.count(std::string(Entry)) == 0;
}

bool DbgLibraryIsEnable() { return State().IsEnable; }

bool DbgLibraryIsBeforeReport() { return State().IsBeforeReport; }

void DbgLibrarySetIsEnable(bool On) { State().IsEnable = On; }

void DbgLibrarySetIsBeforeReport(bool On) { State().IsBeforeReport = On; }

bool DbgLibraryCnfDebugOptionsExt(int& Answer) {
    // The call runs on a copy, so a hook that replaces itself is not destroyed while it runs.
    // Without a hook Answer keeps the caller's value.
    TDbgOptionsHook hook = State().Hook;
    return hook ? hook(Answer) : false;
}

void SetDbgOptionsHook(TDbgOptionsHook Hook) { State().Hook = std::move(Hook); }

void ResetDbgLibrary() { State() = TDbgState(); }
