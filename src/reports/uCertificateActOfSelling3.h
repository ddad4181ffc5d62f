#pragma once
// Unit uCertificateActOfSelling3: the act of sale 3. It never rounds, prints the operator's
// footer phrase, adds the discount's VAT to the service totals and, without that VAT, moves the
// totals of the client footer one column to the left.

#include "reports/uCertificateActOfSelling.h"

#include <string>

class TdmCertificateActOfSelling3 : public TCertificateActOfSellingRep {
    VCL_CLASS(TdmCertificateActOfSelling3)
    using TCertificateActOfSellingRep::TCertificateActOfSellingRep;

    // components of the resource
    TOraStoredProc* ospCertificateActOfSelling = nullptr;
    TOraStoredProc* ospMainService = nullptr;
    TOraStoredProc* ospInfOfClient = nullptr;
    TOraStoredProc* ospGetConfig = nullptr;
    TOraStoredProc* ospBalanceOfClient = nullptr;
    TClientDataSet* cdsService = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option: the memo text of the footer phrase, lines separated by line breaks
    std::string FooterPhrase;

    void Init() override;
    void Prepare() override;

    void Loaded() override;

protected:
    TAct Act() const override { return actThird; }
    std::string AddedInformation() const override { return FooterPhrase; }
};
