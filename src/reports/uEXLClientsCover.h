#pragma once
// Unit uEXLClientsCover: one envelope per client on the sheet, each followed by a page break: the
// client's full name, postal address, postal-code stamp, contract and a note. The standard layout
// ("ClientsCover") or the other one in three envelope sizes, with name and address cut into lines
// of fixed width.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

class TdmEXLClientsCover : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLClientsCover)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENTS_COVER = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare (the view before the format)
    bool OtherViewCover = false;
    int CodeStamp = 0;  // 0 from the address, 1 blank stencil, 2 none
    bool WithTranzaction = false;
    bool PrintDogovor = true;
    bool PrintIDClient = false;
    std::string Pometa;
    // the rows of one envelope of the chosen layout; 0 until a format is set
    int EnvelopeHeight = 0;

    void SetOtherViewCover(bool Value);
    void SetFormatCover(int Index);

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    // the sheet rows that end an envelope, in build order
    std::vector<int> FPageBreakRows;
};
