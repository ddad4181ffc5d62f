/*
 * Stands between the forms and two libraries. A grid, report, marking or mail call first goes
 * through CheckLibProc, which makes sure that the library is there and has the entry, and is then
 * handed to the matching tool function with its arguments adapted. The bitmap library is shared
 * through one counted handle: a static object takes the first count when the module loads and
 * gives it back at unload, when the loaded flag of the other library is dropped too. Glyphs and
 * strings are read through that handle.
 */
#include "ComUnits/uComFormLibInt.h"

#include "ComUnits/DBGridInterface.h"
#include "ComUnits/uComFunctions.h"
#include "ComUnits/uINIConfig.h"
#include "libs/DedErarUzavGrid.h"
#include "libs/MailSender.h"
#include "oracle/Ora.h"
#include "win/Program.h"

namespace {

bool gLibLoaded = false;
THandle gOrdexRes = 0;
int gOrdexResInits = 0;

// The module's own binding: the bitmap library is there from load to unload.
struct TUnitInit {
    // The handle and its counter have constant initial values, so they are set before this
    // constructor runs and are not reset after it.
    TUnitInit() { InitOrdexRes(); }
    ~TUnitInit() {
        DoneOrdexRes();
        FreeLib();
    }
} gUnitInit;

// Marks of every row go through the check-field routine, so that the server store stays in step.
TRowMarker CheckFieldMarker() {
    // The callbacks capture nothing, so the marker may be copied and used after this function has
    // returned.
    TRowMarker marker;
    marker.IsMarked = [](TField* Field) { return GetCheckFldValue(Field); };
    marker.SetMarked = [](TField* Field, bool Marked) { SetCheckFldValue(Field, Marked); };
    return marker;
}

}  // namespace

// --- DedErarUzav.dll ---

std::string DedErarUzavFileName() { return HostProgramFolder() + "/DedErarUzav.dll"; }

void LoadLib() {
    if (gLibLoaded) return;
    // When the test fails the flag stays false, so the next call looks for the library again.
    if (!DedErarUzavAvailable())
        throw Exception("uComFormLibInt.LoadLib: \"" + DedErarUzavFileName() + "\" library is not found");
    gLibLoaded = true;
}

void FreeLib() { gLibLoaded = false; }

bool IsLibLoaded() { return gLibLoaded; }

void CheckLibProc(const std::string& ProcName) {
    // Loading comes first, so a missing library is reported with its full path and not as a
    // missing entry.
    LoadLib();
    Assert(DedErarUzavHasEntry(ProcName), "uComFormLibInt: \"" + ProcName + "\" procedure not found in DedErarUzav.dll");
}

void _SortDBGridB(TDataSet* DataSet, const std::string& Hint) {
    CheckLibProc("_SortDBGridB");
    // The cast gives nullptr for a data set that is not a TCustomOraQuery, and that is what the
    // tool then receives.
    GridToolsSort(dynamic_cast<TCustomOraQuery*>(DataSet), Hint);
}

void _FindByDBGridExB(TDataSet* DataSet, const std::string& Hint, int& FieldIndex) {
    CheckLibProc("_FindByDBGridExB");
    GridToolsFind(DataSet, Hint, FieldIndex);
}

void _FilterByDBGridD(int& Mode, IDBGrid* Grid, const std::string& Hint) {
    CheckLibProc("_FilterByDBGridD");
    // A null grid is passed on as a null data set and is not dereferenced here.
    GridToolsFilter(Mode, Grid != nullptr ? Grid->GetDataSet() : nullptr, Hint);
}

void GridReport(TDataSet* Master, TDataSet* Detail, const std::string& MasterHint, const std::string& DetailHint,
                const std::string& Title) {
    CheckLibProc("GridReport");
    GridToolsReport(Master, Detail, MasterHint, DetailHint, Title, GetRepTempFolder());
}

void RunSelectGrid(IDBGrid* Grid, int Kind, const std::string& CheckFieldName, bool /*Flag*/) {
    CheckLibProc("RunSelectGrid");
    GridToolsMarkRows(Grid != nullptr ? Grid->GetDataSet() : nullptr, Kind, CheckFieldName, CheckFieldMarker());
}

void RunSelectDS(TDataSet* DataSet, int Kind, const std::string& CheckFieldName, bool /*Flag*/) {
    CheckLibProc("RunSelectDS");
    GridToolsMarkRows(DataSet, Kind, CheckFieldName, CheckFieldMarker());
}

void RunMySelect(TDataSet* DataSet, int Kind, const TDataSetNotifyEvent& CheckHandler,
                 const TDataSetNotifyEvent& PostCheckHandler, const std::string& CheckFieldName, bool /*Flag*/) {
    CheckLibProc("RunMySelect");
    // Here the caller's own handlers go along with the marker; RunSelectGrid and RunSelectDS pass
    // the marker alone.
    GridToolsMarkRows(DataSet, Kind, CheckFieldName, CheckFieldMarker(), CheckHandler, PostCheckHandler);
}

void _DlgSendingFilesByEMail_A(const std::string& Folder, bool Flag, const TSMTPConnectInfo& SMTPInfo,
                               const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo, bool ToPack,
                               bool RecyClear) {
    CheckLibProc("_DlgSendingFilesByEMail_A");
    SendFolderFilesByEMail(Folder, Flag, SMTPInfo, ComInfo, ToInfo, ToPack, RecyClear);
}

void _RunMailSenderEx(const TStringList& Jobs, const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo,
                      const TEMailMessageToInfo& ToInfo, const std::string& ParcelPath, const TStringList& Copies) {
    CheckLibProc("_RunMailSenderEx");
    // One message per key, with the copies made for it. The address comes with the job: the key is
    // only the folder name made of it.
    std::vector<TMailJob> jobs;
    for (int i = 0; i < Jobs.Count(); ++i) {
        TMailJob job;
        job.Key = Jobs[i];
        // The cast also yields null for a key without an object, so such a key falls back to the
        // common recipient in ToInfo.
        if (const auto* recipient = dynamic_cast<const IMailJobRecipient*>(Jobs.Objects(i)))
            job.Address = recipient->MailRecipient();
        else
            job.Address = ToInfo.Recipient;
        // Copies is matched by key text and not by position. A key without copies still becomes a
        // job, with an empty file list.
        int c = Copies.IndexOf(job.Key);
        if (c >= 0)
            if (const auto* files = dynamic_cast<const TStringObject*>(Copies.Objects(c))) {
                // The attached text is comma text: a.xlsx,"b c.xlsx" gives two names, the second
                // with its blank.
                TStringList names;
                names.SetCommaText(files->Str);
                job.Files = names.ToVector();
            }
        jobs.push_back(std::move(job));
    }
    // A job not sent stays with its error in the exception, so that the caller keeps it queued.
    RunMailSender(jobs, SMTPInfo, ComInfo, ToInfo, ParcelPath);
}

// --- OrdexRes.dll ---

THandle OrdexResHandle() { return gOrdexRes; }

bool IsOrdexResLoaded() { return gOrdexRes != 0; }

void InitOrdexRes() {
    // The count rises even when the load gives 0, so later initialisations do not try again until
    // the count has come back to 0.
    if (gOrdexResInits++ == 0) gOrdexRes = OrdexResLoadLibrary();
}

void DoneOrdexRes() {
    // A call at count 0 is ignored, so the count never becomes negative. After two initialisations
    // the first call goes from 2 to 1 and returns, and the second reaches 0 and frees the library.
    if (gOrdexResInits == 0 || --gOrdexResInits > 0) return;
    if (gOrdexRes != 0) OrdexResFreeLibrary(gOrdexRes);
    gOrdexRes = 0;
}

TBitmapRes LoadResBitmap(int ResId) {
    TBitmapRes res = LoadBitmapRes(gOrdexRes, ResId);
    // A form without one of its glyphs still opens.
    if (res.Empty()) DebugTrace("uComFormLibInt: bitmap " + std::to_string(ResId) + " not found");
    return res;
}

std::string LoadResString(int Ident) { return gOrdexRes != 0 ? LoadStringRes(gOrdexRes, Ident) : std::string(); }

TNavigatorGlyphs LoadSpeedButtonGlyphs() {
    TNavigatorGlyphs glyphs;
    // The numbers do not simply ascend, so the table decides: index 4 (insert) loads 106 and index
    // 5 (delete) loads 108.
    for (size_t i = 0; i < kNavigatorGlyphResIds.size(); ++i) glyphs[i] = LoadResBitmap(kNavigatorGlyphResIds[i]);
    return glyphs;
}
