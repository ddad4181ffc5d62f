#pragma once
// Unit uEXLTurnoverByContract: the turnover of the chosen clients by their fixed-price contracts
// ("TurnoverByContract"): per contract its sums and, per service bought under it, the fixed price,
// what was bought, served, realised and rests, with the alarm thresholds; grouped by client group,
// client and contract, each with a footer.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <set>

class TEXLTurnoverByContract : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLTurnoverByContract)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // options, written by the main form
    bool ShowContractPay = true;
    bool ShowContractTotal = true;
    bool ShowAmountTotal = true;
    // 0 all contracts, 1 without prepayment, 2 with partial, 3 with full prepayment
    int PrepaymentType = 0;
    bool WithoutTrn = false;

    // components of the resource
    TOraStoredProc* ospGetTurnoverByContract = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;
    // The client item with the client group: ID, NAME, WHO, INN, ADRESS, DOGOVOR, id_group, name_group.
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;

    // The caption of the contracts taken, "type: kind".
    std::string TypeOfContractsText() const;

    // clients and client groups whose rows hold more than one service: their quantities do not add up
    std::set<int> FMixedServiceClients;
    std::set<int> FMixedServiceGroups;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
