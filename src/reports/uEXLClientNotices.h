#pragma once
// Unit uEXLClientNotices: the notices made or planned for the chosen clients within the period
// ("ClientNotices"), grouped by client, with the client's contact person and, when asked, its
// manager.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientNotices : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientNotices)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_NOTICES = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    int NoticeState = 0;       // 0 not notified, 1 notified, 2 all
    bool ShowManager = false;  // the client's manager on its rows

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    TCustomOraQuery* GetWorkQuery() override;
    // The item's key is (ID, "[ID] " + name, CONTACT_FACE).
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);

    void Loaded() override;

private:
    std::string FManagerText;
};
