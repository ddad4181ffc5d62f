#pragma once
// Unit uEXLOdometrControl: the odometer control of the chosen clients' cards ("OdometrControl"):
// every filling of the period with the odometer reading, the distance and the average fuel rate,
// the rate compared with a norm and the filling with the vehicle's tank volume; the excesses are
// coloured, or only the fillings over a limit are kept.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLOdometrControl : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLOdometrControl)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetOdometrControl = nullptr;
    TEXLReport* exlRep = nullptr;

    // options, written by the main form before Prepare
    int GroupBySrv = 0;              // 1: rows grouped by service inside each card
    double NormOfFuelRate = 0;       // the fuel-rate norm common to the report
    bool UseMaxConsumption = false;  // the norm of a row is the card's own maximum consumption
    bool OnlyOverFuelRate = false;   // keep only the rows over the fuel-rate norm
    bool OnlyOverTank = false;       // keep only the fillings over the tank volume
    int SelCards = 0;                // 1: only the cards of the temporary list "ODOMETR"
    bool ShowOperation = true;
    bool ShowCurrentKm = false;
    bool ShowCostPerKm = true;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The row filter: whether a cursor row stays, by the filter options.
    bool RowPasses(const Variant& Amount, const Variant& AvgFuelRate, const Variant& MaxConsumption,
                   const Variant& CorvaneTank) const;

    // published handlers of the resource
    virtual void exlRepBeforeBuild(TObject* Sender);
    virtual void exlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void exlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
