/*
 * Finds the module's own file and service identifier through the dynamic loader, and chooses the
 * period a report form opens with. Both identity functions start from the stored module address,
 * so it has to be set before they are asked about a library. The period comes from the saved
 * dates, which count only as a pair, or else is one whole month.
 */
#include "ComUnits/uComFuncOfServices.h"

#include "ComUnits/uDorIderIRA.h"
#include "ComUnits/uINIConfig.h"
#include "rtl/DateUtils.h"
#include "rtl/System.h"
#include "win/Program.h"

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<const void*> gModuleAddress{nullptr};

using TGetServiceList = const char* const* (*)();

}  // namespace

void SetServiceModuleAddress(const void* AddressInModule) { gModuleAddress.store(AddressInModule); }

std::string GetModuleFileNameStr() {
    const void* address = gModuleAddress.load();
    Dl_info info{};
    if (address != nullptr && ::dladdr(address, &info) != 0 && info.dli_fname != nullptr && *info.dli_fname != '\0')
        return info.dli_fname;
    return HostProgramFileName();
}

std::string GetServiceGUID() {
    const void* address = gModuleAddress.load();
    std::string file = GetModuleFileNameStr();
    // The program itself is reached through the null name; a library by its file.
    void* handle = ::dlopen(address != nullptr ? file.c_str() : nullptr, RTLD_NOW | RTLD_LOCAL);
    std::string guid;
    bool found = false;
    if (handle != nullptr) {
        auto proc = reinterpret_cast<TGetServiceList>(::dlsym(handle, "GetServiceList"));
        if (proc != nullptr) {
            found = true;
            const char* const* list = proc();
            // The text belongs to the library, so it is copied before dlclose can unload it.
            if (list != nullptr && list[0] != nullptr) guid = list[0];
        }
        ::dlclose(handle);
    }
    // Asserted only after the handle is closed, so a failure leaves none open. A file that cannot
    // be opened also ends here, while an empty list returns "".
    Assert(found, "uComFuncOfServices.GetServiceGUID: export \"GetServiceList\" is not found in " + file);
    return guid;
}

void GetDefaultReportPeriod(TDateTime& ABegin, TDateTime& AEnd) {
    // On 15 March, setting 1 gives 1 to 31 March; any other value gives the whole of February.
    TDateTime month = GetDefRepPeriod() == 1 ? Date() : IncMonth(Date(), -1);
    ABegin = StartOfTheMonth(month);
    AEnd = EndOfTheMonth(month);
}

void GetReportPeriod(TDateTime& ABegin, TDateTime& AEnd, const std::string& AOwnerName) {
    // Writes the results only when both dates are present, so a half-saved period leaves them
    // untouched for the default.
    auto saved = [&]() {
        TDateTime b = ReadStartingDate(AOwnerName);
        TDateTime e = ReadEndingDate(AOwnerName);
        if (b == 0 || e == 0) return false;
        ABegin = b;
        AEnd = e;
        return true;
    };
    // The debug switches come first: while both are on, CurrDay is not consulted at all.
    if (GetDbgCan() && GetDbgApply()) {
        if (!(GetDbgLastPeriod() && saved())) GetDefaultReportPeriod(ABegin, AEnd);
        return;
    }
    if (GetCurrDay() && IsClosingToday(AOwnerName) && saved()) return;
    GetDefaultReportPeriod(ABegin, AEnd);
}
