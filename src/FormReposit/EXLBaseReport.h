#pragma once
// Unit EXLBaseReport: the second level of the report data modules. It binds a report module to its
// template report component (EXLReport, declared by the report's own resource) and owns the life
// cycle of one report: initialisation, preparation of the dictionary values, the build (shown, or
// saved through a temporary file), the no-data message and the bookkeeping of the build; the
// template, the title, the period and the print options; the report dictionary with its formatted
// labels, the number formats, the band, row and cell helpers that the reports call, and the totals
// blocks written after the build.

#include "FormReposit/uOrdexBaseDM.h"
#include "exlreport/EXLReport.h"
#include "rtl/Classes.h"
#include "vcl/DB.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class TMyCellsParser;

class TEXLBaseReportDM : public TOrdexBaseDM {
    VCL_CLASS(TEXLBaseReportDM)
    explicit TEXLBaseReportDM(TComponent* AOwner);
    ~TEXLBaseReportDM() override;

    // --- fields, in the order of the level ---
    std::string Title;
    // The default template folder, set by Init.
    std::string TemplatesFolder;
    // The workbook file name without folder.
    std::string TemplateName;
    // The cleaned target of the save in progress.
    std::string FileName;
    bool Prepared = false;
    // Set by the service form: the items are made from the current client row only.
    bool UseCurrentRecord = false;
    // The report's own component; not owned; assigned by the report before this level's Init.
    TEXLReport* EXLReport = nullptr;
    bool AutoPrint = false;
    int Copies = 0;
    // The pattern of the date fields of the dictionary.
    std::string DateTimeFormat;
    // -1: the default printer.
    int PrinterIndex = 0;
    bool Built = false;
    bool ReportTimeFixed = false;
    int LastRow = 0;
    // Set by a report before this level's Init.
    bool UseLocalFormulas = false;
    std::string ResPrefix;
    std::string LocalIfName;
    TDateTime ReportTime = 0;
    std::string FmtPrefix;
    int DigitsAmount = 0;
    int DigitsCurrency = 0;
    int DigitsCost = 0;
    bool NoDeleteFile = false;
    // The file of the last successful save.
    std::string SavedFileName;
    // The last Execute failed for another reason than the user's cancel.
    bool ExecuteFailed = false;

    // The locale's date-time pattern the reports format date-times with (the DateTimeFormat field).
    const std::string& ReportDateTimeFormat() const { return DateTimeFormat; }

    // --- virtual operations of this level ---
    void Init() override;
    void Done() override;
    // Refuses a period whose beginning is later than its end; equal dates are accepted.
    void SetPeriod(TDateTime Begin, TDateTime End) override;
    virtual void AddDictionaryFields() {}
    virtual void DetectLocalIfName(TObject* Sender);
    virtual void LocalizeFormula(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                 Variant& Value);
    virtual void SetTitle(const std::string& Value);
    virtual std::string GetDateCaption();
    virtual void SetTemplateName(const std::string& Name);
    virtual void BeforeFillDictionary() {}
    virtual void PrepareData() {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void ShowNoData();
    virtual std::string GetTemplatesFolder();
    // The component's after-build handler.
    virtual void DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    // PrepareData, then FillDictionaryValues.
    virtual void Prepare();
    // Builds and shows the report (or the no-data message); never raises: a failure other than the
    // user's cancel is shown as an error and recorded in ExecuteFailed.
    virtual void Execute();
    // Builds the report into FileName through a temporary file: 1 saved, 0 not saved.
    virtual int SaveToFile();
    // The formatted-label hooks of the dictionary.
    virtual void FormatLabelValue(TEXLReportField* Field, TField* Source, Variant& Value);
    virtual void FindFormatSource(TEXLReportField* Field, TField*& Source);

    // --- operations the rest of the system calls ---
    // The component has no data set, or its data set has no record.
    bool IsEmpty();
    bool IsPrepared() { return Prepared; }
    std::string GetTitle() { return Title; }
    std::string GetName() { return Name(); }
    // Execute; False when the build failed for another reason than the user's cancel.
    bool ExecuteEx(int Param1, int Param2);
    void SetPrint(int ACopies, int APrinterIndex);
    void ApplyPrintOptions();
    bool IsBuilt() const { return Built; }
    TDateTime GetReportTime() const;
    static bool IsUserBreak(const std::exception& E);

    // --- the report dictionary ---
    void AddFieldToDict(TEXLReport* Report, const std::string& FieldName, const std::string& Value);
    void AddFieldToDict(const std::string& FieldName, const std::string& Value);
    void DelFieldToDict(TEXLReport* Report, const std::string& FieldName);
    void DelFieldToDict(const std::string& FieldName);
    void AddResField(const std::string& Name, const std::string& Value);
    void DelResField(const std::string& Name);
    void FillDictionaryValues();
    void PrepareDictionary();
    // The component's dictionary-value event handler.
    void DoFieldValue(TObject* Sender, const std::string& FieldName, Variant& Value);
    // The formatted labels registered by the preparation, by dictionary field name, and the name of
    // the data field each one shows.
    const std::vector<std::string>& FormatFields() const { return FFormatFields; }
    const std::vector<std::string>& FormatSources() const { return FFormatSources; }

    // --- number formats ---
    // Kind 0 clears the number format, 1 amount, 2 currency, 3 cost; other kinds change nothing.
    // Cell1 and Cell2 as the spreadsheet's Range takes them (Cell2 empty for Cell1 alone; lists of
    // cells joined by ";"). Both worksheets of the component are formatted, the template first; any
    // failure ends the call quietly.
    void SetRangeNumberFormat(const Variant& Cell1, const Variant& Cell2, uint8_t Kind);
    std::string GetAmountMask();
    std::string GetCurrencyMask();
    std::string GetCostMask();

    // --- saving ---
    void SetNoDeleteFile(bool Value) { NoDeleteFile = Value; }
    std::string GetFileName() { return SavedFileName; }
    int DoSave(const std::string& AFileName);

    // --- bands, rows, columns and cells ---
    TEXLReportBand* FindBand(const std::string& Name);
    TEXLReportBand* GetBandOfType(uint8_t BandType, uint8_t N);
    void SetBandRange(const std::string& Name, const std::string& Range);
    void DeleteBand(const std::string& Name);
    void DeleteGroup(const std::string& HeaderName);
    static std::string GroupFooterBandName(int N, int M);
    static std::string GroupFooterName(int N);
    void DeleteRow(int Row);
    void DeleteColumn(const std::string& Col);
    int GetRowInReport(int TemplateRow, TEXLReportBand* Band, int Occurrence);
    void SetRangeValues(const std::string& Range, const Variant& Values, bool ByColumns);
    static int ColumnToNumber(const std::string& Col);
    static std::string NumberToColumn(int Col);
    static std::string CellName(int Row, int Col, bool AbsRow, bool AbsCol);

    // --- totals blocks (on the output worksheet, after the build) ---
    // OutDataSetToRange; when the data set has a label and a key field and a record with the key 1,
    // each written row whose label cell shows that record's label gets the cost format on its value
    // cell, every other row the amount format.
    void OutTotals(TDataSet* DataSet, const std::string& Range, bool AutoFit);
    // Replaces the template rows of Range by one copy per record of DataSet (one copy when it has
    // none), each filled from its record through the references "#" + data set name + "." + field
    // of the template cells; what lies below moves down. The block's top and bottom edges take the
    // template's outer borders; with AutoFit its rows are fitted.
    void OutDataSetToRange(TDataSet* DataSet, const std::string& Range, bool AutoFit);
    // The values of the named fields (";"-separated: a variant array; "nil" gives unassigned).
    void GetFieldsValues(TDataSet* DataSet, const std::string& FieldNames, Variant& Values);
    // The first field of the data set among the label, key and value names of the totals.
    std::string GetTotalLabelField(TDataSet* DataSet);
    std::string GetTotalKeyField(TDataSet* DataSet);
    std::string GetTotalValueField(TDataSet* DataSet);
    // Writes the parser's values into the cells of Range on both worksheets (empty values leave the
    // cell as it is); Range must have as many cells as the parser has items.
    void SetCellsOfParser(const std::string& Range, TMyCellsParser* Parser);

protected:
    // The component's template and output worksheets; a clear error while the component holds none.
    TWorksheet* TemplateWorksheet(const char* Routine) const;
    TWorksheet* OutputWorksheet(const char* Routine) const;
    void SetTemplatesFolderDefault();
    void ApplyTemplate();
    // The text of an exception as messages show it.
    static std::string ExceptionText(const std::exception& E);
    // The label of the data set's record whose key is 1; empty when there is none.
    std::string GetFirstKeyLabel(TDataSet* DataSet);
    void OutTotalsByLabel(TDataSet* DataSet, const std::string& Range, const std::string& KeyLabel, bool AutoFit);
    void OutDataSetToRangeByLabel(TDataSet* DataSet, const std::string& Range, const std::string& KeyLabel,
                                  const std::string& LabelField, const std::string& ValueField, bool AutoFit);
    void CloseBlockEdges(const std::string& Area, bool AutoFit);

private:
    TEXLReportAfterBuildEvent FSavedAfterBuild;
    TEXLReportGetDictValueEvent FSavedFieldValue;
    std::vector<std::string> FFormatFields;
    // at the same positions as FFormatFields: the field and where it stood in the dictionary
    struct TFormatField {
        TEXLReportField* Field;
        int Index;
    };
    std::vector<TFormatField> FFormatFieldObjects;
    std::vector<std::string> FFormatSources;
    bool FFieldValueHooked = false;

    std::string NumberMask(int Digits);
    bool FormatRegisteredLabel(const std::string& FieldName, Variant& Value);
    void ClearFormatLists();
    void UnregisterFormatField(const TEXLReportField* Field);
    void UnregisterFormatField(size_t Position);
    // The body of the two range writers; gives the filled area.
    std::string WriteDataSetToRange(TDataSet* DataSet, const std::string& Range, bool AutoFit,
                                    const std::string* LabelText, const std::string* ValueText, int& LabelCol,
                                    int& ValueCol);
};

// --- totals blocks ----------------------------------------------------------------------------------

class TInserting;
using TInsertingCountEvent = std::function<void(TInserting* Sender, int& Count)>;

// One block of the output sheet.
class TInserting : public TCollectionItem {
    VCL_CLASS(TInserting)
    explicit TInserting(TCollection* ACollection);

    // Letters of the first and the last column.
    std::string Col1;
    std::string Col2;
    // First row in the output sheet when the block was noted.
    int Row = 0;
    // Rows of the template range.
    int Height = 0;
    // Records written into the block; 0 until written.
    int Count = 0;
    // Rows inserted above the block by the blocks before it.
    int Offset = 0;
    // Writes the block and reports its count.
    TInsertingCountEvent OnCount;

    void SetRange(const std::string& Range);
    // The block's range where it stands now (Row moved by Offset).
    std::string GetRange() const;
    // (Count - 1) * Height; 0 when Count is below 1.
    int AddedRows() const;
    // Offset := AOffset, OnCount, then AOffset grows by AddedRows.
    void Recalc(int& AOffset);
};

// Blocks in the order they were noted.
class TInsertingOrderList : public TCollection {
    VCL_CLASS(TInsertingOrderList)
    TInsertingOrderList();

    TInserting* Items(int Index) const;
    TInserting* Add(const std::string& Range);
    // Every block in order, each moved by the rows the blocks before it added.
    void Recalc();

protected:
    friend class TInserting;
    // Called for every block that joins the list.
    virtual void ItemAdded(TInserting* Item);
};

class TEXLTotalOrderList;
using TOutTotalEvent =
    std::function<void(TEXLTotalOrderList* Sender, const std::string& TemplRange, int& Count, const std::string& Range)>;

// Totals blocks of one report: template ranges registered with their data sets are noted where the
// build puts them, and after the build every block is written in order, each at the place the
// blocks above it have moved it to.
class TEXLTotalOrderList : public TInsertingOrderList {
    VCL_CLASS(TEXLTotalOrderList)
    explicit TEXLTotalOrderList(TEXLBaseReportDM* AReport);
    // An active list gives the component its handlers back.
    ~TEXLTotalOrderList() override;

    bool Active() const { return FActive; }
    TEXLBaseReportDM* Report() const { return FReport; }
    // Entries "<first row>=<range>", sorted, no duplicates; the totals data set as each entry's object.
    const TStringList& Templates() const { return FTemplates; }
    // Writes the blocks instead of OutTotal when assigned.
    TOutTotalEvent OutTotalEvent;

    // EStringListError for an entry that is already there.
    void AddTemplate(const std::string& Range, TDataSet* DataSet);
    // True hooks the list into the component's cell-value and after-build events; False puts the
    // handlers found there back.
    void SetActive(bool Value);
    // Writes the data set of the block being written into its range and sets Count to the data
    // set's record count; without a data set nothing is written and Count stays.
    void OutTotal(TObject* Sender, const std::string& TemplRange, const std::string& Range, int& Count, bool AutoFit);
    // The named fields of the main data set as they were when the block being written was noted;
    // only inside OutTotalEvent.
    void GetMainDSFieldsValues(const std::string& FieldNames, Variant& Values);
    TDataSet* GetDSOfInserting(TInserting* Inserting);
    std::string GetTemplRangeOfInserting(TInserting* Inserting);
    TBookmark GetFieldsOfInserting(TInserting* Inserting);
    // The block being written; nullptr before the first one.
    TInserting* CurrentInserting() const { return FCurrentInserting; }

    // The component's handlers while the list is active.
    void DoBand(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column, Variant& Value);
    void DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    // Writes one block (its OnCount).
    void DoCount(TInserting* Sender, int& Count);

protected:
    void ItemAdded(TInserting* Item) override;

private:
    struct TRegistration {
        TInserting* Inserting;
        int TemplateIndex;
        TBookmark Bookmark;
    };
    bool FActive = false;
    TEXLBaseReportDM* FReport;
    TStringList FTemplates;
    TEXLReportSetCellValueEvent FSavedSetCellValue;
    TEXLReportAfterBuildEvent FSavedAfterBuild;
    std::vector<TRegistration> FRegistrations;
    std::unordered_map<const TInserting*, size_t> FRegistrationOf;
    TInserting* FCurrentInserting = nullptr;

    TEXLReport* Component(const char* Routine) const;
    void RegisterInserting(int TemplateRow, int ReportRow);
    const TRegistration* FindRegistration(const TInserting* Inserting) const;
};
