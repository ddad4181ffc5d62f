#pragma once
// The template report component: builds one result sheet from one template sheet, a data set, a
// dictionary and a band list, then previews or saves it. The build contract is written down in
// platform/exlreport/README.md.

#include "excel/Workbook.h"
#include "rtl/SysUtils.h"
#include "vcl/Classes.h"
#include "vcl/DB.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

RTL_DECLARE_EXCEPTION(EEXLReportError, Exception)

class TEXLReport;
class TEXLReportBand;
class TEXLReportGroupHeaderBand;

// --- range routines of the pack ------------------------------------------------------------------

// The A1 address of a cell ("B12").
std::string EXLReportGetRange(int Row, int Col);
// The first and the last cell text of a range ("A8:K9" gives "A8" and "K9"); a single cell is
// returned as itself.
std::string EXLReportGetRangeFirst(const std::string& Range);
std::string EXLReportGetRangeLast(const std::string& Range);
// The row and the column number (A = 1) of a cell text, "$" and lower case allowed.
int EXLReportGetRangeRow(const std::string& Cell);
int EXLReportGetRangeColumn(const std::string& Cell);

// --- bands ------------------------------------------------------------------------------------------

// Band types; only the summary's name is the pack's own.
enum TEXLReportBandType : uint8_t {
    xlrbtTitle = 0,
    xlrbtGroupHeader = 1,
    xlrbtMasterData = 2,
    xlrbtGroupFooter = 6,
    xlrbtSummary = 7,
};

class TEXLReportBand : public TCollectionItem {
    VCL_CLASS(TEXLReportBand)
    explicit TEXLReportBand(TCollection* ACollection);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    uint8_t BandType() const { return FBandType; }
    // 0, 1, 2, 6 or 7; another type raises EEXLReportError.
    void SetBandType(uint8_t Value);
    // The template cells of the band ("A15:L15"). A text that is not a block of cells raises
    // EEXLReportError. Band ranges are plain texts: template edits never move them.
    const std::string& Range() const { return FRange; }
    void SetRange(const std::string& Value);
    int TopRow() const;     // 0 without a range
    int BottomRow() const;  // 0 without a range
    int LeftColumn() const;
    int RightColumn() const;
    int GroupID() const { return FGroupID; }
    void SetGroupID(int Value) { FGroupID = Value; }

    std::string DisplayName() const override { return FName; }

private:
    std::string FName;
    uint8_t FBandType = xlrbtMasterData;
    std::string FRange;
    TCellRect FRect{0, 0, 0, 0};
    int FGroupID = 0;
};

class TEXLReportGroupHeaderBand : public TEXLReportBand {
    VCL_CLASS(TEXLReportGroupHeaderBand)
    explicit TEXLReportGroupHeaderBand(TCollection* ACollection);

    // The data set field whose change starts a new group.
    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value) { FFieldName = Value; }
    // "GroupFooterN", or empty for a header without footer.
    const std::string& FooterBand() const { return FFooterBand; }
    void SetFooterBand(const std::string& Value) { FFooterBand = Value; }
    // The footer: the group footer band whose GroupID is the N of FooterBand; nullptr when the text
    // is empty or no such band is left.
    TEXLReportBand* FooterBandObject() const;

private:
    std::string FFieldName;
    std::string FFooterBand;
};

// The band list, in the order of the bands' first template rows (ties: nesting order, headers by
// group number). Positions count from 0; a freed band leaves the list.
class TEXLReportBands : public TCollection {
    VCL_CLASS(TEXLReportBands)
    explicit TEXLReportBands(TEXLReport* AOwner);

    TEXLReportBand* Items(int Index) const;
    TEXLReportBand* GetItem(int Index) const { return Items(Index); }
    // A new band of the type's class, placed by its first template row.
    TEXLReportBand* Add(const std::string& Name, uint8_t BandType, const std::string& Range, int GroupID = 0);
    // Puts the bands in the order of their first template rows (done when the component is loaded).
    void Sort();
    TEXLReport* Report() const { return FReport; }

private:
    TEXLReport* FReport;
};

// --- dictionary -----------------------------------------------------------------------------------

class TEXLReportField : public TCollectionItem {
    VCL_CLASS(TEXLReportField)
    explicit TEXLReportField(TCollection* ACollection);

    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value);
    // A text as a rule; a number or a date is written to the cell with its type.
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& Value) { FValue = Value; }
    std::string AsString() const { return VarToStr(FValue); }

    std::string DisplayName() const override { return FFieldName; }

private:
    std::string FFieldName;
    Variant FValue;
};

class TEXLReportFields : public TCollection {
    VCL_CLASS(TEXLReportFields)
    explicit TEXLReportFields(TEXLReport* AOwner);

    TEXLReportField* Items(int Index) const;
    // Appends a field without looking for one of the same name.
    TEXLReportField* Add();
    TEXLReportField* Add(const std::string& FieldName, const Variant& Value = Variant(""));
    // The first field of that name, compared without case; nullptr when none.
    TEXLReportField* FindField(const std::string& FieldName) const;
    // The same, or EEXLReportError naming the field.
    TEXLReportField* FieldByName(const std::string& FieldName) const;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void ItemMoved(TCollectionItem* Item) override;

private:
    friend class TEXLReportField;
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return AnsiHashText(s); }
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return AnsiSameText(a, b); }
    };
    // Name (without case) -> first field of that name. Appended fields join it at the next lookup;
    // any other change (a deletion, a move, a renamed indexed field) rebuilds it.
    mutable std::unordered_map<std::string, TEXLReportField*, TNameHash, TNameEqual> FIndex;
    mutable std::vector<TCollectionItem*> FAppended;
    mutable bool FIndexValid = false;
    // Two fields share a name: then their order decides which is found, and a move rebuilds.
    mutable bool FHasDuplicates = false;
    void InvalidateIndex() const;
};

// --- events -----------------------------------------------------------------------------------------

using TEXLReportSetCellValueEvent = std::function<void(TObject* Sender, TEXLReportBand* Band, int TemplateRow,
                                                       int ReportRow, int Column, Variant& Value)>;
using TEXLReportFormatCellEvent = std::function<void(TObject* Sender, TEXLReportBand* Band, int TemplateRow,
                                                     int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value)>;
using TEXLReportAfterBuildEvent = std::function<void(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn)>;
using TEXLReportGetDictValueEvent = std::function<void(TObject* Sender, const std::string& FieldName, Variant& Value)>;

// Options the framework switches; the component shows nothing itself, so they have no effect here.
enum TEXLReportOption { roShowProgress, roShowResult, roShowMessages };
using TEXLReportOptions = TSet<TEXLReportOption>;

// How a preview is shown and a workbook printed: set once by the host.
using TEXLReportViewer = std::function<void(const std::string& FileName)>;
using TEXLReportPrinter = std::function<void(const std::string& FileName, const std::string& PrinterName, int Copies)>;

// --- the component -------------------------------------------------------------------------------------

class TEXLReport : public TComponent {
    VCL_CLASS(TEXLReport)
    explicit TEXLReport(TComponent* AOwner);
    ~TEXLReport() override;

    // The template workbook (a full path; SpreadsheetML 2003 whatever its extension). Setting it
    // forgets the template sheet name, except while the component is read from a resource.
    const std::string& Template() const { return FTemplate; }
    void SetTemplate(const std::string& FileName);
    const std::string& TemplSheet() const { return FTemplSheet; }
    void SetTemplSheet(const std::string& Value) { FTemplSheet = Value; }
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    TEXLReportFields* Dictionary() { return FDictionary.get(); }
    TEXLReportBands* Bands() { return FBands.get(); }

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    bool AutoPrint() const { return FAutoPrint; }
    void SetAutoPrint(bool Value) { FAutoPrint = Value; }
    // "" is the default printer.
    const std::string& PrinterName() const { return FPrinterName; }
    void SetPrinterName(const std::string& Value) { FPrinterName = Value; }
    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value; }
    TEXLReportOptions Options() const { return FOptions; }
    void SetOptions(TEXLReportOptions Value) { FOptions = Value; }
    // The template sheet is read after OnBeforeBuild, which the build always does; kept for the
    // framework that sets it.
    bool UseTemplateEdits() const { return FUseTemplateEdits; }
    void SetUseTemplateEdits(bool Value) { FUseTemplateEdits = Value; }

    // The spreadsheet application of the component, and the sheets of the last build (reachable
    // from OnBeforeBuild until the component builds again or is freed; nullptr before).
    TExcelApplication* Application() const { return FApp.get(); }
    TWorksheet* TemplateSheet() const { return FTemplateSheet; }
    TWorksheet* ResultSheet() const { return FResultSheet; }
    // The file the last Show wrote (the preview file for an empty name).
    const std::string& SavedFileName() const { return FSavedFileName; }

    // Builds the result sheet; then, with an empty name, saves a preview file and hands it to the
    // viewer (and the printer when AutoPrint is set); with a name, saves there in the format of the
    // extension (".xls" and ".xlsm" names are written as ".xlsx") and prints when AutoPrint is set.
    // A component builds once: a second Show raises EEXLReportError.
    void Show(const std::string& FileName = "");
    bool Built() const { return FBuilt; }

    TNotifyEvent OnBeforeBuild;
    TEXLReportSetCellValueEvent OnSetCellValue;
    TEXLReportFormatCellEvent OnFormatCell;
    TEXLReportAfterBuildEvent OnAfterBuild;
    TEXLReportGetDictValueEvent OnGetDictValue;

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Host hooks, process-wide.
    static void SetViewer(TEXLReportViewer Viewer);
    static void SetPrinter(TEXLReportPrinter Printer);
    // The folder of preview files; the system's temporary folder by default.
    static void SetPreviewFolder(const std::string& Folder);

private:
    class TBuilder;
    std::string FTemplate;
    std::string FTemplSheet;
    TDataSet* FDataSet = nullptr;
    std::unique_ptr<TEXLReportFields> FDictionary;
    std::unique_ptr<TEXLReportBands> FBands;
    std::string FTitle;
    bool FAutoPrint = false;
    std::string FPrinterName;
    int FCopies = 1;
    TEXLReportOptions FOptions{roShowProgress, roShowResult, roShowMessages};
    bool FUseTemplateEdits = false;
    std::unique_ptr<TExcelApplication> FApp;
    TWorkbook* FTemplateBook = nullptr;
    TWorkbook* FResultBook = nullptr;
    TWorksheet* FTemplateSheet = nullptr;
    TWorksheet* FResultSheet = nullptr;
    std::string FSavedFileName;
    bool FBuilt = false;

    [[noreturn]] void Fail(const std::string& Why) const;
    void PrepareSheets();
    std::string SavePreview();
    void Print(const std::string& FileName);
};
