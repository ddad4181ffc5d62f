#pragma once
// Unit uEXLPurseCard: the cards issued to the chosen clients within the period ("PurseCard"): per
// client and card the card's purses as they stand on the report date, with the time and kind of
// the issue.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLPurseCard : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLPurseCard)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CARD_INFO_2 = nullptr;
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
