#pragma once
// The dictionary selection dialogs of the host's library ZozODUded.dll: services, emitents,
// acquirers (emitent branches), transaction types, notice types, card groups, employees, account
// operations and the cards of a data set.
//
// Each dialog is a modal form handed to the message sink (win/MessageSink.h), whose responder
// works on it by component names: grdMain (the rows, field "ID" the row's key), btnSelectAll,
// btnOk, btnCancel. In a multi-select dialog the operator marks rows (RCHECK "+",
// the space bar in grdMain toggles the current row's mark); in a single-select dialog the current
// row is the choice. OK with nothing marked is refused with a message and the dialog is handed
// over again.
//
// A list function shows the rows of the list pre-marked (by key element 0; a list with All marks
// every row) and, after OK, leaves in the list the marked rows, each a TDBItem whose key is
// (ID, second key column) and whose name is the row's text; when every row is marked the list is
// emptied and its All flag set instead. After Cancel the list stays as it was and the function
// returns false. The schema only fills the macro SHEMA and must be a plain schema name.

#include "ComUnits/uItemID.h"
#include "vcl/DB.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TOraSession;
class TOraQuery;

// What a dictionary dialog reads: its own query over the schema.
struct TZozDictionary {
    const char* FormName;  // the dialog's component name
    const char* Sql;       // columns ID (the row's key), NAME, KEY0, KEY1, and RCHECK when multi-select; macro SHEMA
    bool MultiSelect;
};

class TZozPickDlg : public TForm {
    VCL_CLASS(TZozPickDlg)
    // A dialog over ARows (fields ID, and RCHECK in multi-select mode); the rows are not owned.
    TZozPickDlg(const std::string& AName, const std::string& ACaption, TDataSet* ARows, bool AMultiSelect);

    TDBGrid* grdMain() const { return FGrid; }
    TDataSet* Rows() const { return FRows; }
    TButton* btnSelectAll() const { return FSelectAll; }
    TButton* btnOk() const { return FOk; }
    TButton* btnCancel() const { return FCancel; }
    bool MultiSelect() const { return FMultiSelect; }

    // The mark of the current row.
    void ToggleMark();
    void MarkAll();
    int MarkedCount();
    // The rows of an accepted dialog, by their bookmarks: the marked rows, or the current row.
    std::vector<TBookmark> Chosen();

    bool CloseQuery() override;

private:
    TDataSet* FRows = nullptr;
    TDataSource* FSource = nullptr;
    TDBGrid* FGrid = nullptr;
    TButton* FSelectAll = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
    bool FMultiSelect = true;
    void GridKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};

// The dictionaries behind the list functions below.
const TZozDictionary& ZozServices();
const TZozDictionary& ZozEmitents();
const TZozDictionary& ZozEmitentFilials();
const TZozDictionary& ZozTrnTypes();
const TZozDictionary& ZozNoticeTypes();
const TZozDictionary& ZozCardGroups();
const TZozDictionary& ZozEmployees();
const TZozDictionary& ZozEmployee();
const TZozDictionary& ZozAccountOperations();

// Shows the dictionary's dialog for AList as told above; false after Cancel. EAssertionFailed for
// a nil list or a schema that is no plain name.
bool PickFromDictionary(TOraSession* ASession, const std::string& AShema, const TZozDictionary& ADictionary,
                        TDBItemList* AList);

// --- the entries of ZozODUded.dll the service form calls ---
// Services (ID, NAME).
bool GetServiceList1(TOraSession* ASession, const std::string& AShema, TDBItemList* AList);
// Emitents (ID, firm name); AFlag is passed on as given and not read.
bool GetEmitList(TOraSession* ASession, const std::string& AShema, TDBItemList* AList, int AFlag);
// Acquirers: emitent branches, key (emitent ID, branch ID); the row key is "EMITENT.BRANCH".
bool GetEmitentFilial(TOraSession* ASession, const std::string& AShema, TDBItemList* AList, int AFlag);
// Transaction types, notice types and card groups (ID, NAME). After OK the list is a new object
// that takes the old one's place.
bool GetTrnTypeList(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList);
bool GetNoticeTypeList(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList);
bool GetGroupCard(TOraSession* ASession, const std::string& AShema, std::unique_ptr<TDBItemList>& AList);
// Employees (ID, "LAST_NAME INITIALS"), several.
bool GetEmployeesListNotSet(TOraSession* ASession, const std::string& AShema, TDBItemList* AList);
// One employee (ID, "LAST_NAME INITIALS"): single select, the list then holds that one item.
bool GetEmployee(TOraSession* ASession, const std::string& AShema, TDBItemList* AList);
// Account operations (operation number, its description).
bool GetAccountChangeOperations(TOraSession* ASession, const std::string& AShema, TDBItemList* AList);

// The rows of ACards (fields RCHECK, ID, GRAFNUM; open) in a multi-select dialog, the rows whose
// graphic number is among the comma list AText pre-marked. After OK a new list owned by the
// caller, key (card ID, graphic number); nullptr after Cancel. AOwner is not used. The marks are
// edits of ACards' buffer (its statement is not run again).
std::unique_ptr<TDBItemList> GetCardsList1(TOraSession* ASession, const std::string& AShema, TComponent* AOwner,
                                           TDataSet* ACards, const std::string& AText);
