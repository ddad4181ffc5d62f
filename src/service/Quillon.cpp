/*
 * Presents one service to a host through a small set of C functions. The host takes an identifier
 * from GetServiceList, hands it back to read captions, rights and reports, and finally lets
 * InitServiceForm build the form. The calls share parallel tables in which one index picks the
 * matching entries, so their order must agree.
 */
#include "service/Quillon.h"

#include "ComUnits/uComFuncOfServices.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "service/uAmountFrm.h"
#include "win/Windows.h"

#include <string>

#define QUILLON_EXPORT extern "C" __attribute__((visibility("default")))

const char* const ServiceGuids[2] = {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", nullptr};
const char* const ServiceNames[1] = {"Клиентские отчеты"};
const char* const ServiceHints[1] = {"Клиентские отчеты"};
const char* const ServiceIcons[1] = {"ICON1"};

// The two rights stand in the order in which TAmountFrm::DefineAccessList adds its handlers:
// e-mail first, then additional parameters.
const TAccessListItem AccessRightTable[3] = {
    {1, &ServiceGuids[0], "Рассылка отчетов по e-mail"},
    {2, &ServiceGuids[0], "Определение дополнительных параметров"},
    {-1, nullptr, nullptr},
};

namespace {

// The module's group icons. Nothing is drawn here, so a resource is its name.
struct TIconResource {
    const char* Name;
};
const TIconResource kIcons[] = {{"ICON1"}, {"MAINICON"}};

// Position of the identifier in ServiceGuids, or -1. A nil identifier is unknown.
int FindService(const char* ServiceGuid) {
    // The scan ends at the nullptr in ServiceGuids. A new service goes before it and needs an
    // entry at the same position in the name, hint and icon tables.
    for (int i = 0; ServiceGuids[i] != nullptr; ++i)
        if (StrIComp(ServiceGuid, ServiceGuids[i]) == 0) return i;
    return -1;
}

void ServiceNotFound(const char* ServiceGuid) {
    std::string text = Format(TranslateAplText(rstr_fmtmsg_ServiceIsNotFound), {ServiceGuid ? ServiceGuid : ""});
    MessageBox(nullptr, text, "", MB_ICONERROR);
}

// The module's own file and service identifier are found through one of its exports.
[[maybe_unused]] const bool kModuleAddressSet =
    (SetServiceModuleAddress(reinterpret_cast<const void*>(&GetServiceList)), true);

}  // namespace

// The result points into the static kIcons array, so nobody has to free it.
const void* LoadModuleIcon(const char* Name) {
    for (const TIconResource& icon : kIcons)
        if (StrIComp(Name, icon.Name) == 0) return &icon;
    return nullptr;
}

QUILLON_EXPORT const char* const* GetServiceList(void) { return ServiceGuids; }

QUILLON_EXPORT void GetServiceAttribute(TServiceAttr* Attr, const char* ServiceGuid) {
    if (Attr == nullptr) {
        MessageBox(nullptr, "Quillon.GetServiceAttribute: Attr = nil", "", MB_ICONERROR);
        return;
    }
    int i = FindService(ServiceGuid);
    if (i < 0) {
        ServiceNotFound(ServiceGuid);
        // FindService returned -1 here; index 0 keeps the table reads below in range.
        i = 0;
    }
    Attr->Caption = ServiceNames[i];
    Attr->Hint = ServiceHints[i];
    Attr->Icon = LoadModuleIcon(ServiceIcons[i]);
    Attr->IconName = ServiceIcons[i];
}

QUILLON_EXPORT const TAccessListItem* GetAccessList(const char* ServiceGuid) {
    if (StrIComp(ServiceGuid, ServiceGuids[0]) != 0) {
        ServiceNotFound(ServiceGuid);
        return nullptr;
    }
    return AccessRightTable;
}

QUILLON_EXPORT const TReportListItem* GetReportList(const char* ServiceGuid) {
    if (StrIComp(ServiceGuid, ServiceGuids[0]) != 0) {
        ServiceNotFound(ServiceGuid);
        return nullptr;
    }
    return ReportListTable;
}

// Errors of the construction (console, access mode, session or schema) reach the host unchanged.
QUILLON_EXPORT void* InitServiceForm(const char* ServiceGuid, const char* AccessMode, void* Host) {
    int i = FindService(ServiceGuid);
    if (i < 0) {
        ServiceNotFound(ServiceGuid);
        return nullptr;
    }
    // A null access mode becomes an empty text, since std::string cannot be built from a null
    // pointer. Host must really point at an IHostCallback, because a cast from void* checks
    // nothing.
    TAmountFrm* form = New<TAmountFrm>(std::string(AccessMode != nullptr ? AccessMode : ""),
                                       static_cast<IHostCallback*>(Host), ServiceGuids[i], ServiceIcons[i]);
    form->SetCaption(ServiceNames[i]);
    return form;
}
