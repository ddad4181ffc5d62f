#pragma once
// The module's binding to the libraries of the console's maker that its forms use: the grid,
// progress and mail library DedErarUzav.dll and the bitmap library OrdexRes.dll; and the string
// holder TStringObject.
//
// DedErarUzav.dll: the progress window (GetIProgressEx) and the file list window (ShowFileList1) are
// bound when the module loads. Every other entry is looked up when it is used: the library is loaded
// from the host program's folder on first use and stays loaded until the module goes; a library that
// is not there, or an entry it lacks, fails the call before anything is done.
//
// OrdexRes.dll: loaded when the module loads, if it is installed; its absence is silent. Glyphs then
// come from the host program's own bitmaps, and a bitmap found in neither stays an empty glyph.

#include "libs/DedErarUzav.h"
#include "libs/OrdexRes.h"
#include "rtl/Classes.h"
#include "rtl/System.h"
#include "vcl/DB.h"

#include <array>
#include <string>

class IDBGrid;

// --- DedErarUzav.dll ---
// Host folder + "/DedErarUzav.dll".
std::string DedErarUzavFileName();
// Loads the library on first use; a library that is not in the host folder raises Exception
// "uComFormLibInt.LoadLib: "<full path>" library is not found".
void LoadLib();
// Releases the library when it was loaded (at unload of the module).
void FreeLib();
bool IsLibLoaded();
// LoadLib, then the entry: one the library lacks fails the assertion
// "uComFormLibInt: "<entry>" procedure not found in DedErarUzav.dll".
void CheckLibProc(const std::string& ProcName);

// The entries looked up at the time of use. Each checks the library and its entry first; the grid
// tools and the mail sender themselves are not available yet and raise EInvalidOperation.
void _SortDBGridB(TDataSet* DataSet, const std::string& Hint);
void _FindByDBGridExB(TDataSet* DataSet, const std::string& Hint, int& FieldIndex);
void _FilterByDBGridD(int& Mode, IDBGrid* Grid, const std::string& Hint);
void GridReport(TDataSet* Master, TDataSet* Detail, const std::string& MasterHint, const std::string& DetailHint,
                const std::string& Title);
void RunSelectGrid(IDBGrid* Grid, int Kind, const std::string& CheckFieldName, bool Flag);
void RunSelectDS(TDataSet* DataSet, int Kind, const std::string& CheckFieldName, bool Flag);
void RunMySelect(TDataSet* DataSet, int Kind, const TDataSetNotifyEvent& CheckHandler,
                 const TDataSetNotifyEvent& PostCheckHandler, const std::string& CheckFieldName, bool Flag);
void _DlgSendingFilesByEMail_A(const std::string& Folder, bool Flag, const TSMTPConnectInfo& SMTPInfo,
                               const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo, bool ToPack,
                               bool RecyClear);
void _RunMailSenderEx(const TStringList& Jobs, const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo,
                      const TEMailMessageToInfo& ToInfo, const std::string& ParcelPath, const TStringList& Copies);

// --- OrdexRes.dll ---
// The shared handle of the bitmap library; 0 while it is not loaded.
THandle OrdexResHandle();
bool IsOrdexResLoaded();
// Initialisation and finalisation of a binding: the first initialisation loads the library, the
// last finalisation releases it (the module's own binding does both at load and unload).
void InitOrdexRes();
void DoneOrdexRes();
// The bitmap of that number: from the library while it is loaded, else from the host program; an
// empty bitmap (traced) when neither has it.
TBitmapRes LoadResBitmap(int ResId);
// The string of that number from the library; "" while it is not loaded.
std::string LoadResString(int Ident);

// The navigator's buttons in their order: first, prior, next, last, insert, delete, edit, post,
// cancel, refresh.
inline constexpr std::array<int, 10> kNavigatorGlyphResIds = {101, 102, 103, 104, 106, 108, 107, 109, 110, 105};
using TNavigatorGlyphs = std::array<TBitmapRes, 10>;
// The two-image glyphs of the ten navigator buttons, in the order above; they replace the buttons'
// images.
TNavigatorGlyphs LoadSpeedButtonGlyphs();

// --- TStringObject ---
// A text attached to an item of a string list.
class TStringObject : public TObject {
public:
    explicit TStringObject(std::string AStr) : Str(std::move(AStr)) {}
    std::string Str;
};
