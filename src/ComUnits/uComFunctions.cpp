#include "ComUnits/uComFunctions.h"

#include "ComUnits/uINIConfig.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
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
        bool lead = (c & 0xC0) != 0x80;
        if (lead && i > 0) ++codePoint;
        if (codePoint < from || c >= 0x80)
            out += static_cast<char>(c);
        else
            out += (IsFileNameChar(c) && !(blank && c == ' ')) ? static_cast<char>(c) : '_';
    }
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
    case 3: flags = kTopInformationFlags; caption = TranslateAplText(rstrConfirmation); break;
    default: flags = kOtherFlags; break;
    }
    MessageBox(BoxOwner(Owner), Text, caption, flags);
}

void MsgBox(std::string_view Text, std::string_view Caption, int Kind) {
    ShowMessageBox(GetActiveWindow(), Text, Caption, Kind);
}

void MsgBoxDef(std::string_view Text, int Kind) { ShowMessageBoxDef(GetActiveWindow(), Text, Kind); }

void DebugTrace(std::string_view) {}

// --- errors and the user break ---

void Check(bool Condition, const std::string& Msg) {
    if (!Condition) throw Exception(Msg);
}

void RaiseUserBreak() { throw Exception(std::string(kUserBreakText)); }

bool IsUserBreak(const std::exception& E) {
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
    std::string folder = ExtractFilePath(FullName);
    return folder + CleanName(FullName.substr(folder.size()), 0, true);
}

void ShortenLongFileName(std::string& FileName) {
    constexpr size_t kMaxPath = 218, kMaxName = 215, kMaxNameBytes = 255;
    std::string folder = ExtractFilePath(FileName);
    std::string name = ExtractFileName(FileName);
    std::string ext = ExtractFileExt(name);
    std::string base = name.substr(0, name.size() - ext.size());
    size_t lf = Utf8Length(folder), le = Utf8Length(ext);
    size_t keep;
    if (lf + le < kMaxPath - 1)
        keep = kMaxPath - lf - le;
    else
        keep = le < kMaxName ? kMaxName - le : 0;  // the folder stays where it is
    std::string cut = Utf8Left(base, keep);
    while (!cut.empty() && cut.size() + ext.size() > kMaxNameBytes) cut = Utf8Left(cut, Utf8Length(cut) - 1);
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
    int64_t t = static_cast<int64_t>(Value);
    if (static_cast<double>(t) == Value) return Value;
    return static_cast<double>(t) + (Value > 0 ? 1.0 : -1.0);
}

// --- settings ---

bool GetStoreSelect() { return GetIniSettings().ReadBool("COM_SETTINGS", "StoreSelect", true); }
