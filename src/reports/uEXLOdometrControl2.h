#pragma once
// Unit uEXLOdometrControl2: the odometer control over one month with the monthly figures of each
// card ("OdometrControl2"): the fillings of the chosen clients' cards as in the odometer control,
// the excesses coloured the same way, and under each card the litres and the average rates of the
// month and of the month before, their averages, the deviation and an anomaly code, read once per
// card from a second procedure and written into the card's footer after the build.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <utility>
#include <vector>

class TEXLOdometrControl2 : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLOdometrControl2)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetOdometrControl = nullptr;
    TOraStoredProc* ospDetail = nullptr;
    TClientDataSet* ds_2 = nullptr;  // one row of monthly figures per card run; SERVICE holds the card
    TEXLReport* exlRep = nullptr;

    // options, written by the main form before Prepare
    double NormOfFuelRate = 0;       // the fuel-rate norm common to the report
    bool UseMaxConsumption = false;  // the norm of a row is the card's own maximum consumption
    int SelCards = 0;                // 1: only the cards of the temporary list "ODOMETR"

    // the monthly blocks met while the sheet was built: card key and block range
    std::vector<std::pair<std::string, std::string>> CardBlocks;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlRepBeforeBuild(TObject* Sender);
    virtual void exlRepSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                    Variant& Value);
    virtual void exlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void exlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // The key of a card in ds_2 and in the blocks: its graphic number as text.
    static std::string CardKey(TField* GrNomer) { return GrNomer->AsString(); }
};
