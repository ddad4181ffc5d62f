#pragma once
// Unit uCertificateActOfSelling2: the act of sale 2. It computes each line's VAT from the rate and
// the VAT-inclusive sum, can group the lines by issuer and point of service, and has one sheet,
// no page breaks and no English captions.

#include "reports/uCertificateActOfSelling.h"

class TdmCertificateActOfSelling2 : public TCertificateActOfSellingRep {
    VCL_CLASS(TdmCertificateActOfSelling2)
    using TCertificateActOfSellingRep::TCertificateActOfSellingRep;

    // components of the resource
    TOraStoredProc* stprocCertificateActOfSelling = nullptr;
    TOraStoredProc* stprocMainService = nullptr;
    TOraStoredProc* stprocInfOfClient = nullptr;
    TOraStoredProc* stprocGetConfig = nullptr;
    TOraStoredProc* stprocBalanceOfClient = nullptr;
    TClientDataSet* cldsService = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option: lines grouped by issuer and point of service
    bool GroupByPOS = false;

    void Init() override;
    void Prepare() override;

    void Loaded() override;

protected:
    TAct Act() const override { return actSecond; }
};
