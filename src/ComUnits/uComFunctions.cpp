/*
 * Holds the helpers the forms share: message boxes, file names, rounding, row marks, temporary
 * filters and the default Oracle session. A mark set through SetCheckFldValue is written to the
 * row and then, if the setting allows it and the query qualifies, repeated on the server by
 * Set_ORDER_LINES_REPORT. The filter classes remember a data set's filter when they are created,
 * narrow it in Apply and put it back in Restore. One watcher object holds the default session and
 * forgets it when it is freed; GetSysDate needs that session to be set.
 */
#include "ComUnits/uComFunctions.h"

#include "ComUnits/uINIConfig.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/Format.h"
#include "vcl/DB.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned kWarningFlags = MB_ICONWARNING | MB_TASKMODAL;              // 0x2030
constexpr unsigned kErrorFlags = MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST;      // 0x42010
constexpr unsigned kInformationFlags = MB_ICONINFORMATION;                       // 0x40
constexpr unsigned kTopInformationFlags = MB_ICONINFORMATION | MB_TASKMODAL | MB_TOPMOST;  // 0x42040
constexpr unsigned kOtherFlags = MB_ICONERROR;                                   // 0x10

// A hidden or invalid owner is replaced by the active window, so the box does not hang on a window
// the user cannot see.
HWND BoxOwner(HWND Owner) { return IsWindowVisible(Owner) ? Owner : GetActiveWindow(); }

bool IsFileNameChar(unsigned char c) {
    switch (c) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '[': case '\\': case ']': case '|':
        return false;
    default:
        return c >= 0x20 && c != 0x7F;
    }
}

// Replaces the characters a file name cannot hold, from code point `from` on; "." and ".." and the
// like become underscores.
std::string CleanName(std::string_view name, size_t from, bool blank) {
    std::string out;
    out.reserve(name.size());
    size_t codePoint = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Continuation bytes of UTF-8 have the form 10xxxxxx and do not advance the count, so
        // `from` is measured in characters and cannot split one.
        bool lead = (c & 0xC0) != 0x80;
        if (lead && i > 0) ++codePoint;
        // Bytes from 0x80 up are copied as they are, which keeps multi-byte characters whole. With
        // from = 3, "C:\a:b" becomes "C:\a_b": the drive part is kept and the later colon
        // replaced.
        if (codePoint < from || c >= 0x80)
            out += static_cast<char>(c);
        else
            out += (IsFileNameChar(c) && !(blank && c == ' ')) ? static_cast<char>(c) : '_';
    }
    // Applies only when the whole name was cleaned and consists of nothing but dots: ".." becomes
    // "__", while "..a" is left alone.
    if (from == 0 && !out.empty() && out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
    return out;
}

}  // namespace

// --- messages ---

void ShowMessageBox(HWND Owner, std::string_view Text, std::string_view Caption, int Kind) {
    unsigned flags;
    switch (Kind) {
    case 0: flags = kWarningFlags; break;
    case 1: flags = kErrorFlags; break;
    case 2: flags = kInformationFlags; break;
    default: flags = kOtherFlags; break;
    }
    MessageBox(BoxOwner(Owner), Text, Caption, flags);
}

void ShowMessageBoxDef(HWND Owner, std::string_view Text, int Kind) {
    unsigned flags;
    std::string caption;
    switch (Kind) {
    case 0: flags = kWarningFlags; caption = TranslateAplText(rstrConfirmation); break;
    case 1: flags = kErrorFlags; caption = TranslateAplText(rstrError); break;
    case 2: flags = kInformationFlags; caption = TranslateAplText(rstrNotification); break;
    // Kind 3 has its own case only here; in ShowMessageBox it falls to the default flags.
    case 3: flags = kTopInformationFlags; caption = TranslateAplText(rstrConfirmation); break;
    // An unknown kind leaves the caption empty.
    default: flags = kOtherFlags; break;
    }
    MessageBox(BoxOwner(Owner), Text, caption, flags);
}

void MsgBox(std::string_view Text, std::string_view Caption, int Kind) {
    ShowMessageBox(GetActiveWindow(), Text, Caption, Kind);
}

void MsgBoxDef(std::string_view Text, int Kind) { ShowMessageBoxDef(GetActiveWindow(), Text, Kind); }

// The text is dropped, so a caller must not count on a trace to tell anyone of a failure.
void DebugTrace(std::string_view) {}

// --- errors and the user break ---

void Check(bool Condition, const std::string& Msg) {
    if (!Condition) throw Exception(Msg);
}

void RaiseUserBreak() { throw Exception(std::string(kUserBreakText)); }

bool IsUserBreak(const std::exception& E) {
    // RaiseUserBreak throws a plain Exception, so its message text is the only thing that marks it
    // as a break. Wrapping it in another text would make it count as an ordinary error.
    if (const auto* e = dynamic_cast<const Exception*>(&E))
        return SameText(e->Message(), kUserBreakText) || SameText(e->ClassName(), "ETerminated");
    return SameText(E.what(), kUserBreakText);
}

// --- text tests ---

bool IsNonAsciiChar(char32_t C) { return C > 127; }

bool HasNonAsciiChars(std::string_view Text) {
    for (char c : Text)
        if (static_cast<unsigned char>(c) > 127) return true;
    return false;
}

// --- file names ---

std::string MakeValidFileName(std::string_view Name, bool KeepDrive) { return CleanName(Name, KeepDrive ? 3 : 0, false); }

std::string MakeValidPathFileName(std::string_view FullName) {
    // The folder is kept unchanged and only the rest is cleaned, here with blanks replaced as
    // well: "/tmp/a b?.txt" becomes "/tmp/a_b_.txt".
    std::string folder = ExtractFilePath(FullName);
    return folder + CleanName(FullName.substr(folder.size()), 0, true);
}

void ShortenLongFileName(std::string& FileName) {
    // The first two limits count characters and the third counts bytes, because a name of
    // multi-byte characters can be short enough by the one measure and too long by the other.
    constexpr size_t kMaxPath = 218, kMaxName = 215, kMaxNameBytes = 255;
    std::string folder = ExtractFilePath(FileName);
    std::string name = ExtractFileName(FileName);
    std::string ext = ExtractFileExt(name);
    std::string base = name.substr(0, name.size() - ext.size());
    size_t lf = Utf8Length(folder), le = Utf8Length(ext);
    size_t keep;
    // A folder of 20 characters and an extension of 5 leave 218 - 20 - 5 = 193 for the base name.
    // Once folder and extension reach 217 together, the folder is left out of the sum and the name
    // with its extension is held to 215.
    if (lf + le < kMaxPath - 1)
        keep = kMaxPath - lf - le;
    else
        keep = le < kMaxName ? kMaxName - le : 0;  // the folder stays where it is
    // The cut falls between characters, and the loop then drops one at a time until the bytes fit.
    // A base of 100 three-byte characters with a 5-byte extension takes 305 bytes and shrinks to
    // 83 characters, 254 bytes.
    std::string cut = Utf8Left(base, keep);
    while (!cut.empty() && cut.size() + ext.size() > kMaxNameBytes) cut = Utf8Left(cut, Utf8Length(cut) - 1);
    // The cut text is a prefix of the base, so equal sizes mean equal texts, and a name that fits
    // is not touched.
    if (cut.size() != base.size()) FileName = folder + cut + ext;
}

std::string ChangeExcelFileExt(std::string_view FileName) { return ChangeFileExt(FileName, ".xlsx"); }

// --- lists and files ---

std::unique_ptr<TStringList> StrToStringList(std::string_view CommaText) {
    auto list = std::make_unique<TStringList>();
    list->SetCommaText(CommaText);
    return list;
}

void DeleteFileList(const TStringList* pFiles) {
    Assert(pFiles != nullptr, "pFiles=nil");
    for (int i = 0; i < pFiles->Count(); ++i) DeleteFile((*pFiles)[i]);
}

void DeleteFilesOfCommaText(std::string_view CommaText) {
    std::unique_ptr<TStringList> files = StrToStringList(CommaText);
    DeleteFileList(files.get());
}

// --- numbers ---

double RoundAwayFromZero(double Value) {
    // Outside the 64-bit range every double is whole already.
    if (!std::isfinite(Value) || std::fabs(Value) >= 9.2e18) return Value;
    // The cast drops the fraction towards zero, and the step of one then goes away from it: 2.1
    // gives 3, -2.1 gives -3, and 2.0 is returned as it is. The range test above must come first,
    // since casting a value outside 64 bits is undefined.
    int64_t t = static_cast<int64_t>(Value);
    if (static_cast<double>(t) == Value) return Value;
    return static_cast<double>(t) + (Value > 0 ? 1.0 : -1.0);
}

// --- settings ---

bool GetStoreSelect() { return GetIniSettings().ReadBool("COM_SETTINGS", "StoreSelect", true); }

// ---------------------------------------------------------------- check fields and filters

namespace {

enum class TCheckKind { Text, Integer, Float, Boolean, Other };

// Sorts field types by the way a mark is stored in them. Reading, writing and filtering all switch
// on this result, so a type moved to another group changes all three together.
TCheckKind CheckKind(const TField* f) {
    switch (f->DataType()) {
    case ftString: case ftFixedChar: case ftWideString:
        return TCheckKind::Text;
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc:
        return TCheckKind::Integer;
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return TCheckKind::Float;
    case ftBoolean:
        return TCheckKind::Boolean;
    default:
        return TCheckKind::Other;
    }
}

}  // namespace

bool GetCheckFldValue(TField* pFld) {
    Assert(pFld != nullptr, "TBaseForm.GetCheckFldValue: pFld=nil");
    // Null counts as not marked.
    if (pFld->IsNull()) return false;
    switch (CheckKind(pFld)) {
    case TCheckKind::Text: return pFld->AsString() == "+";
    case TCheckKind::Integer: return pFld->AsLargeInt() == 1;
    case TCheckKind::Float: return pFld->AsFloat() == 1.0;
    case TCheckKind::Boolean: return pFld->AsBoolean();
    default: return false;
    }
}

void SetCheckFldValue(TField* pFld, bool Value) {
    Assert(pFld != nullptr, "TBaseForm.SetCheckFldValue: pFld=nil");
    // An unchanged mark causes no edit, no post and no server call. Clearing the mark of a null
    // field therefore leaves it null and does not write "-" or 0.
    if (GetCheckFldValue(pFld) == Value) return;
    TDataSet* ds = pFld->DataSet();
    // An edit the caller has already begun stays open for the caller to post; only an edit started
    // here is posted here.
    bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    if (!editing) ds->Edit();
    switch (CheckKind(pFld)) {
    case TCheckKind::Text: pFld->SetAsString(Value ? "+" : "-"); break;
    case TCheckKind::Integer: pFld->SetAsInteger(Value ? 1 : 0); break;
    case TCheckKind::Float: pFld->SetAsFloat(Value ? 1.0 : 0.0); break;
    case TCheckKind::Boolean: pFld->SetAsBoolean(Value); break;
    default: pFld->Clear(); break;
    }
    if (!editing) ds->Post();
    // Comes after the post, so a post that throws leaves the server store as it was.
    if (GetStoreSelect()) Set_ORDER_LINES_REPORT(ds, Value);
}

std::string GetCheckedFilter(TField* pFld) {
    Assert(pFld != nullptr, "TBaseForm.GetCheckFldValue: pFld=nil");
    // The conditions mirror the values SetCheckFldValue writes: a text field FLAG gives FLAG='+',
    // a numeric or Boolean one FLAG=1. Other types give an empty condition.
    switch (CheckKind(pFld)) {
    case TCheckKind::Text: return AnsiUpperCase(pFld->FieldName()) + "='+'";
    case TCheckKind::Integer:
    case TCheckKind::Float:
    case TCheckKind::Boolean: return AnsiUpperCase(pFld->FieldName()) + "=1";
    default: return {};
    }
}

std::string AndFilter(const std::string& Filter, const std::string& Condition) {
    // The brackets keep an OR inside either part from changing the meaning: "A=1 OR B=2" with
    // "C=3" gives "(A=1 OR B=2) AND (C=3)". A blank filter is skipped, since empty brackets would
    // be no valid condition.
    if (Trim(Filter).empty()) return Condition;
    return Format("(%s) AND (%s)", {Filter, Condition});
}

bool IsMarkStoreQuery(TDataSet* DataSet) {
    auto* q = dynamic_cast<TOraQuery*>(DataSet);
    // Both are needed for the server call: the field tells which row is meant and the macro
    // supplies the service's identifier.
    return q != nullptr && q->FindField("ROWID_QUERY") != nullptr && q->FindMacro("GUID_SERVICE") != nullptr;
}

void Set_ORDER_LINES_REPORT(TDataSet* DataSet, bool Marked) {
    if (!IsMarkStoreQuery(DataSet)) return;
    // The unchecked cast relies on IsMarkStoreQuery having tested the type just before.
    auto* q = static_cast<TOraQuery*>(DataSet);
    const char* proc = Marked ? "INS_ORDER_LINES_REPORT" : "DEL_ORDER_LINES_REPORT";
    // An error is shown in a box and goes no further, so the mark already set on the row stays
    // even when the server store was not changed.
    try {
        TMacro* shema = q->FindMacro("Shema");
        std::string owner = shema != nullptr ? shema->Value() : std::string();
        TOwned<TOraPackage> pkg(New<TOraPackage>(nullptr));
        pkg->SetSession(q->Session());
        // With the macro Shema set to "ABC" the package is "ABC.TEMP_SELECT_PACK"; with the macro
        // absent or empty the name goes unqualified.
        pkg->SetPackageName(owner.empty() ? "TEMP_SELECT_PACK" : owner + ".TEMP_SELECT_PACK");
        pkg->ExecProc(proc, {Variant(q->MacroByName("GUID_SERVICE")->Value()), Variant(q->Name()),
                             Variant(q->FieldByName("ROWID_QUERY")->AsString())});
    } catch (const std::exception& E) {
        MsgBox(std::string("uComFunctions.Set_ORDER_LINES_REPORT: Error execution TEMP_SELECT_PACK.") + proc +
                   ":\r\n" + Trim(E.what()) + "\r\n\"Settings.ini\": [COM_SETTINGS] StoreSelect=1",
               "Error", 2);
    }
}

TDSFiltrate::TDSFiltrate(TDataSet* ADataset) : FDataSet(ADataset) {
    Assert(ADataset != nullptr, "uComFunctions.TDSFiltrate.Create: ADataset = nil");
    FSavedFilter = ADataset->Filter();
    FSavedFilterUp = AnsiUpperCase(Trim(FSavedFilter));
    FWasFiltered = ADataset->Filtered();
}

void TDSFiltrate::Apply() {
    // A filter text that is switched off is not in force, so it is replaced and not combined;
    // Restore brings it back from the saved copy.
    if (FDataSet->Filtered()) {
        FDataSet->SetFilter(AndFilter(FDataSet->Filter(), FCondition));
    } else {
        FDataSet->SetFilter(FCondition);
        FDataSet->SetFiltered(true);
    }
}

void TDSFiltrate::Restore() {
    // Changing text and switch takes two steps, and bound controls should not follow each one.
    // DisableControls is counted, so both the normal and the failing path must enable them again.
    FDataSet->DisableControls();
    try {
        // The text is put back as it was found: upper-casing it would change quoted literals.
        if (FWasFiltered) {
            FDataSet->SetFilter(FSavedFilter);
            if (!FDataSet->Filtered()) FDataSet->SetFiltered(true);
        } else {
            // The filter is switched off before the saved text returns, so that text does not come
            // into force on the way.
            FDataSet->SetFiltered(false);
            FDataSet->SetFilter(FSavedFilter);
        }
    } catch (...) {
        FDataSet->EnableControls();
        throw;
    }
    FDataSet->EnableControls();
}

TRcheckFiltrate::TRcheckFiltrate(TDataSet* ADataset, TField* ARcheckField) : TDSFiltrate(ADataset) {
    Assert(ARcheckField != nullptr, "uComFunctions.TRcheckFilter.Create: ARcheckField = nil");
    // The condition refers to the field by name, so it makes sense only for the data set the field
    // belongs to.
    Assert(ARcheckField->DataSet() == ADataset, "uComFunctions.TRcheckFilter.Create: ARcheckField.DataSet <> ADataset");
    FRcheckField = ARcheckField;
    FCondition = GetCheckedFilter(ARcheckField);
}

void TRcheckFiltrate::Apply() {
    // The condition is always added: a name test on the filter text cannot tell RCHECK from
    // RCHECK_1, and a repeated condition changes nothing.
    TDSFiltrate::Apply();
}

void TAccessList::Add(TAccessFunc Func) {
    // The size of FItems is the room available and FCount the number in use, so slots from FCount
    // on are empty. That is why GetItems tests its index against FCount.
    if (FCount == static_cast<int>(FItems.size())) FItems.resize(FItems.size() + 10);
    FItems[static_cast<size_t>(FCount++)] = std::move(Func);
}

const TAccessFunc& TAccessList::GetItems(int i) const {
    Assert(i >= 0 && i < FCount, "uComFunctions;TAccessList.GetItems: Incorrect index: i = " + std::to_string(i));
    return FItems[static_cast<size_t>(i)];
}

TSDF::TSDF(const std::string& First) {
    // A string list heeds its duplicates setting only while it is sorted, so both settings must be
    // in place before the first Add.
    FList.SetSorted(true);
    FList.SetDuplicates(TDuplicates::dupIgnore);
    Add(First);
}

void TSDF::Add(const std::string& S) {
    if (!S.empty()) FList.Add(S);
}

void GotoBookmarkEx(TDataSet* DataSet, const TBookmark& Bookmark) {
    if (DataSet == nullptr || !Bookmark || !DataSet->BookmarkValid(Bookmark)) return;
    DataSet->GotoBookmark(Bookmark);
    // If the jump lands on another row number than the remembered one, the remembered number wins,
    // provided it is below the present record count.
    if (Bookmark.RecNo != DataSet->RecNo() && Bookmark.RecNo < DataSet->RecordCount()) DataSet->SetRecNo(Bookmark.RecNo);
}

// ---------------------------------------------------------------- the default session

namespace {

// Clears the module's default-session reference when the session is freed.
class TDefaultSessionWatch : public TComponent {
public:
    TDefaultSessionWatch() : TComponent(nullptr) {}
    TOraSession* Session = nullptr;
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Session) Session = nullptr;
    }
};

TDefaultSessionWatch& SessionWatch() {
    // A plain static object would be destroyed at exit; this one is not, so a session freed late
    // can still notify it.
    static TDefaultSessionWatch* watch = new TDefaultSessionWatch();  // lives as long as the module
    return *watch;
}

}  // namespace

void SetDefaultSession(TOraSession* Session) {
    TDefaultSessionWatch& w = SessionWatch();
    // Setting the same session again must not register the watcher a second time.
    if (w.Session == Session) return;
    // The old session is released before the reference changes, so that only the current one keeps
    // the watcher registered.
    if (w.Session != nullptr) w.RemoveFreeNotification(w.Session);
    w.Session = Session;
    if (Session != nullptr) w.FreeNotification(Session);
}

TOraSession* DefaultSession() { return SessionWatch().Session; }

TDateTime GetSysDate() {
    TOraSession* session = DefaultSession();
    if (session == nullptr) throw EDatabaseError("uComFunctions.GetSysDate: Session is not defined!");
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(session);
    q->SQL()->SetText("SELECT sysdate as currdate  FROM dual");
    q->Open();
    // Selecting from dual gives exactly one row, so no test for an empty result is needed. The
    // value is read before the owned query is freed on return.
    return q->FieldByName("currdate")->AsDateTime();
}
