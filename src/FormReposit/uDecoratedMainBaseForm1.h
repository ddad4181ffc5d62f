#pragma once
// The base of every report-service main form: the service's reports as a check list with a
// parameter page per report, the report period, the restriction of the client rows that go into
// the reports, the report settings panel with its output modes (preview, save, prepare for e-mail)
// and the run pipeline that makes the checked reports one after another, logs each run in the
// database and shows one summary. Reports prepared for e-mail wait in the module's queue
// (uBaseFormSettings) until the operator sends them.
//
// Descendants plug in through the virtual operations: FormReport makes the report of a run item
// (the base makes none), PrepareDataSet gives the data the report reads, ExecReport,
// RunReportOnMasterDetail, HasCheckedRecords and the filter parts may be refined.

#include "FormReposit/EXLBaseTWComReport.h"
#include "FormReposit/uMainBaseForm.h"
#include "libs/DedErarUzav.h"
#include "libs/OrdexComponents.h"
#include "service/QuillonExports.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TEXLReport;
class TFields;
class TOraPackage;
class TRCheckingObject;

// One report of a run.
class TRepCaptionItem : public TObject {
public:
    TRepCaptionItem(int AIndex, int AReportIndex, const std::string& AGuid, const std::string& ACaption)
        : Index(AIndex), ReportIndex(AReportIndex), Guid(AGuid), Caption(ACaption) {}
    // "[Index] Caption".
    std::string GetText() const;

    std::string RecordCaption;  // the record the report is being made for; empty at first
    int Index = 0;              // row in the report list
    int ReportIndex = 0;        // position in the service's report table
    std::string Guid;
    std::string Caption;
};

// The reports of one run, owned.
class TRepCaptionItemList : public TObject {
public:
    TRepCaptionItem* Add(int AIndex, int AReportIndex, const std::string& AGuid, const std::string& ACaption);
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError outside the items.
    TRepCaptionItem* Items(int i) const;

private:
    std::vector<std::unique_ptr<TRepCaptionItem>> FItems;
};

// The texts of a report row, translated by the callback (kind 1 application texts, 2 report
// texts) or copied as they are.
using TTranslateReportTextsEvent =
    std::function<void(const TReportListItem& Rec, int Index, std::string& Caption, std::string& Hint, int Kind)>;

// One row of the report list (the row's object).
class TReportObject : public TObject {
public:
    TReportObject(const TReportListItem& Rec, const TTranslateReportTextsEvent& Translate, int AIndex);

    std::string Guid;
    std::string SourceCaption;  // the table's caption as it is
    std::string PageCaption;    // the parameter box's caption
    std::string Caption;        // the row's text
    std::string Hint;
    int Index = 0;  // position in the report table, also the parameter page
};

// One of the run's result lists; a line may belong to a group line.
class TRunResultList {
public:
    explicit TRunResultList(bool ASorted = false) : FSorted(ASorted) {}
    // Sorted lists keep each line once.
    void Add(const std::string& Line, const std::string& Group = "");
    int Count() const { return static_cast<int>(FLines.size()); }
    const std::string& Lines(int i) const { return FLines.at(static_cast<size_t>(i)); }
    // The group of the last line; "" for none.
    std::string LastGroup() const { return FGroups.empty() ? std::string() : FGroups.back(); }
    bool Sorted() const { return FSorted; }
    void Clear();

private:
    bool FSorted;
    std::vector<std::string> FLines;
    std::vector<std::string> FGroups;
};

// Kinds of the result lists.
enum TRunResultKind { rrkGeneral, rrkNotCreated, rrkNoData, rrkSaved, rrkNotSaved, rrkRefused };

class TDecoratedMainBaseForm_1 : public TMainBaseForm {
    VCL_CLASS(TDecoratedMainBaseForm_1)
    TDecoratedMainBaseForm_1(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid,
                             const char* AIconName);
    ~TDecoratedMainBaseForm_1() override;

    // --- fields the service sets ---
    std::string NameField = "NAME";  // the field naming a client record
    std::string KeyField;            // the row key of remembered positions ("ROWID_QUERY")
    int PredCheckValue = 0;          // the marker of the previously-marked filter
    bool MasterDetail = false;       // reports run over MasterDataSet and its detail
    // The data the report being made reads (PrepareDataSet's result); a placeholder at first.
    TDataSet* DataForReport = nullptr;
    // The folder the report being saved goes to; read by GetReportFileName.
    std::string SaveFolder;

    // --- new virtual operations, in slot order ---
    // The recipient of the current client record.
    virtual void GetEMailAddress(std::string& Address);
    virtual void ShowDataPage();
    // The run pipeline.
    virtual void RunReports();
    virtual TDataSet* PrepareDataSet(TDataSet* DataSet, bool WholeSet);
    virtual bool RunReportOnDataSet(TRepCaptionItem* Item, int Index, int Count);
    virtual bool ExecReport(TRepCaptionItem* Item, int Index, int Count);
    virtual bool RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool Detail);
    virtual bool CanRunOnDataSet(TDataSet* DataSet, std::string& Reason);
    virtual bool CanRunOnRecord(TFields* Fields, std::string& Reason);
    // The report of the item, made and prepared, or none.
    virtual void FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report);
    virtual bool ProceedReport(TRepCaptionItem* Item, IEXLReportDMPtr Report, int Index, int Count);
    virtual bool ProceedEXLReport(TRepCaptionItem* Item, TEXLReport* Report, const std::string& Name);
    virtual void BeforeRunReports() {}
    virtual bool CheckRunList(TRepCaptionItemList* RunList, std::string& Message);
    virtual bool HasCheckedRecords();
    virtual void GetReportFileName(int Index, std::string& FileName);
    virtual TDateTime GetBeginDate();
    virtual void SetBeginDate(TDateTime Value);
    virtual TDateTime GetEndDate();
    virtual void SetEndDate(TDateTime Value);
    virtual void LoadDefaultPeriod();
    virtual void PerRecordModeChanged(bool /*PerRecord*/, bool /*PerAddress*/) {}
    virtual void GetNoRecordsText(std::string& Text) { Text.clear(); }
    virtual void GetRecordCaption(std::string& Text);
    virtual void SetParamPage(int Index);
    virtual void SetupParamPages();
    virtual void GetSelectionFilter(std::string& Text);
    virtual void GetExtraFilter(std::string& Text) { Text.clear(); }
    virtual void GetBaseFilter(std::string& Text) { Text.clear(); }
    virtual void ApplySelectionFilter();
    virtual void GetEMailFieldName(std::string& Name) { Name = "E_MAIL"; }
    virtual void GetEMailFromFields(TFields* Fields, std::string& Address);
    // Allocates the mail records; the product base fills them.
    virtual void PrepareByEmail();
    virtual void GetHeaderCaption(std::string& Text);

    // --- overrides ---
    void AfterTranslate() override;
    void LoadGlyphs() override;
    void SetCaptions() override;
    void BeforeSetCurrentDataSet(TDataSet* ADataSet) override;
    void AfterCreate() override;
    void PrepareQueryMacros(TOraQuery* AQuery, TMacro* AMacro) override;
    void SetupLabel(TLabel* ALabel) override;
    void SaveSettings() override;
    // The system menu's maximise: the form fills the work area's width too.
    void Maximize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // --- published handlers ---
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormDestroy(TObject* Sender) override;
    void ActionList1Update(TBasicAction* Action, bool& Handled) override;
    virtual void actRunReportsExecute(TObject* Sender);
    virtual void actSendReportsExecute(TObject* Sender);
    virtual void btnByEmailOperationClick(TObject* Sender);
    virtual void pmenuEMailItemViewListClick(TObject* Sender);
    virtual void pmenuEMailItemDelReportsClick(TObject* Sender);
    virtual void pmenuEMailItemCancelSendClick(TObject* Sender);
    virtual void SelBtnClick(TObject* Sender);
    virtual void DisSelBtnClick(TObject* Sender);
    virtual void InvertBtnClick(TObject* Sender);
    virtual void RepItemBoxDblClick(TObject* Sender);
    virtual void SelectionBoxClick(TObject* Sender);
    virtual void ReportSettings1ChangeMode(TObject* Sender);
    virtual void ReportSettings1CurrentRecChange(TObject* Sender);

    // --- operations used by the service ---
    // Fills the report list from the table (ended by a record of nil texts); with CheckRights only
    // the reports the operator may run (MENUPACK.GET_ACTIVE_RIGHTS_REP answers 1).
    void LoadReportList(const TReportListItem* Table, bool CheckRights);
    void FillReportTypes(const std::string& Text);
    void SetPerRecordMode(bool Value);
    bool IsPerRecordMode() const { return FPerAddress || FPerRecord; }
    void UpdateRecordInfo();
    void SetHeaderPageControl(TPageControl* PageControl);
    // The e-mail mode is offered exactly when Allowed (the service's e-mail right).
    void SetEmailModeAllowed(bool Allowed);
    bool EmailModeAllowed() const { return FEmailModeAllowed; }
    // Kind 0..5 (TRunResultKind); a kind above 5 goes to the general list.
    void AddRunResultByKind(int Kind, TRepCaptionItem* Item, const std::string& Text);
    void AddRunResult(TRunResultList& List, TRepCaptionItem* Item, const std::string& Text);
    void ShowRunSummary(const std::string& Title);
    TRunResultList& RunResults(int Kind);

    // --- the pipeline's steps ---
    void SetRunning(bool Value);
    bool Running() const { return FRunning; }
    bool PerAddress() const { return FPerAddress; }
    bool CheckBeforeRun();
    TRepCaptionItemList* BuildRunList();
    bool CheckPeriod(TRepCaptionItemList* RunList);
    bool CanRunReport(TDataSet* DataSet, TRepCaptionItem* Item);
    // The run's moments on the monotonic clock, in milliseconds; 0 for none.
    int64_t LastRunEnd() const { return FLastRunEnd; }
    int64_t LastRequest() const { return FLastRequest; }
    // The monotonic clock of the throttle, in milliseconds (tests set their own; empty: the system's).
    static void SetRunClock(std::function<int64_t()> Clock);
    static int64_t RunClockNow();

    // --- e-mail ---
    void UnPrepareByEmail();
    bool EmailRecordsPrepared() const { return FEmailRecordsPrepared; }
    TSMTPConnectInfo& SMTPInfo() { return FSMTPInfo; }
    TEMailMessageComInfo& ComInfo() { return FComInfo; }
    TEMailMessageToInfo& ToInfo() { return FToInfo; }
    void SendReports();
    void ClearEmailQueue();
    void SendFolderByEmail(const std::string& Folder, bool Flag);
    const std::string& SendFolder() const { return FSendFolder; }
    // The queue key of an address: the address made a folder name.
    static std::string EMailFolderKey(const std::string& Address);

    // --- report list ---
    void ShowReportStatus(TObject* Sender);
    // The group box filling the sheet, nullptr when there is none.
    TCustomGroupBox* GetItemBox(TTabSheet* TabSheet);
    void TranslateReportTexts(const TReportListItem& Rec, int Index, std::string& Caption, std::string& Hint, int Kind);
    TStringList* StatusTexts() { return &FStatusTexts; }
    TStringList* ReportKinds() { return &FReportKinds; }
    TRCheckingObject* CheckingObject() const { return FCheckingObject.get(); }
    TPageControl* HeaderPageControl() const { return FHeaderPageControl; }

    // --- components of the resource ---
    TBitBtn* RepBtn() const;
    TPanel* pnlEmailOperation() const;
    TBitBtn* btnByEmail() const;
    TBitBtn* btnByEmailOperation() const;
    TPanel* TopPanel() const;
    TStaticText* sttxtTopPanelL() const;
    TPageControl* MainPageControl() const;
    TTabSheet* TabSheet1() const;
    TTabSheet* TabSheet2() const;
    TPanel* pnlFilter() const;
    TRadioGroup* SelectionBox() const;
    TLabel* labRecCount() const;
    TPanel* Panel5() const;
    TGroupBox* GroupBox1() const;
    TScrollDateTime* ScrollDateTime() const;
    TPageControl* ParamPageControl() const;
    TStaticText* ST_RepHeader() const;
    TCheckListBox* RepItemBox() const;
    TStaticText* stSelectedRep() const;
    TReportSettings* ReportSettings1() const;
    TCustomAction* actSendReports() const;
    TCustomAction* actRunReports() const;
    TPopupMenu* pmenuByEmailOperation() const;
    TOraPackage* OraPackage1() const;
    TOraPackage* opMENUPACK() const;

protected:
    // The run after the throttle (steps 3 to 17).
    void DoRunReports();
    bool SaveReportFile(TRepCaptionItem* Item, IEXLReportDM* Report);
    bool PrepareReportForEmail(TRepCaptionItem* Item, IEXLReportDM* Report);
    void WriteRunLog(TRepCaptionItem* Item);
    void SetupReportSettings();
    void OpenReportSettings();
    // Every queued key none of whose files is still on disk goes.
    void PruneEmailQueue();

private:
    std::unique_ptr<TRCheckingObject> FCheckingObject;
    TStringList FStatusTexts;
    TStringList FReportKinds;
    std::vector<std::unique_ptr<TReportObject>> FReportObjects;
    TRunResultList FResults[6] = {TRunResultList(false), TRunResultList(false), TRunResultList(false),
                                  TRunResultList(true),  TRunResultList(true),  TRunResultList(false)};

    int64_t FLastRunEnd = 0;
    int64_t FLastRequest = 0;
    bool FRunning = false;
    bool FPerAddress = false;
    bool FPerRecord = false;
    std::string FSendFolder;
    bool FEmailModeAllowed = false;
    bool FRunActionWasEnabled = true;

    TPageControl* FHeaderPageControl = nullptr;
    TNotifyEvent FOldRepItemBoxClick;
    TNotifyEvent FOldRepItemBoxClickCheck;
    TNotifyEvent FOldHeaderPageChange;
    TMenuChangeEvent FOldEmailFolderChange;
    TMenuChangeEvent FOldSendRepFolderChange;
    TMenuItem* FEmailFolderItem = nullptr;
    TMenuItem* FSendRepFolderItem = nullptr;

    bool FEmailRecordsPrepared = false;
    TSMTPConnectInfo FSMTPInfo;
    TEMailMessageComInfo FComInfo;
    TEMailMessageToInfo FToInfo;

    void ShowRowStatus(int Row);
    void RepItemBoxMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void HeaderPageChange(TObject* Sender);
    void AddFolderMenuItems();
    void RestoreFolderMenus();
    void ReleaseReportObjects();
    void ShowNotPrepared(IEXLReportDM* Report);
    void ExcludeOwnComponents();
    // The key under which Address is queued: its folder key, made distinct from a key that another
    // address already holds.
    std::string QueueKeyFor(const std::string& Address) const;
};
