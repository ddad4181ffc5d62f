#pragma once
// The base of every data form of the module: it binds the form's data components to the host's
// session and working schema, applies the access-mode string to the rights a descendant
// registers, sets up the form's grids, tool bars, navigators, labels and edits, keeps the current
// data set and the record-count label, offers find, sort, filter, report and navigation on the
// active grid, marks rows with check marks, remembers sort orders and saves its settings once when
// it closes.
//
// The access-mode string is "1" followed by one "0" or "1" per registered right; every right is
// withheld unless the string grants it.

#include "ComUnits/DBGridInterface.h"
#include "ComUnits/uChkCount.h"
#include "ComUnits/uComFunctions.h"
#include "ComUnits/uTDBGridInterface_IMPL.h"
#include "FormReposit/uComBaseForm.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TDBGridOfQuery;
class TMacro;
class TOraQuery;
class TOraSession;
class TScrollComponent;
class TScrollComponentList;

class TBaseForm : public TComBaseForm {
    VCL_CLASS(TBaseForm)
    TBaseForm(TComponent* AOwner, const std::string& AMode, TOraSession* ASession, const std::string& AShema);
    // Without an access mode (the mode stays empty).
    TBaseForm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema);
    ~TBaseForm() override;

    void Construct() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // --- virtual operations ---
    // A silent abort; the before-delete handler of the form's queries.
    virtual void AbortAction(TDataSet* DataSet);
    virtual void BeforeSetCurrentDataSet(TDataSet* /*ADataSet*/) {}
    // Descendants register their access setters here, in the order of the rights.
    virtual void DefineAccessList() {}
    virtual bool GetCheckFldValue(TField* AField);
    virtual void SetCheckFldValue(TField* AField, bool AValue);
    // The grids' key-down handler: space toggles the current record's mark.
    virtual void DBGridKeyPress(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void RefreshKeepPosition(TDataSet* ADataSet);
    virtual void RefreshToLast(TDataSet* ADataSet);
    // The schema (trimmed; the session's schema for an empty one), bound to every component. A text
    // that is no schema name is refused with EInvalidOperation and changes nothing.
    virtual void SetShema(const std::string& AShema);
    virtual void SetSession(TOraSession* ASession);
    virtual void Filter();
    virtual void Find();
    virtual void Sort();
    virtual void Report();
    virtual bool CanCheckOnServer(TDataSet* /*ADataSet*/, int /*AKind*/) { return false; }
    virtual TDataSetNotifyEvent GetPostCheckHandler(TDataSet* /*ADataSet*/, int /*AKind*/) { return nullptr; }
    virtual TDataSetNotifyEvent GetCheckHandler(TDataSet* /*ADataSet*/, int /*AKind*/) { return nullptr; }
    // The active control when it is a grid; otherwise a warning and nullptr.
    virtual TCustomGrid* GetActiveGrid();
    virtual void SetNavigatorHints(TDBNavigator* ANavigator);
    // TDBGridIntObj for the standard data grid and its descendants, TGridInterfaced otherwise.
    virtual void DynamicAssignGridIntClass(TClass AGridClass, TGridInterfacedClass& AIntfClass);
    virtual void AfterCreate() {}
    virtual void CountStateUpdated(TDataSet* /*ADataSet*/) {}
    virtual void SetupQuery(TOraQuery* AQuery);
    // pFind and pReport are visible only for a data set with records.
    virtual void UpdateActions(TDataSet* ADataSet);
    using TCustomForm::UpdateActions;
    virtual void RegisterComponentHandlers();
    virtual void UnregisterComponentHandlers();
    virtual void PrepareQueryMacros(TOraQuery* /*AQuery*/, TMacro* /*AMacro*/) {}
    virtual void SetupLabel(TLabel* /*ALabel*/) {}
    virtual void SetupEdit(TCustomEdit* AEdit);
    virtual void SetupToolBar(TToolBar* AToolBar);
    virtual void SettDBGrid(TCustomGrid* AGrid);
    virtual void SetupNavigator(TDBNavigator* ANavigator);
    virtual void GetAllCaptions(TObject* Sender, TStringList* AList);
    virtual void SaveSettings() {}

    void LoadGlyphs() override;
    void SetCaptions() override;
    // A maximised form starts below the host's main form (without one: top 500, height 600) and
    // keeps its width.
    void Maximize() override;

    // --- session, schema, data sets ---
    // The session; without one an error message and nullptr.
    TOraSession* GetSession();
    // The schema; without one an error message and "".
    std::string GetShema();
    TDataSet* CurrentDataSet() const { return FCurrentDataSet; }
    void SetCurrentDataSet(TDataSet* Value);
    TDataSet* MasterDataSet() const { return FMasterDataSet; }
    void SetMasterDataSet(TDataSet* Value) { FMasterDataSet = Value; }
    TDataSet* MainQuery() const { return FMainQuery; }
    bool SessionAndSchemaComplete() const { return FComplete; }
    const std::string& Mode() const { return FMode; }
    const std::string& RCheckFld() const { return FRCheckFld; }
    bool Constructed() const { return FConstructed; }
    bool SettingsSaved() const { return FSettingsSaved; }
    bool ShowFiltered() const { return FShowFiltered; }
    void SetShowFiltered(bool Value) { FShowFiltered = Value; }
    bool Busy() const { return FBusy; }
    const std::string& BusyText() const { return FBusyText; }

    // --- grids ---
    TCustomGrid* FindGridOfDataSet(TDataSet* ADataSet);
    TCustomGrid* GetCurrentGrid() { return FindGridOfDataSet(FCurrentDataSet); }
    TCustomGrid* GetActiveCustomGrid();
    TDataSet* GetActiveDataSet();
    IDBGrid* GetGridInterface(TCustomGrid* AGrid);
    TDataSet* GetGridDataSet(TCustomGrid* AGrid);
    TDataSet* FindDetailDataSet(TDataSet* ADataSet);
    TDBIntList* GridInterfaces() const { return FDBIntList.get(); }
    TChkStateList* CountStates() const { return FCountStates.get(); }
    TScrollComponentList* ScrollList() const { return FScrollList.get(); }
    TAccessList* AccessList() const { return FAccessList.get(); }
    const std::vector<std::unique_ptr<TDBGridOfQuery>>& FilterButtons() const { return FFilterButtons; }
    // AGrid1 must be given; the title defaults to the form's caption; nothing for an empty data set.
    void GridToReport(IDBGrid* AGrid1, IDBGrid* AGrid2, const std::string& ATitle = "");
    // Tags 255 (all grid tools) and 252 (calculated, lookup and check fields) on the data set's
    // fields that have none.
    void SetFieldTags(TDataSet* ADataSet);
    // The sort key of a query: owner name + "." + query name + "." + the text's checksum in hex.
    std::string GetSortKey(TOraQuery* AQuery) const;

    // --- messages (the form's window owns them) ---
    void ShowMsg(const std::string& AText, const std::string& ACaption, int AKind);
    void ShowKindMsg(const std::string& AText, int AKind);
    void ShowReportError(const std::string& AText);
    void ShowAbortedByUser();
    bool AskYesNo(const std::string& AText, const std::string& ACaption);
    std::string GetNewFileName(const std::string& ABaseName) const;
    // Disables the form while a long operation runs; nothing when the state does not change.
    void SetBusy(bool AValue);

    // --- check marks ---
    void SetRCheck(TDataSet* ADataSet);
    bool DoCheckIfNeed(TField* AField);
    bool CheckOnSpace(Word AKey, TDataSet* ADataSet);
    void DBGridCellClick(TObject* Sender, TField* AField);
    bool DrawGridCell(TObject* AGrid, TCanvas* ACanvas, TField* AField, const TRect& ARect, TGridDrawState AState);
    void CheckAllInGrid(TCustomGrid* AGrid);
    void InvertChecksInGrid(TCustomGrid* AGrid);
    void UncheckAllInGrid(TCustomGrid* AGrid);
    void CheckAllRecords(TDataSet* ADataSet, bool AFlag);
    void UncheckAllRecords(TDataSet* ADataSet, bool AFlag);

    // --- components of the resource ---
    TOraSession* MainSession() const;
    TOraQuery* OraQuery1() const;
    TImageList* ImageList1() const;
    TPopupMenu* PopupMenu1() const;
    TCustomAction* Action(const char* AName) const;

    // --- published handlers ---
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    virtual void FormActivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    virtual void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender) override;
    virtual void ActionList1Update(TBasicAction* Action, bool& Handled);
    virtual void AnotherBeforeConnect(TObject* Sender);
    virtual void FilterRadioButtonClick(TObject* Sender);
    virtual void PopupMenu1Popup(TObject* Sender);
    void EmptyActionExecute(TObject* Sender);
    void pFindExecute(TObject* Sender);
    void pSortExecute(TObject* Sender);
    void pReportExecute(TObject* Sender);
    void pFilterExecute(TObject* Sender);
    void pFirstExecute(TObject* Sender);
    void pPrevExecute(TObject* Sender);
    void pNextExecute(TObject* Sender);
    void pLastExecute(TObject* Sender);
    void pRefreshExecute(TObject* Sender);

protected:
    // The session and schema the construction takes (a descendant that learns them only in its own
    // Construct sets them before it calls TBaseForm::Construct).
    void SetConstructionSession(TOraSession* ASession, const std::string& AShema) {
        FArgSession = ASession;
        FArgShema = AShema;
    }
    void DoCreate() override;
    // Sort orders, then SaveSettings; once per initialisation.
    void DoSaveSettings();
    // Init: access rights, lists, registry, current data set, pop-up hook, binding.
    void Init();
    void InitComponents();
    void SetupComponents();
    bool FillAccess(std::string& AError);
    void DBGridMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void ShowSettDBGridError(TOraQuery* AQuery, const std::string& AError);
    void NotFindFieldForOrder(TOraQuery* AQuery, const std::string& AItem);
    void CreateGridInterface(TCustomGrid* AGrid);
    void AssignInterfacedClass(TCustomGrid* AGrid, TGridInterfacedClass& AClass);

private:
    // Construction arguments, taken in Construct.
    std::string FArgMode;
    TOraSession* FArgSession = nullptr;
    std::string FArgShema;

    bool FSettingsSaved = false;
    std::vector<std::unique_ptr<TDBGridOfQuery>> FFilterButtons;
    bool FConstructed = false;
    std::unique_ptr<TScrollComponentList> FScrollList;
    TScrollComponent* FQueryEntry = nullptr;
    std::string FMode;
    TOraSession* FSession = nullptr;
    std::string FShema;
    std::unique_ptr<TDBIntList> FDBIntList;
    TDataSet* FCurrentDataSet = nullptr;
    TDataSet* FMainQuery = nullptr;
    TDataSet* FMasterDataSet = nullptr;
    TNotifyEvent FOldPopup;
    bool FBusy = false;
    bool FComplete = false;
    bool FCreateHandlerRan = false;
    bool FCloseAllowed = false;
    std::string FBusyText;
    bool FSessionChangeAllowed = false;
    bool FShowFiltered = false;
    std::unique_ptr<TChkStateList> FCountStates;
    std::unique_ptr<TAccessList> FAccessList;
    std::string FRCheckFld;

    void BindComponent(TComponent* AComponent);
    void PrepareMacrosOf(TComponent* AComponent);
    void Navigate(void (*Move)(TDataSet*));
    bool SortMemoryOn() const;
    void RestoreSortOrder(TComponent* AComponent);
    void SaveSortOrders();
    bool IsSortedQuery(TOraQuery* AQuery) const;
    void DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, bool AChecked);
    void DrawCheckHeader(TCanvas* ACanvas, const TRect& ARect);
    void CheckGridHints();
    // Registry handlers.
    void HandleGrid(TComponent* C);
    void HandleToolBar(TComponent* C);
    void HandleNavigator(TComponent* C);
    void HandleLabel(TComponent* C);
    void HandleEdit(TComponent* C);
    void HandleQuery(TComponent* C);
    void HandleSortRestore(TComponent* C);
    void BulkGrid(TCustomGrid* AGrid, int AKind);
};
