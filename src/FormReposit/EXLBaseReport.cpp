/*
 * Drives a spreadsheet report from a data module: it sets up the report component, fills its
 * dictionary, then shows the report or saves it to a file. Init hooks the component's events and
 * must come first, since the dictionary fields it creates are later looked up by name. Prepare
 * loads data and fills the dictionary; Execute and SaveToFile fill it themselves when Prepared is
 * still false. During the build the hooks localise formulas and format labels, and the after-build
 * handler records LastRow and Built, on which the row methods depend. Both worksheets exist only
 * once the build has started.
 */
#include "FormReposit/EXLBaseReport.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uINIConfig.h"
#include "ComUnits/uLongPathFunctions.h"
#include "FormReposit/uEXLInt.h"
#include "FormReposit/uEXLOperation.h"
#include "FormReposit/uSaveReportViaTempFile.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "win/Files.h"
#include "win/Printers.h"
#include "win/Program.h"
#include "win/Windows.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TEXLBaseReportDM, TOrdexBaseDM)

namespace {

const char* const kCrLf = "\r\n";

// The user's date-time pattern: the short date and the long time of the module's settings.
std::string LocaleDateTimeFormat() {
    const TFormatSettings& fs = FormatSettings();
    return fs.ShortDateFormat + " " + fs.LongTimeFormat;
}

// The list separator of the spreadsheet application, which takes cell lists in its own locale.
std::string ListSeparatorOf(TEXLReport* Report) {
    return Report->Application()->International(xlListSeparator).AsString();
}

// Accepts only plain capital letters, so callers change the text to upper case first.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

TEXLBaseReportDM::TEXLBaseReportDM(TComponent* AOwner) : TOrdexBaseDM(AOwner) {}

TEXLBaseReportDM::~TEXLBaseReportDM() = default;

std::string TEXLBaseReportDM::ExceptionText(const std::exception& E) {
    // The library's own exceptions carry their text in Message, so they are tried first; other
    // standard exceptions give what().
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return E.what();
}

bool TEXLBaseReportDM::IsUserBreak(const std::exception& E) { return ::IsUserBreak(E); }

// --- life cycle -----------------------------------------------------------------------------------

void TEXLBaseReportDM::Init() {
    TOrdexBaseDM::Init();
    // A prefix set before Init is kept; only an empty one gets the default.
    if (ResPrefix.empty()) ResPrefix = "res";
    FmtPrefix = "fmt";
    LastRow = -1;
    Built = false;
    Prepared = false;
    AutoPrint = false;
    Copies = 1;
    PrinterIndex = -1;
    // The system's "tt" marker becomes the form FormatDateTime takes: "h:mm:ss tt" turns into
    // "h:mm:ss AM/PM".
    DateTimeFormat = StringReplaceAll(LocaleDateTimeFormat(), "tt", "AM/PM", true);
    Assert(EXLReport != nullptr, std::string("TEXLBaseReportDM: EXLReport = nil") + kCrLf + "Set in OnCreate" + kCrLf);
    EXLReport->SetUseTemplateEdits(true);
    // A handler already on the report is kept and called from DoAfterBuild, so replacing the event
    // does not silence it.
    FSavedAfterBuild = EXLReport->OnAfterBuild;
    EXLReport->OnAfterBuild = [this](TObject* Sender, TWorksheet* Sheet, int ALastRow, int ALastColumn) {
        DoAfterBuild(Sender, Sheet, ALastRow, ALastColumn);
    };
    // Read once here: UseLocalFormulas has to be set before Init, or the two handlers are never
    // installed.
    if (UseLocalFormulas) {
        EXLReport->OnBeforeBuild = [this](TObject* Sender) { DetectLocalIfName(Sender); };
        EXLReport->OnSetCellValue = [this](TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                           int Column, Variant& Value) {
            LocalizeFormula(Sender, Band, TemplateRow, ReportRow, Column, Value);
        };
    }
    ClearFormatLists();
    SetTemplatesFolderDefault();
    // The standard fields are created empty now because FillDictionaryValues fetches them with
    // FieldByName and counts on their being there.
    for (const char* name : {"Title", "DT1", "DT2", "DTReport", "DateCaption"}) AddFieldToDict(name, "");
}

void TEXLBaseReportDM::Done() {
    ClearFormatLists();
    TOrdexBaseDM::Done();
}

void TEXLBaseReportDM::ClearFormatLists() {
    // The three lists run in parallel: one position holds a label's name, its dictionary field
    // with index, and the name of its data field. They must be cleared and erased together.
    FFormatFields.clear();
    FFormatFieldObjects.clear();
    FFormatSources.clear();
}

void TEXLBaseReportDM::UnregisterFormatField(size_t Position) {
    const auto at = static_cast<std::ptrdiff_t>(Position);
    FFormatFields.erase(FFormatFields.begin() + at);
    FFormatFieldObjects.erase(FFormatFieldObjects.begin() + at);
    FFormatSources.erase(FFormatSources.begin() + at);
}

void TEXLBaseReportDM::UnregisterFormatField(const TEXLReportField* Field) {
    // Walks from the end so that an erased position does not shift those still to be visited.
    for (size_t i = FFormatFieldObjects.size(); i-- > 0;)
        if (FFormatFieldObjects[i].Field == Field) UnregisterFormatField(i);
}

void TEXLBaseReportDM::SetPeriod(TDateTime Begin, TDateTime End) {
    // Equal bounds are accepted. The check comes before the base call, so a refused period leaves
    // the former one in force.
    if (Begin > End)
        throw Exception(Format(TranslateAplText(rstr_fmtmsg_ErrPeriod), {DateTimeToStr(Begin), DateTimeToStr(End)}));
    TOrdexBaseDM::SetPeriod(Begin, End);
}

std::string TEXLBaseReportDM::GetDateCaption() {
    return Format(std::string(rrstr_fmt_Period),
                  {FormatDateTime(DateTimeFormat, PeriodBegin), FormatDateTime(DateTimeFormat, PeriodEnd)});
}

void TEXLBaseReportDM::SetTitle(const std::string& Value) {
    Title = Value;
    // This sets the report's own title. The dictionary's Title field gets its value in
    // FillDictionaryValues, so a title changed after Prepare does not reach that field until the
    // next fill.
    if (EXLReport != nullptr) EXLReport->SetTitle(Value);
}

void TEXLBaseReportDM::Prepare() {
    // The data comes first so that the dictionary can draw on it. Execute and SaveToFile do not
    // call PrepareData themselves; they only make up for a missing dictionary fill.
    PrepareData();
    FillDictionaryValues();
}

bool TEXLBaseReportDM::IsEmpty() {
    // A missing report, a missing data set and a closed one all count as empty, so callers need no
    // checks of their own before asking.
    if (EXLReport == nullptr || EXLReport->DataSet() == nullptr) return true;
    TDataSet* ds = EXLReport->DataSet();
    return !ds->Active() || ds->IsEmpty();
}

void TEXLBaseReportDM::Execute() {
    // Errors do not leave this method as standard exceptions: they are shown, and this flag
    // carries the outcome to ExecuteEx. A break by the user is neither shown nor counted as a
    // failure. AfterShow also runs after the no-data message, but not after an exception.
    ExecuteFailed = false;
    try {
        ApplyPrintOptions();
        if (!Prepared) FillDictionaryValues();
        BeforeShow();
        if (IsEmpty())
            ShowNoData();
        else
            EXLReport->Show("");
        AfterShow();
    } catch (const std::exception& e) {
        if (!IsUserBreak(e)) {
            ExecuteFailed = true;
            ShowMsg(ExceptionText(e), 1);
        }
    }
}

bool TEXLBaseReportDM::ExecuteEx(int /*Param1*/, int /*Param2*/) {
    Execute();
    // True means only that no error was caught: an empty report and one the user broke off also
    // give true.
    return !ExecuteFailed;
}

void TEXLBaseReportDM::ShowNoData() {
    MessageBeep(MB_ICONEXCLAMATION);
    const std::string text = TranslateAplText(rstrNoDataOnReps);
    if (!Title.empty())
        ShowMessageBox(text, Title, 2);
    else
        ShowMsg(text, 2);
}

// The current time until a build has finished, then the time that build ended. A dictionary filled
// at 10:00 says 10:00; filled again after a build that ended at 10:02 it says 10:02.
TDateTime TEXLBaseReportDM::GetReportTime() const { return ReportTimeFixed ? ReportTime : Now(); }

void TEXLBaseReportDM::DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int ALastRow, int ALastColumn) {
    // LastRow and Built are set before the saved handler is called, so that it can already use
    // GetRowInReport.
    LastRow = ALastRow;
    Built = true;
    if (FSavedAfterBuild) FSavedAfterBuild(Sender, Sheet, ALastRow, ALastColumn);
    ClearCutCopyMode(EXLReport->Application());
    if (Sheet != nullptr) Sheet->Range("A1").Select();
    ReportTimeFixed = true;
    ReportTime = Now();
}

// --- localised formulas -----------------------------------------------------------------------------

void TEXLBaseReportDM::DetectLocalIfName(TObject* /*Sender*/) {
    if (!UseLocalFormulas) return;
    TWorksheet* sheet = OutputWorksheet("DetectLocalIfName");
    TRange a1 = sheet->Range("A1");
    // A known formula is written and read back in the application's language. "=WENN(A2=A2;A3;A4)"
    // has its bracket at position 5, so the four characters from position 1 give "WENN".
    a1.SetFormula("=IF(A2=A2,A3,A4)");
    const std::string s = a1.FormulaLocal();
    // between the leading "=" and the first bracket; no bracket gives no name
    const size_t bracket = s.find('(');
    LocalIfName = bracket == std::string::npos || bracket < 1 ? std::string() : s.substr(1, bracket - 1);
    // A1 served only as scratch space; it is cleared so that the probe leaves nothing in the
    // output.
    a1.SetFormula("");
}

void TEXLBaseReportDM::LocalizeFormula(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                       int /*ReportRow*/, int Column, Variant& Value) {
    // Array values are passed on untouched, since the rewriting below works on a single text.
    if (!UseLocalFormulas || Value.IsArray()) return;
    // During a build only the template's formulas are rewritten: a data text that happens to hold
    // "if(" or ";" is the client's and goes into the sheet as it is.
    if (TemplateRow >= 1 && Column >= 1 && EXLReport != nullptr && EXLReport->TemplateSheet() != nullptr) {
        const TCell* cell = EXLReport->TemplateSheet()->FindCell(TemplateRow, Column);
        if (cell == nullptr || !cell->HasFormula()) return;
    }
    std::string text = VarToStr(Value);
    // Tested before the separators are touched, so a text without "IF(" keeps its semicolons. With
    // the name "IF" and a comma as separator, "=IF(B2>0;B2;0)" becomes "=IF(B2>0,B2,0)".
    if (!ContainsText(text, "IF(")) return;
    text = StringReplaceAll(text, ";", ListSeparatorOf(EXLReport));
    Value = StringReplaceAll(text, "IF(", LocalIfName + "(", true);
}

// --- template ---------------------------------------------------------------------------------------

std::string TEXLBaseReportDM::GetTemplatesFolder() { return TemplatesFolder; }

void TEXLBaseReportDM::SetTemplatesFolderDefault() {
    TemplatesFolder = IncludeTrailingPathDelimiter(HostProgramFolder() + "/ReportTemplates");
    // Only the file name of the component's present template is kept; its folder gives way to
    // TemplatesFolder, which must be set before this call because ApplyTemplate builds the path
    // from it.
    SetTemplateName(ExtractFileName(EXLReport->Template()));
}

void TEXLBaseReportDM::SetTemplateName(const std::string& Name) {
    TemplateName = Name;
    ApplyTemplate();
}

void TEXLBaseReportDM::ApplyTemplate() {
    Assert(EXLReport != nullptr, "TEXLBaseReportDM.ApplyTemplate: EXLReport = nil");
    // The sheet name is read before the file is changed and written back afterwards, so the choice
    // of sheet survives whatever setting the template does to it.
    const std::string sheet = EXLReport->TemplSheet();
    const std::string folder = TrimLeft(GetTemplatesFolder());
    // With a blank folder the template name itself is expanded to a full path; otherwise the
    // folder is expanded and the name appended.
    const std::string file = folder.empty()
                                 ? LongExpandUNCFileName(TemplateName)
                                 : IncludeTrailingPathDelimiter(LongExpandUNCFileName(folder)) + TemplateName;
    EXLReport->SetTemplate(file);
    EXLReport->SetTemplSheet(sheet);
}

// --- print options ------------------------------------------------------------------------------------

void TEXLBaseReportDM::SetPrint(int ACopies, int APrinterIndex) {
    // Fewer than one copy leaves all the print settings as they were, so automatic printing is not
    // switched on.
    if (ACopies < 1) return;
    AutoPrint = true;
    // A count above 32767 falls back to a single copy rather than to the limit: 40000 gives 1.
    Copies = ACopies > 32767 ? 1 : ACopies;
    PrinterIndex = APrinterIndex;
}

void TEXLBaseReportDM::ApplyPrintOptions() {
    Assert(EXLReport != nullptr, "TEXLBaseReportDM.ApplyPrintOptions: EXLReport = nil");
    EXLReport->SetAutoPrint(AutoPrint);
    EXLReport->SetCopies(Copies);
    // Index -1, the value set by Init, stands for no chosen printer and gives an empty name; any
    // other index is looked up.
    EXLReport->SetPrinterName(PrinterIndex == -1 ? std::string() : PrinterName(PrinterIndex));
}

// --- the report dictionary ------------------------------------------------------------------------------

void TEXLBaseReportDM::AddFieldToDict(TEXLReport* Report, const std::string& FieldName, const std::string& Value) {
    Assert(Report != nullptr, std::string("TEXLBaseReportDM.AddFieldToDict: exlRep = nil") + kCrLf);
    Assert(!FieldName.empty(), std::string("TEXLBaseReportDM.AddFieldToDict: FieldName is not defined") + kCrLf);
    TEXLReportField* field = Report->Dictionary()->FindField(FieldName);
    // An existing field is reused and only its value replaced, so adding the same name twice makes
    // no duplicate.
    if (field == nullptr) field = Report->Dictionary()->Add(FieldName);
    field->SetValue(Value);
}

void TEXLBaseReportDM::AddFieldToDict(const std::string& FieldName, const std::string& Value) {
    AddFieldToDict(EXLReport, FieldName, Value);
}

void TEXLBaseReportDM::DelFieldToDict(TEXLReport* Report, const std::string& FieldName) {
    Assert(Report != nullptr, std::string("TEXLBaseReportDM.DelFieldToDict: exlRep = nil") + kCrLf);
    Assert(!FieldName.empty(), std::string("TEXLBaseReportDM.DelFieldToDict: FieldName is not defined") + kCrLf);
    TEXLReportField* field = Report->Dictionary()->FindField(FieldName);
    if (field == nullptr) return;
    // The format lists hold the field's address, so the field is taken out of them before it is
    // deleted. A name not in the dictionary is no error.
    UnregisterFormatField(field);
    delete field;
}

void TEXLBaseReportDM::DelFieldToDict(const std::string& FieldName) { DelFieldToDict(EXLReport, FieldName); }

void TEXLBaseReportDM::AddResField(const std::string& Name, const std::string& Value) {
    // With the default prefixes, "Total" is stored as "resTotal" and "fmtSum" as "resfmtSum"; the
    // second form is what PrepareDictionary recognises as a format label.
    AddFieldToDict(ResPrefix + Name, Value);
}

void TEXLBaseReportDM::DelResField(const std::string& Name) { DelFieldToDict(ResPrefix + Name); }

void TEXLBaseReportDM::FillDictionaryValues() {
    Assert(EXLReport != nullptr, "TEXLBaseReportDM.FillDictionaryValues: EXLReport = nil");
    BeforeFillDictionary();
    TEXLReportFields* dict = EXLReport->Dictionary();
    dict->FieldByName("Title")->SetValue(Title);
    dict->FieldByName("DT1")->SetValue(FormatDateTime(DateTimeFormat, PeriodBegin));
    dict->FieldByName("DT2")->SetValue(FormatDateTime(DateTimeFormat, PeriodEnd));
    dict->FieldByName("DTReport")->SetValue(FormatDateTime(DateTimeFormat, GetReportTime()));
    dict->FieldByName("DateCaption")->SetValue(GetDateCaption());
    // Runs after the standard values are in place, so fields added there can build on them or
    // replace them.
    PrepareDictionary();
    // Set only when everything above has succeeded; after an exception the next Execute or
    // SaveToFile fills the dictionary again.
    Prepared = true;
    if (Quiet) EXLReport->SetOptions(EXLReport->Options() - TEXLReportOptions{roShowProgress, roShowMessages});
}

void TEXLBaseReportDM::PrepareDictionary() {
    AddDictionaryFields();
    if (EXLReport == nullptr) return;
    const std::string prefix = ResPrefix + FmtPrefix;
    // a second preparation registers the labels anew instead of piling them up
    ClearFormatLists();
    TEXLReportFields* dict = EXLReport->Dictionary();
    bool found = false;
    for (int i = 0; i < dict->Count(); ++i) {
        TEXLReportField* field = dict->Items(i);
        if (field->FieldName().compare(0, prefix.size(), prefix) != 0) continue;
        // A label without a percent sign has no place for a value, so it stays ordinary text and
        // is not registered.
        if (field->AsString().find('%') == std::string::npos) continue;
        TField* source = nullptr;
        FindFormatSource(field, source);
        if (source != nullptr) {
            FFormatFields.push_back(field->FieldName());
            // The index is kept beside the address as a quick way back to the field;
            // FormatRegisteredLabel checks it before use, since deletions shift positions.
            FFormatFieldObjects.push_back({field, i});
            FFormatSources.push_back(source->FieldName());
        }
        // Set even when no data field was found. The handler then finds the label unregistered and
        // leaves its value alone.
        found = true;
    }
    // the hook goes in once: installed twice, it would call itself as the saved handler
    if (found && !FFieldValueHooked) {
        FFieldValueHooked = true;
        FSavedFieldValue = EXLReport->OnGetDictValue;
        EXLReport->OnGetDictValue = [this](TObject* Sender, const std::string& FieldName, Variant& Value) {
            DoFieldValue(Sender, FieldName, Value);
        };
    }
}

bool TEXLBaseReportDM::FormatRegisteredLabel(const std::string& FieldName, Variant& Value) {
    auto it = std::find(FFormatFields.begin(), FFormatFields.end(), FieldName);
    if (it == FFormatFields.end()) return false;
    const size_t i = static_cast<size_t>(it - FFormatFields.begin());
    // the registered field must still be one of the dictionary's; a field freed behind our back
    // is forgotten, never read
    TEXLReportFields* dict = EXLReport->Dictionary();
    TFormatField& reg = FFormatFieldObjects[i];
    // Addresses are compared before anything is read through the pointer. If the field has moved,
    // the loop looks for it by address and stores the new index.
    if (reg.Index >= dict->Count() || dict->Items(reg.Index) != reg.Field) {
        reg.Index = -1;
        for (int k = 0; k < dict->Count() && reg.Index < 0; ++k)
            if (dict->Items(k) == reg.Field) reg.Index = k;
        // The name is checked as well, because a new field may have been given the address of a
        // freed one.
        if (reg.Index < 0 || reg.Field->FieldName() != FieldName) {
            UnregisterFormatField(i);
            return false;
        }
    }
    // the data field by name: a data set made anew has new field objects
    TDataSet* ds = EXLReport->DataSet();
    TField* source = ds != nullptr ? ds->FindField(FFormatSources[i]) : nullptr;
    // The label stays registered, so it is formatted again as soon as the data set has the field
    // once more.
    if (source == nullptr) return false;
    FormatLabelValue(reg.Field, source, Value);
    return true;
}

void TEXLBaseReportDM::DoFieldValue(TObject* Sender, const std::string& FieldName, Variant& Value) {
    FormatRegisteredLabel(FieldName, Value);
    // The saved handler comes second: it sees the formatted value and has the last word on it.
    if (FSavedFieldValue) FSavedFieldValue(Sender, FieldName, Value);
}

void TEXLBaseReportDM::FormatLabelValue(TEXLReportField* Field, TField* Source, Variant& Value) {
    // The label's dictionary text is the format and the data field its only argument: "Client: %s"
    // with the value "North" gives "Client: North".
    Value = Format(Field->AsString(), {TVarRec(Source->Value())});
}

// With a null source PrepareDictionary does not register the label, and its text is used as it
// stands.
void TEXLBaseReportDM::FindFormatSource(TEXLReportField* /*Field*/, TField*& Source) { Source = nullptr; }

// --- number formats ----------------------------------------------------------------------------------------

std::string TEXLBaseReportDM::NumberMask(int Digits) {
    // The separators come from the spreadsheet application, not from this module's settings,
    // because the application is what reads the mask. With "," and "." two digits give "#,##0.00";
    // a negative digit count is taken as 0.
    TExcelApplication* app = EXLReport->Application();
    return Format("#%s##0%s%s", {app->International(xlThousandsSeparator).AsString(),
                                 app->International(xlDecimalSeparator).AsString(),
                                 StringOfChar('0', std::max(Digits, 0))});
}

std::string TEXLBaseReportDM::GetAmountMask() { return NumberMask(DigitsAmount); }
std::string TEXLBaseReportDM::GetCurrencyMask() { return NumberMask(DigitsCurrency); }
std::string TEXLBaseReportDM::GetCostMask() { return NumberMask(DigitsCost); }

void TEXLBaseReportDM::SetRangeNumberFormat(const Variant& Cell1, const Variant& Cell2, uint8_t Kind) {
    Assert(EXLReport != nullptr, "TEXLBaseReportDM.SetRangeNumberFormat: EXLReport = nil");
    const std::string sep = ListSeparatorOf(EXLReport);
    // Callers write cell lists with ";" and the application's own separator is put in here. An
    // empty variant becomes an empty address, which is how a single-cell call leaves out the
    // second corner.
    const std::string c1 = Cell1.IsEmpty() ? std::string() : StringReplaceAll(VarToStr(Cell1), ";", sep);
    const std::string c2 = Cell2.IsEmpty() ? std::string() : StringReplaceAll(VarToStr(Cell2), ";", sep);
    auto mask = [this, Kind]() -> std::string {
        switch (Kind) {
            case 1: return GetAmountMask();
            case 2: return GetCurrencyMask();
            case 3: return GetCostMask();
            default: return std::string();
        }
    };
    // A kind above 3 touches nothing, whereas 0 passes and sets an empty mask on the range.
    if (Kind > 3) return;
    try {
        TWorksheet* templ = TemplateWorksheet("SetRangeNumberFormat");
        templ->Range(c1, c2).SetNumberFormat(mask());
        TWorksheet* out = OutputWorksheet("SetRangeNumberFormat");
        out->Range(c1, c2).SetNumberFormat(mask());
    } catch (const std::exception&) {
        // a bad address, a refused mask or a missing sheet leaves the rest unformatted, quietly
    }
}

// --- saving --------------------------------------------------------------------------------------------------

int TEXLBaseReportDM::DoSave(const std::string& AFileName) {
    std::string f = MakeValidPathFileName(AFileName);
    // a file name longer than the file system allows is cut, so that the report can be saved at all
    f = ExtractFilePath(f) + LongFitNameParts(ExtractFileName(f));
    const std::string n = ExtractFileName(f);
    // A name starting with a dot is refused as well, since ".xlsx" is an extension without a name.
    // FileName is assigned only after this check, so a refused name leaves the former one.
    if (f.empty() || n.empty() || n[0] == '.')
        throw Exception(Format("%s.Save: \"%s\" file is not define", {Name(), AFileName}));
    FileName = f;
    return SaveToFile();
}

int TEXLBaseReportDM::SaveToFile() {
    const std::string dir = ExtractFileDir(FileName);
    // The folder must exist already; it is not created. A bare file name has no folder part and is
    // refused too.
    if (dir.empty() || !LongDirectoryExists(dir)) {
        ShowMsg(Format(TranslateAplText(rstr_fmtmsg_FldrNotExsts), {dir}), 2);
        return 0;
    }
    // workbooks are written as Office Open XML, whatever the older names asked for
    const std::string ext = ExtractFileExt(FileName);
    if (SameText(ext, ".xls") || SameText(ext, ".xlsm")) FileName = ChangeExcelFileExt(FileName);
    ApplyPrintOptions();
    try {
        if (!Prepared) FillDictionaryValues();
        if (IsEmpty()) {
            ShowNoData();
            // With no data, a file already standing under this name is deleted unless NoDeleteFile
            // is set, so an earlier report is not left there as the result of this run.
            if (!NoDeleteFile) LongDeleteFile(FileName);
            SavedFileName.clear();
            return 0;
        }
        std::string savedAs, why;
        if (!SaveReportViaTempFile(EXLReport, FileName, GetRepTempFolder(), &savedAs, &why)) {
            ShowMsg(Format(TranslateAplText(rstr_fmtmsg_ReportNotSaved), {FileName}) + ": " + why, 1);
            return 0;
        }
        // another run may have taken the name meanwhile: the report has the name it was saved under
        SavedFileName = savedAs;
        return 1;
    } catch (const std::exception& e) {
        if (!IsUserBreak(e)) ShowMsg(ExceptionText(e), 1);
        // Unlike Execute, this passes every exception on, including a user break, which is only
        // kept from being shown. Callers therefore get 1 for saved, 0 for a refusal already
        // reported, or an exception.
        throw;
    }
}

// --- bands ---------------------------------------------------------------------------------------------------

TEXLReportBand* TEXLBaseReportDM::FindBand(const std::string& Name) {
    if (EXLReport == nullptr) return nullptr;
    TEXLReportBands* bands = EXLReport->Bands();
    // The name must match exactly; the first match wins and null means none. The methods that
    // change a band turn that null into a failed assertion.
    for (int i = 0; i < bands->Count(); ++i)
        if (bands->Items(i)->Name() == Name) return bands->Items(i);
    return nullptr;
}

TEXLReportBand* TEXLBaseReportDM::GetBandOfType(uint8_t BandType, uint8_t N) {
    if (EXLReport == nullptr || N < 1) return nullptr;
    TEXLReportBands* bands = EXLReport->Bands();
    int seen = 0;
    // The counter moves only on bands of the wanted type, so N = 2 gives the second such band in
    // collection order, however many others stand between. N counts from 1.
    for (int i = 0; i < bands->Count(); ++i)
        if (bands->Items(i)->BandType() == BandType && ++seen == N) return bands->Items(i);
    return nullptr;
}

void TEXLBaseReportDM::SetBandRange(const std::string& Name, const std::string& Range) {
    TEXLReportBand* band = FindBand(Name);
    Assert(band != nullptr, "TEXLBaseReportDM.SetBandRange: \"" + Name + "\" band is not found");
    band->SetRange(Range);
}

void TEXLBaseReportDM::DeleteBand(const std::string& Name) {
    TEXLReportBand* band = FindBand(Name);
    Assert(band != nullptr, "\"" + Name + "\" band is not found" + kCrLf);
    delete band;
}

void TEXLBaseReportDM::DeleteGroup(const std::string& HeaderName) {
    TEXLReportBand* band = FindBand(HeaderName);
    Assert(band != nullptr, "TEXLBaseReportDM.DeleteGroup: \"" + HeaderName + "\" is not exists");
    auto* header = dynamic_cast<TEXLReportGroupHeaderBand*>(band);
    // A band of another type is refused here, before anything has been deleted.
    if (header == nullptr) throw Exception("Invalid class typecast");
    // The footer is reached through the header, so it has to be fetched before the header is
    // deleted. A group without a footer gives null, which delete accepts.
    TEXLReportBand* footer = header->FooterBandObject();
    delete header;
    delete footer;
}

// N = 2 and M = 3 give "GroupFooter2 - GH3"; GroupFooterName uses one number for both places.
std::string TEXLBaseReportDM::GroupFooterBandName(int N, int M) { return Format("GroupFooter%d - GH%d", {N, M}); }

std::string TEXLBaseReportDM::GroupFooterName(int N) { return GroupFooterBandName(N, N); }

// --- rows, columns and cells ------------------------------------------------------------------------------------

TWorksheet* TEXLBaseReportDM::TemplateWorksheet(const char* Routine) const {
    // Routine serves only to name the calling method in the messages. Callers get a sheet that is
    // never null, so they use it without a test.
    Assert(EXLReport != nullptr, std::string("TEXLBaseReportDM.") + Routine + ": EXLReport = nil");
    TWorksheet* sheet = EXLReport->TemplateSheet();
    if (sheet == nullptr)
        throw Exception(std::string("TEXLBaseReportDM.") + Routine +
                        ": the template worksheet is there only from the start of the build on");
    return sheet;
}

TWorksheet* TEXLBaseReportDM::OutputWorksheet(const char* Routine) const {
    Assert(EXLReport != nullptr, std::string("TEXLBaseReportDM.") + Routine + ": EXLReport = nil");
    TWorksheet* sheet = EXLReport->ResultSheet();
    if (sheet == nullptr)
        throw Exception(std::string("TEXLBaseReportDM.") + Routine +
                        ": the output worksheet is there only from the start of the build on");
    return sheet;
}

void TEXLBaseReportDM::DeleteRow(int Row) {
    const std::string cell = "A" + IntToStr(Row);
    DeleteEntireRow(OutputWorksheet("DeleteRow")->Range(cell));
    // Until the build is finished the row is taken out of the template too; afterwards only the
    // output is changed. Before the build starts the first statement already throws, so neither
    // sheet is touched.
    if (!Built) DeleteEntireRow(TemplateWorksheet("DeleteRow")->Range(cell));
}

void TEXLBaseReportDM::DeleteColumn(const std::string& Col) {
    const std::string cell = Col + "1";
    DeleteEntireColumn(OutputWorksheet("DeleteColumn")->Range(cell));
    if (!Built) DeleteEntireColumn(TemplateWorksheet("DeleteColumn")->Range(cell));
}

int TEXLBaseReportDM::GetRowInReport(int TemplateRow, TEXLReportBand* Band, int /*Occurrence*/) {
    Assert(Band != nullptr, "TEXLBaseReportDM.GetRowInReport: ABand = nil");
    if (Band->BandType() != xlrbtSummary) {
        ShowMessage("TEXLBaseReportDM.GetRowInReport: Implementation while only for BandType = xlrbtSummary");
        return -1;
    }
    if (!Built) {
        ShowMessage("TEXLBaseReportDM.GetRowInReport: RowInReport definition after creation of report - OnAfterBuild");
        return -1;
    }
    // Counts back from the end of the report, where the summary band's bottom row lies. With
    // LastRow 120, a band ending at template row 15 and template row 13 asked for, the result is
    // 120 - (15 - 13) = 118.
    return LastRow - (Band->BottomRow() - TemplateRow);
}

void TEXLBaseReportDM::SetRangeValues(const std::string& Range, const Variant& Values, bool ByColumns) {
    TWorksheet* templ = TemplateWorksheet("SetRangeValues");
    TWorksheet* out = OutputWorksheet("SetRangeValues");
    const std::string first = EXLReportGetRangeFirst(Range);
    const std::string last = EXLReportGetRangeLast(Range);
    int row = EXLReportGetRangeRow(first), col = EXLReportGetRangeColumn(first);
    // The starting row and column are kept apart because row and col move with every step and must
    // return to them when a new line begins.
    const int firstRow = row, firstCol = col;
    const int lastRow = EXLReportGetRangeRow(last), lastCol = EXLReportGetRangeColumn(last);
    // A single value goes into the first cell only, even when the range is larger.
    if (!Values.IsArray()) {
        SetRangeText(templ->Range(first), Values);
        SetRangeText(out->Range(first), Values);
        return;
    }
    for (int i = Values.ArrayLowBound(); i <= Values.ArrayHighBound(); ++i) {
        const std::string cell = EXLReportGetRange(row, col);
        SetRangeText(templ->Range(cell), Values[i]);
        SetRangeText(out->Range(cell), Values[i]);
        const bool more = ByColumns ? NextCellByColumns(col, row, firstRow, lastCol, lastRow)
                                    : NextCellByRows(col, row, firstCol, lastCol, lastRow);
        // Values beyond the end of the range are dropped, while an array shorter than the range
        // leaves the remaining cells as they were.
        if (!more) break;
    }
}

int TEXLBaseReportDM::ColumnToNumber(const std::string& Col) {
    const std::string s = UpperCase(Col);
    if (s.size() == 1 && IsLetter(s[0])) return s[0] - 64;
    // "AB" gives 1 * 26 + 2 = 28 and "IV" gives 9 * 26 + 22 = 256, the cap for anything higher.
    // Characters after the second are ignored; a text such as "B7" matches neither form and gives
    // 0.
    if (s.size() >= 2 && IsLetter(s[0]) && IsLetter(s[1])) return std::min((s[0] - 64) * 26 + (s[1] - 64), 256);
    return 0;
}

std::string TEXLBaseReportDM::NumberToColumn(int Col) {
    int q = Col / 26;
    const int r = Col % 26;
    std::string last;
    // There is no zero digit in column letters, so a remainder of 0 means Z with one taken from
    // the front: 52 is 2 * 26 + 0 and becomes "AZ", 26 becomes plain "Z". Col must lie between 1
    // and 702, which is "ZZ".
    if (r == 0) {
        last = "Z";
        --q;
    } else {
        last = std::string(1, static_cast<char>('A' + r - 1));
    }
    return q >= 1 ? std::string(1, static_cast<char>(q + 64)) + last : last;
}

std::string TEXLBaseReportDM::CellName(int Row, int Col, bool AbsRow, bool AbsCol) {
    std::string s = (AbsCol ? "$" : "") + NumberToColumn(Col) + (AbsRow ? "$" : "") + IntToStr(Row);
    // Nine characters hold the longest address of a sheet with 256 columns and 65536 rows,
    // "$IV$65536". Row 5 and column 28 with only AbsRow set give "AB$5".
    return s.substr(0, 9);
}
