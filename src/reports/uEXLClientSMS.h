#pragma once
// Unit uEXLClientSMS: the text messages sent to the chosen clients within the period, grouped by
// client: the numbers sent and delivered per client ("ClientSMSitog"), every message
// ("ClientSMS") or the numbers per client and message type ("ClientSMSitog2").

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientSMS : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientSMS)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGet_client_sms = nullptr;
    TEXLReport* ExlRep = nullptr;

    // 0 totals per client, 1 detailed, 2 totals per client and message type; the main form writes
    // it into the Tag of ExlRep, and Prepare takes it from there
    int ReportType = 0;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
