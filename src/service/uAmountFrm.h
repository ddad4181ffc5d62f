#pragma once
// The unit of the service's main form: the report catalogue the form is built from and the form
// itself, which selects clients and reports, holds the options of the 71 report parameter pages
// and keeps them between sessions.

#include "ComUnits/uItemID.h"
#include "FormReposit/uDecoratedMainBaseForm1.h"
#include "FormReposit/uKV_DecorBaseForm.h"
#include "libs/OrdexComponents.h"
#include "service/QuillonExports.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

#include <memory>
#include <string>

// The 71 reports of the service (identifier, caption, hint) followed by an end record of three
// nil pointers. A report's position is its report index everywhere in the system.
extern const TReportListItem ReportListTable[72];

class TAmountFrm : public TKV_DecorBaseForm {
    VCL_CLASS(TAmountFrm)
    TAmountFrm(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid, const char* AIconName);
    ~TAmountFrm() override;

    // --- overrides ---
    void SetCaptions() override;
    void DefineAccessList() override;
    bool HasCheckedRecords() override;
    void SetBeginDate(TDateTime Value) override;
    void GetExtraFilter(std::string& Text) override;
    void GetBaseFilter(std::string& Text) override;
    void ApplySelectionFilter() override;

    // --- the form's own operations ---
    // Online processing is on (PARAM_PACK.CHECK_ONLINE answers 1).
    bool IsOnline();
    // The odometer reports are offered (PARAM_PACK.get_is_engen, PARAM_PACK.check_odometr_offline).
    bool IsEngen();
    bool IsOdometrOffline();
    // Report 52 follows Allow52; 53 and 57 online processing; 58 group mode.
    void UpdateReportAvailability(bool Allow52);
    void SetCardsOrderBy(const std::string& Value);
    // Clears the server-side list TypeName and inserts the IDs of List (its All flag is not read).
    void WriteTempIdList(TDBItemList* List, const std::string& TypeName);
    void GetClientTypeFilter(std::string& Text);
    void GetCardTypeFilter(std::string& Text);
    void RefreshGroupItems(TDataSet* DataSet);
    // Helpers of the report file names.
    int CountMarkedClients();
    bool UseContractInFileName();
    bool AddClientNameToPath();

    // --- report dispatch (uAmountFrmDispatch.cpp) ---
    void FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) override;
    TDataSet* PrepareDataSet(TDataSet* DataSet, bool WholeSet) override;
    bool ExecReport(TRepCaptionItem* Item, int Index, int Count) override;
    bool RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool Detail) override;
    void GetReportFileName(int Index, std::string& FileName) override;
    bool IsFirmsSelected();
    // The module class of the report as the options choose it ("" outside 0..70), and whether this
    // build has it.
    std::string ReportClassName(int ReportIndex);
    bool ReportModuleBuilt(int ReportIndex);
    // The refusals of the report's options, with their messages: true when it is not to be made.
    bool ReportRefused(int ReportIndex);
    // The server-side temporary ID lists the report's procedures read.
    void WriteReportTempLists(int ReportIndex);
    void FillBalanceOfAccountSrvIds();
    void FillAcquirerIds();
    void FillOdometrCardIds();

    // Card modes, totals and the signers option.
    void SetSelCards(bool Value);
    void UpdateSelCardsState();
    void SetOdometrSelCards(bool Value);
    void UpdateOdometrSelCardsState();
    void SetClientItog(bool Value);
    void SetCardsNotTrn(bool Value);
    void UpdateSignersOption();
    void SetDetail(bool Value);
    void SetClientNewPage(bool Value);

    // --- state ---
    bool EMailSendingRight() const { return FEMailSendingRight; }
    bool AddParamsRight() const { return FAddParamsRight; }
    bool ClientNewPage() const { return FClientNewPage; }
    bool Detail() const { return FDetail; }
    const std::string& CardsOrderBy() const { return FCardsOrderBy; }
    bool SelCards() const { return FSelCards; }
    bool OdometrSelCards() const { return FOdometrSelCards; }
    bool ClientItog() const { return FClientItog; }
    bool CardsNotTrn() const { return FCardsNotTrn; }
    TDBItemList* CardsList() const { return FCardsList.get(); }
    TDBItemList* OdometrCardsList() const { return FOdometrCardsList.get(); }
    TDBItemList* EmitentList() const { return FEmitentList.get(); }
    TDBItemList* CardGroupList() const { return FCardGroupList.get(); }
    TDBItemList* SrvList3() const { return FSrvList3.get(); }
    TDBItemList* SrvList2() const { return FSrvList2.get(); }
    TDBItemList* SrvList1() const { return FSrvList1.get(); }
    TDBItemList* SrvListBigTrn() const { return FSrvListBigTrn.get(); }
    TDBItemList* TrnTypeList() const { return FTrnTypeList.get(); }
    TDBItemList* NoticeTypeList() const { return FNoticeTypeList.get(); }
    TDBItemList* EmployeNoticeList() const { return FEmployeNoticeList.get(); }
    TDBItemList* EmployeCrtList() const { return FEmployeCrtList.get(); }
    TDBItemList* FaceList() const { return FFaceList.get(); }
    TDBItemList* BalanceOfAccountSrvList() const { return FBalanceOfAccountSrvList.get(); }
    TDBItemList* SrvCrdList() const { return FSrvCrdList.get(); }
    TDBItemList* TrnType2List() const { return FTrnType2List.get(); }
    TDBItemList* AccountOperationsList() const { return FAccountOperationsList.get(); }
    TDBItemList* AccCngRsnListFirst() const { return FAccCngRsnListFirst.get(); }
    TDBItemList* AccCngRsnListSecond() const { return FAccCngRsnListSecond.get(); }
    TDBItemList* AcquirersList() const { return FAcquirersList.get(); }
    TDBItemList* Odometr2ServiceList() const { return FOdometr2ServiceList.get(); }
    TDBItemList* OdometrServiceList() const { return FOdometrServiceList.get(); }
    TDBItemList* DinamicsServiceList() const { return FDinamicsServiceList.get(); }
    const std::string& ClientTypeFilter() const { return FClientTypeFilter; }
    const std::string& CardTypeFilter() const { return FCardTypeFilter; }

    // A component of the form by name and class; EAssertionFailed when there is none.
    template <class T>
    T* Comp(const char* AName) const {
        T* c = dynamic_cast<T*>(FindComponent(AName));
        Assert(c != nullptr, std::string("TAmountFrm: component ") + AName + " not found");
        return c;
    }

    // --- published handlers ---
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void ActionList1Update(TBasicAction* Action, bool& Handled) override;
    void SelectionBoxClick(TObject* Sender) override;
    void ReportSettings1ChangeMode(TObject* Sender) override;
    void ReportSettings1CurrentRecChange(TObject* Sender) override;
    virtual void RepItemBoxClick(TObject* Sender);
    virtual void chkCTClientClick(TObject* Sender);
    virtual void chkCardTypeClick(TObject* Sender);
    virtual void PageControlClientChange(TObject* Sender);
    virtual void QueryAfterExecute(TObject* Sender, bool Result);
    virtual void QueryAfterScroll(TDataSet* DataSet);
    virtual void QueryCalcFields(TDataSet* DataSet);
    virtual void OraQuery1RCHECKChange(TField* Sender);
    virtual void Q_GroupRCHECKChange(TField* Sender);
    // The client page's marking buttons and the marking by client group (uAmountFrmClients.cpp).
    virtual void ToolButton1Click(TObject* Sender);
    virtual void ToolButton2Click(TObject* Sender);
    virtual void ToolButton3Click(TObject* Sender);
    virtual void SelectClientFromGroupExecute(TObject* Sender);
    // The grid the marking buttons work on: the clients, or in group mode the groups.
    TCustomGrid* ClientPageGrid();
    virtual void CB_NewPageClick(TObject* Sender);
    virtual void TabSheet4Show(TObject* Sender);
    virtual void CB_SelCardsClick(TObject* Sender);
    virtual void chkOdometrSelCardsClick(TObject* Sender);
    virtual void CB_ClientItogClick(TObject* Sender);
    virtual void CB_CardsNotTrnClick(TObject* Sender);
    // The selection pickers: an edit panel's button and its delete button (uAmountFrmPickers.cpp).
    // edpOdometrCards' handlers serve edtpnlOdometrCards2 as well.
    virtual void edpSrvCrdClick(TObject* Sender);
    virtual void edpSrvCrdDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpnlBalanceOfAccountSRVClick(TObject* Sender);
    virtual void edpnlBalanceOfAccountSRVDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpEmitentSelectClick(TObject* Sender);
    virtual void edpEmitentSelectDeleteClick(TObject* Sender, bool& Flag);
    virtual void edtpnlCardGroupClick(TObject* Sender);
    virtual void edtpnlCardGroupDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpSrvList2Click(TObject* Sender);
    virtual void edpSrvList2DeleteClick(TObject* Sender, bool& Flag);
    virtual void edpSrvList1Click(TObject* Sender);
    virtual void edpSrvList1DeleteClick(TObject* Sender, bool& Flag);
    virtual void edpTrnType2Click(TObject* Sender);
    virtual void edpTrnType2DeleteClick(TObject* Sender, bool& Flag);
    virtual void edpTrnTypeClick(TObject* Sender);
    virtual void edpTrnTypeDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpNoticeTypeClick(TObject* Sender);
    virtual void edpNoticeTypeDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpEmployeCrtClick(TObject* Sender);
    virtual void edpEmployeCrtDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpEmployeNoticeClick(TObject* Sender);
    virtual void edpEmployeNoticeDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpFaceClick(TObject* Sender);
    virtual void edpFaceDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpServerListBigTrnClick(TObject* Sender);
    virtual void edpServerListBigTrnDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpanAcquirersClick(TObject* Sender);
    virtual void edpanAcquirersDeleteClick(TObject* Sender, bool& Flag);
    virtual void pnlOdometrServiceClick(TObject* Sender);
    virtual void pnlOdometrServiceDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpSrvList3Click(TObject* Sender);
    virtual void edpSrvList3DeleteClick(TObject* Sender, bool& Flag);
    virtual void edpanAccountOperationsClick(TObject* Sender);
    virtual void edpanAccountOperationsDeleteClick(TObject* Sender, bool& Flag);
    virtual void pnlOdometr2ServiceClick(TObject* Sender);
    virtual void pnlOdometr2ServiceDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpDinamicsServiceClick(TObject* Sender);
    virtual void edpDinamicsServiceDeleteClick(TObject* Sender, bool& Flag);
    virtual void edtpnlAccCngRsnListFirstClick(TObject* Sender);
    virtual void edtpnlAccCngRsnListFirstDeleteClick(TObject* Sender, bool& Flag);
    virtual void edtpnlAccCngRsnListSecondClick(TObject* Sender);
    virtual void edtpnlAccCngRsnListSecondDeleteClick(TObject* Sender, bool& Flag);
    virtual void EditPanelCardsClick(TObject* Sender);
    virtual void EditPanelCardsDeleteClick(TObject* Sender, bool& Flag);
    virtual void edpOdometrCardsClick(TObject* Sender);
    virtual void edpOdometrCardsDeleteClick(TObject* Sender, bool& Flag);
    virtual void CB_DetailClick(TObject* Sender);
    virtual void CB_CashSRVItogClick(TObject* Sender);
    virtual void chbServiceSummaryClick(TObject* Sender);
    virtual void RG_CrdOrderBy_1Click(TObject* Sender);
    virtual void chbIsServicesTotalClick(TObject* Sender);
    virtual void chkSetFilterByCrdGrpClick(TObject* Sender);
    virtual void chkDateAcRepClick(TObject* Sender);
    // Option rules of the report pages, the fuel-rate key filter and the signing person
    // (uAmountFrmOptions.cpp).
    virtual void CB_ClientNewPageClick(TObject* Sender);
    virtual void CheckBoxOnlyAmountClick(TObject* Sender);
    virtual void chkGroupByHolderClick(TObject* Sender);
    virtual void chkUseHistoryHolderClick(TObject* Sender);
    virtual void CB_CashSortClick(TObject* Sender);
    virtual void cbOPTypeClick(TObject* Sender);
    virtual void cbOSTypeClick(TObject* Sender);
    virtual void CheckBoxNoServiceClick(TObject* Sender);
    virtual void rgOILClick(TObject* Sender);
    virtual void chAccClnBlns2OnlyPostponedClick(TObject* Sender);
    virtual void rgViewAccClnBlns2Click(TObject* Sender);
    virtual void chAccClnSumBlns2OnlyPostponedClick(TObject* Sender);
    virtual void rgViewAccClnSumBlns2Click(TObject* Sender);
    virtual void chkRaiseRestClick(TObject* Sender);
    virtual void lbl2Click(TObject* Sender);
    virtual void CheckBoxNotONLYACCOUNTClick(TObject* Sender);
    virtual void chkGroupByCardHolderClick(TObject* Sender);
    virtual void chkShowInfoCardClick(TObject* Sender);
    virtual void chkShowLimitCardClick(TObject* Sender);
    virtual void chkShowLimitClntClick(TObject* Sender);
    virtual void rgOdometrControlClick(TObject* Sender);
    virtual void rgOdometrControl2Click(TObject* Sender);
    virtual void chkLimitForSummClick(TObject* Sender);
    virtual void nedNormOfFuelRateKeyPress(TObject* Sender, char32_t& Key);
    virtual void acSetSignPersonExecute(TObject* Sender);

private:
    bool FEMailSendingRight = false;
    bool FAddParamsRight = false;
    std::string FFirmNameCaption;
    bool FClientNewPage = false;
    bool FDetail = false;
    std::string FCardsOrderBy;
    bool FSelCards = false;
    bool FOdometrSelCards = false;
    std::unique_ptr<TDBItemList> FCardsList;
    std::unique_ptr<TDBItemList> FOdometrCardsList;
    std::unique_ptr<TDBItemList> FEmitentList, FCardGroupList;
    bool FClientItog = false;
    bool FCardsNotTrn = false;
    std::unique_ptr<TDBItemList> FSrvList3, FSrvList2, FSrvList1, FSrvListBigTrn, FTrnTypeList, FNoticeTypeList,
        FEmployeNoticeList, FEmployeCrtList, FFaceList, FBalanceOfAccountSrvList, FSrvCrdList, FTrnType2List,
        FAccountOperationsList, FAccCngRsnListFirst, FAccCngRsnListSecond, FAcquirersList, FOdometr2ServiceList,
        FOdometrServiceList, FDinamicsServiceList;
    std::string FClientTypeFilter;
    std::string FCardTypeFilter;

    bool FSettingsRestored = false;

    void SetEMailSendingRight(bool Granted);
    void SetAddParamsRight(bool Granted);
    TReportObject* ReportObjectOf(int Row) const;
    void RemoveReportRow(const std::string& Text);
    bool CardModeAllowed();
    void UpdateUseIBSTrn();
    void CreateSelectionLists();
    void FreeSelectionLists();
    // Start-up steps 12 to 23: the restored settings with the steps between them.
    void RestoreSettings();
    // A saved value read as the kind; a text that does not convert gives Fallback (Default when
    // Fallback is empty) after a warning.
    Variant ReadSetting(const std::string& AGroup, const std::string& AKey, const Variant& Default, int AKind,
                        const Variant& Fallback = Variant());
    // The check boxes of a container restored one by one, each with the tolerant read.
    void LoadBoxes(TWinControl* AContainer);
    void RestoreEndDay();
    std::unique_ptr<TDBItemList> ReasonListFromSettings(const char* AKey);
    void WriteReasonList(TDBItemList* List, const char* AVariable, const char* APanel);
    std::string TempListType(const char* AVariable);
    // The card query for the current client row through the card dialog; nullptr after Cancel.
    std::unique_ptr<TDBItemList> PickCards(const std::string& CurrentText);
};
