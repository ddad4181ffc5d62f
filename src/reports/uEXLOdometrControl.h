#pragma once
// Unit uEXLOdometrControl: the odometer control of the chosen clients' cards ("OdometrControl"):
// every filling of the period with the odometer reading, the distance and the average fuel rate,
// the rate compared with a norm and the filling with the vehicle's tank volume; the excesses are
// coloured, or only the fillings over a limit are kept.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

// light yellow, RGB(255, 255, 155): a filling over the tank volume
inline constexpr int kOdometrOverTankColour = 10223615;
// light red, RGB(255, 121, 121): a rate over the norm
inline constexpr int kOdometrOverRateColour = 7961087;

// The colouring of the odometer controls, for the cell being formatted (its value Value, result row
// ReportRow): the cell TargetCol of the row gets the fill Colour when the value (its absolute value
// with Abs) exceeds the value of the reference cell RefCol of the row; the reference cell is then
// emptied in every case.
void CompareAndColourCell(TWorksheet* Sheet, int ReportRow, const Variant& Value, const std::string& RefCol,
                          const std::string& TargetCol, int Colour, bool Abs);

// The fuel-rate norm of a filling row of the odometer controls: the report's common norm, or with
// UseMaxConsumption the card's own maximum consumption (null when the card has none, so that its rate
// is never counted an excess); NormText is the caption shown with the card's maximum.
struct TFuelNorm {
    Variant Norm;
    std::string NormText;
};
TFuelNorm FuelNormOfRow(TDataSet* Row, bool UseMaxConsumption, double NormOfFuelRate);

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
