/*
 * Binds the components of the second act to the shared base and fits the template to the grouping
 * option. Loaded hands the resource's components to the base pointers, Init leaves the setup to
 * the shared InitAct, and Prepare reads GroupByPOS, so that option must be set before Prepare
 * runs.
 */
#include "reports/uCertificateActOfSelling2.h"

VCL_IMPLEMENT_CLASS(TdmCertificateActOfSelling2, TCertificateActOfSellingRep, )

void TdmCertificateActOfSelling2::Loaded() {
    TCertificateActOfSellingRep::Loaded();
    stprocCertificateActOfSelling = ResourceComponent<TOraStoredProc>("stprocCertificateActOfSelling");
    stprocMainService = ResourceComponent<TOraStoredProc>("stprocMainService");
    stprocInfOfClient = ResourceComponent<TOraStoredProc>("stprocInfOfClient");
    stprocGetConfig = ResourceComponent<TOraStoredProc>("stprocGetConfig");
    stprocBalanceOfClient = ResourceComponent<TOraStoredProc>("stprocBalanceOfClient");
    cldsService = ResourceComponent<TClientDataSet>("cldsService");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
    // The base knows the components only through these pointers, which are null until this point.
    FWorkProc = stprocCertificateActOfSelling;
    FMainServiceProc = stprocMainService;
    FInfOfClientProc = stprocInfOfClient;
    FGetConfigProc = stprocGetConfig;
    FBalanceProc = stprocBalanceOfClient;
    FServices = cldsService;
    FReport = exlrptMain;
}

void TdmCertificateActOfSelling2::Init() { InitAct(); }

void TdmCertificateActOfSelling2::Prepare() {
    // Ungrouped lines are ordered by client, card, service and date, and the bands deleted here
    // would have no group to print.
    if (!GroupByPOS) {
        DS->SetIndexFieldNames("client_id;card;service_id;date_of");
        DeleteBand(GroupFooterName(3));
        DeleteBand("GroupHeader2");
        DeleteBand("GroupHeader3");
    }
    CreateTotalOrderList("B33:G33");
    TCertificateActOfSellingRep::Prepare();
}
