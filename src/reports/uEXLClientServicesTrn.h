#pragma once
// Unit uEXLClientServicesTrn: the turnover of the chosen clients by services ("ClientServicesTrn"):
// per client and service the quantity and the cost served within the period.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TdmEXLClientServicesTrn : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLClientServicesTrn)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_SERVICES = nullptr;
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The display name without its "[ID] " prefix: everything up to and including the first "] "
    // goes; a name without one is kept whole.
    static std::string NameWithoutID(const std::string& DisplayName);

    // published handlers of the resource
    virtual void dmEXLClientServicesTrnDestroy(TObject* Sender);
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
