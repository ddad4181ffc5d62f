#pragma once
// Unit EXLBaseReport: the second level of the report data modules. It binds a report module to its
// template report component (EXLReport, declared by the report's own resource) and owns the life
// cycle of one report: initialisation, preparation of the dictionary values, the build (shown, or
// saved through a temporary file), the no-data message and the bookkeeping of the build; the
// template, the title, the period and the print options; the report dictionary with its formatted
// labels, the number formats and the band, row and cell helpers that the reports call.

#include "FormReposit/uOrdexBaseDM.h"
#include "exlreport/EXLReport.h"
#include "vcl/DB.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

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

protected:
    // The component's template and output worksheets; a clear error while the component holds none.
    TWorksheet* TemplateWorksheet(const char* Routine) const;
    TWorksheet* OutputWorksheet(const char* Routine) const;
    void SetTemplatesFolderDefault();
    void ApplyTemplate();
    // The text of an exception as messages show it.
    static std::string ExceptionText(const std::exception& E);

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
};
