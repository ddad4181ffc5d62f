/*
 * Binds the third act's components to the shared base and chooses its sheet and totals range by
 * the VAT display. Init and Prepare both test ShowNds() for 1, so the sheet and the range agree
 * only while that answer stays the same between the two calls.
 */
#include "reports/uCertificateActOfSelling3.h"

VCL_IMPLEMENT_CLASS(TdmCertificateActOfSelling3, TCertificateActOfSellingRep, )

void TdmCertificateActOfSelling3::Loaded() {
    TCertificateActOfSellingRep::Loaded();
    ospCertificateActOfSelling = ResourceComponent<TOraStoredProc>("ospCertificateActOfSelling");
    ospMainService = ResourceComponent<TOraStoredProc>("ospMainService");
    ospInfOfClient = ResourceComponent<TOraStoredProc>("ospInfOfClient");
    ospGetConfig = ResourceComponent<TOraStoredProc>("ospGetConfig");
    ospBalanceOfClient = ResourceComponent<TOraStoredProc>("ospBalanceOfClient");
    cdsService = ResourceComponent<TClientDataSet>("cdsService");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
    FWorkProc = ospCertificateActOfSelling;
    FMainServiceProc = ospMainService;
    FInfOfClientProc = ospInfOfClient;
    FGetConfigProc = ospGetConfig;
    FBalanceProc = ospBalanceOfClient;
    FServices = cdsService;
    FReport = exlrptMain;
}

void TdmCertificateActOfSelling3::Init() {
    InitAct();
    // Any answer other than 1 selects the sheet without VAT.
    exlrptMain->SetTemplSheet(ShowNds() == 1 ? "CertificateActOfSelling3" : "CertificateActOfSelling3_no_nds");
}

void TdmCertificateActOfSelling3::Prepare() {
    const int showNds = ShowNds();
    // ShowDiscountVat counts only when VAT is shown: seven columns (B to H) with it, six (B to G)
    // without it, and five (B to F) when VAT is hidden.
    CreateTotalOrderList(showNds == 1 ? (ShowDiscountVat ? "B26:H26" : "B26:G26") : "B26:F26");
    TCertificateActOfSellingRep::Prepare();
}
