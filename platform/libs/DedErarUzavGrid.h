#pragma once
// The grid tools of the grid, progress and mail library DedErarUzav.dll: sorting, finding and
// filtering the data set of a grid through dialogs, marking every row, and the grid report.
//
// Nothing is drawn. The dialogs are modal forms that the message sink's responder works on (the
// console leaves them to the operator; tests script them); a dialog nobody works on is cancelled.
// The tools change the data set only with what the dialog chose among the data set's own fields:
// a sort order is rebuilt from field names and fixed directions, a filter on an Oracle query is a
// condition of quoted field names, fixed operators and bound parameters, a filter on any other
// data set a predicate. No text of the operator ever becomes SQL. Texts compare with letter case
// (CONTAINS too).
//
// The fields a tool offers are those the form marked for it: Tag 255 for a data field every tool
// may use, 252 for a calculated or lookup field or the check field (offered for finding only).
// When no field of the data set is marked, every visible field is offered (data fields only for
// sorting and filtering).

#include "vcl/DB.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

class TCustomOraQuery;

inline constexpr int kGridToolsAllTag = 255;
inline constexpr int kGridToolsFindTag = 252;
// The filter text of an Oracle query whose filter was taken away.
inline constexpr const char* kGridToolsNoFilter = "((1=1)aNd(1=1))";

struct TGridToolField {
    int Index = 0;  // position in the data set's Fields
    std::string Name;
    std::string Label;
    TFieldType DataType = ftUnknown;
};

// --- dialogs ---
// Modal forms handed to the message sink (win/MessageSink.h), whose responder works on them
// through their components; OK is refused with a message box, and the dialog handed over again,
// while what they hold cannot be applied.

struct TGridSortKey {
    std::string FieldName;
    bool Descending = false;
};

enum class TGridFilterOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains };
struct TGridFilterCondition {
    std::string FieldName;
    TGridFilterOp Op = TGridFilterOp::Equal;
    std::string Value;  // as typed: numbers and dates in the module's notation
};

// The offered fields (lbFields: "NAME - label", for reading) and the order in edOrder, as
// "NAME DESC,ID" (field names of lbFields, each with ASC or DESC or nothing).
class TGridSortDlg : public TForm {
    VCL_CLASS(TGridSortDlg)
    TGridSortDlg(const std::string& AHint, std::vector<TGridToolField> AFields, const std::vector<TGridSortKey>& AOrder);
    TListBox* lbFields() const { return FFields; }
    TEdit* edOrder() const { return FOrder; }
    TButton* btnOk() const { return FOk; }
    TButton* btnCancel() const { return FCancel; }
    // The keys of an accepted dialog, with the fields' own names.
    const std::vector<TGridSortKey>& Keys() const { return FKeys; }
    bool CloseQuery() override;

private:
    std::vector<TGridToolField> FOffered;
    std::vector<TGridSortKey> FKeys;
    TListBox* FFields = nullptr;
    TEdit* FOrder = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};

// The field (cbField, the offered fields' labels) and the text (edText); chkPartialKey: the value
// begins with the text; chkCaseInsensitive.
class TGridFindDlg : public TForm {
    VCL_CLASS(TGridFindDlg)
    TGridFindDlg(const std::string& AHint, std::vector<TGridToolField> AFields, int AFieldIndex);
    TComboBox* cbField() const { return FField; }
    TEdit* edText() const { return FText; }
    TCheckBox* chkPartialKey() const { return FPartial; }
    TCheckBox* chkCaseInsensitive() const { return FCase; }
    TButton* btnOk() const { return FOk; }
    TButton* btnCancel() const { return FCancel; }
    // The chosen field of an accepted dialog.
    const TGridToolField& Chosen() const { return FOffered[static_cast<size_t>(FField->ItemIndex())]; }
    bool CloseQuery() override;

private:
    std::vector<TGridToolField> FOffered;
    TComboBox* FField = nullptr;
    TEdit* FText = nullptr;
    TCheckBox* FPartial = nullptr;
    TCheckBox* FCase = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};

// The conditions in mmConditions, one per line: a field name of lbFields, an operator (= <> < <= >
// >= or CONTAINS) and the value, separated by blanks; all must hold. No line takes the filter away.
class TGridFilterDlg : public TForm {
    VCL_CLASS(TGridFilterDlg)
    TGridFilterDlg(const std::string& AHint, TDataSet* ADataSet, std::vector<TGridToolField> AFields,
                   const std::vector<TGridFilterCondition>& AConditions);
    TListBox* lbFields() const { return FFields; }
    TMemo* mmConditions() const { return FConditions; }
    TButton* btnOk() const { return FOk; }
    TButton* btnCancel() const { return FCancel; }
    // The conditions of an accepted dialog, with the fields' own names.
    const std::vector<TGridFilterCondition>& Conditions() const { return FParsed; }
    bool CloseQuery() override;

private:
    TDataSet* FDataSet = nullptr;
    std::vector<TGridToolField> FOffered;
    std::vector<TGridFilterCondition> FParsed;
    TListBox* FFields = nullptr;
    TMemo* FConditions = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};

// A condition as a line of the filter dialog, and back; false for a line that is none.
std::string GridFilterLine(const TGridFilterCondition& Condition);
bool ParseGridFilterLine(std::string_view Line, TGridFilterCondition& Condition);

// --- the tools ---

// The fields a tool offers (see above); ForFind takes the fields marked 252 too.
std::vector<TGridToolField> GridToolFields(const TDataSet& DataSet, bool ForFind);

// A sort order as the FIELD macro of a query holds it ("NAME DESC,ID").
std::string GridSortOrderText(const std::vector<TGridSortKey>& Keys);
// Reads an order text into its keys: items separated by commas, each a field name that is a plain
// identifier, optionally followed by ASC or DESC (any case). False for anything else.
bool ParseGridSortOrder(std::string_view Text, std::vector<TGridSortKey>& Keys);

// Asks for an order of the query's fields (TGridSortDlg) and applies it through the macros ORDER and
// FIELD, reopening an open query on its first record. A query without both macros shows the
// "cannot be sorted" message.
void GridToolsSort(TCustomOraQuery* Query, const std::string& Hint);
// Asks for a field and a text (TGridFindDlg) and goes to the first record whose field matches;
// FieldIndex is the field proposed first and, after a confirmed dialog, the field chosen. A miss is shown as an
// information box and leaves the position.
void GridToolsFind(TDataSet* DataSet, const std::string& Hint, int& FieldIndex);
// Asks for conditions (TGridFilterDlg) and filters the data set (see above); Mode out: 1 when the
// data set is filtered afterwards, else 0.
void GridToolsFilter(int& Mode, TDataSet* DataSet, const std::string& Hint);
// The conditions of the filter the tool put on the data set (none when it has none).
std::vector<TGridFilterCondition> GridToolsFilterConditions(TDataSet* DataSet);

// Reads and writes one row's mark for the bulk marking; the caller's routines keep any other
// store of marks in step.
struct TRowMarker {
    std::function<bool(TField* Field)> IsMarked;
    std::function<void(TField* Field, bool Marked)> SetMarked;
};
// Kind 0 marks, 1 unmarks and 3 inverts every row that the data set shows (its filter and master
// link apply). AfterRow runs after each row, AfterAll once at the end. The current record and the
// state of the data set's controls are restored. A closed or missing data set: nothing. Another
// kind raises EInvalidOperation; a missing check field raises EDatabaseError.
void GridToolsMarkRows(TDataSet* DataSet, int Kind, const std::string& CheckFieldName, const TRowMarker& Marker,
                       const TDataSetNotifyEvent& AfterRow = {}, const TDataSetNotifyEvent& AfterAll = {});

// Writes the records of the master data set (and, under each, the records of the detail data set
// that follow it) with the visible fields' labels as headers, under the title and the hints, into a
// new workbook file in Folder, and hands the file to the host's viewer (win/Printing.h). Returns the
// file written. An empty master writes nothing and returns "".
std::string GridToolsReport(TDataSet* Master, TDataSet* Detail, const std::string& MasterHint,
                            const std::string& DetailHint, const std::string& Title, const std::string& Folder);
