#pragma once
// Unit uTurnoverForBLUBlank: the goods-release form ("TurnoverForBLUBlank"): per client the goods
// and services released in the period, by issuer part (own or foreign points) and service type,
// each value in the goods or the services columns; the client's bank details, the issuer's and the
// responsible employee's in the head and signature part. Its formulas are localised.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TdmTurnoverForBLUBlank : public TEXLBaseAmountRep {
    VCL_CLASS(TdmTurnoverForBLUBlank)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* stprocTurnoverForBLUBlank = nullptr;
    TOraStoredProc* stprocInfOfClient = nullptr;
    TOraStoredProc* stprocGetConfig = nullptr;
    TOraStoredProc* stprocInfOfEmployee = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    int UseBuxServiceName = 0;     // 1: the accounting service names (sname)
    bool RoundVatSumPrice = false; // cost values rounded up to whole units
    std::string OKED;
    std::string License;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;
    void DetectLocalIfName(TObject* Sender) override;

    // With RoundVatSumPrice: to the kopeck, then up to the next whole unit away from zero.
    double RoundIfNeeded(double Value) const;
    // The translated, lower-case name of a service type 1 to 5; empty for any other type.
    static std::string ServiceTypeName(int ServiceTypeId);
    static void IntToStrZeroPad(uint32_t Value, uint32_t Width, std::string& Text);

    // published handler of the resource
    virtual void DSCalcFields(TDataSet* DataSet);

    void Loaded() override;
};
