#include "ComUnits/uComFormLibInt.h"

#include "ComUnits/uComFunctions.h"
#include "libs/MailSender.h"
#include "win/Program.h"

namespace {

bool gLibLoaded = false;
THandle gOrdexRes = 0;
int gOrdexResInits = 0;

// The module's own binding: the bitmap library is there from load to unload.
struct TUnitInit {
    TUnitInit() { InitOrdexRes(); }
    ~TUnitInit() {
        DoneOrdexRes();
        FreeLib();
    }
} gUnitInit;

void LateEntry(const char* ProcName) {
    CheckLibProc(ProcName);
    DedErarUzavNotAvailableYet(ProcName);
}

}  // namespace

// --- DedErarUzav.dll ---

std::string DedErarUzavFileName() { return HostProgramFolder() + "/DedErarUzav.dll"; }

void LoadLib() {
    if (gLibLoaded) return;
    if (!DedErarUzavAvailable())
        throw Exception("uComFormLibInt.LoadLib: \"" + DedErarUzavFileName() + "\" library is not found");
    gLibLoaded = true;
}

void FreeLib() { gLibLoaded = false; }

bool IsLibLoaded() { return gLibLoaded; }

void CheckLibProc(const std::string& ProcName) {
    LoadLib();
    Assert(DedErarUzavHasEntry(ProcName), "uComFormLibInt: \"" + ProcName + "\" procedure not found in DedErarUzav.dll");
}

void _SortDBGridB(TDataSet*, const std::string&) { LateEntry("_SortDBGridB"); }

void _FindByDBGridExB(TDataSet*, const std::string&, int&) { LateEntry("_FindByDBGridExB"); }

void _FilterByDBGridD(int&, IDBGrid*, const std::string&) { LateEntry("_FilterByDBGridD"); }

void GridReport(TDataSet*, TDataSet*, const std::string&, const std::string&, const std::string&) {
    LateEntry("GridReport");
}

void RunSelectGrid(IDBGrid*, int, const std::string&, bool) { LateEntry("RunSelectGrid"); }

void RunSelectDS(TDataSet*, int, const std::string&, bool) { LateEntry("RunSelectDS"); }

void RunMySelect(TDataSet*, int, const TDataSetNotifyEvent&, const TDataSetNotifyEvent&, const std::string&, bool) {
    LateEntry("RunMySelect");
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
        if (const auto* recipient = dynamic_cast<const IMailJobRecipient*>(Jobs.Objects(i)))
            job.Address = recipient->MailRecipient();
        else
            job.Address = ToInfo.Recipient;
        int c = Copies.IndexOf(job.Key);
        if (c >= 0)
            if (const auto* files = dynamic_cast<const TStringObject*>(Copies.Objects(c))) {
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
    if (gOrdexResInits++ == 0) gOrdexRes = OrdexResLoadLibrary();
}

void DoneOrdexRes() {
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
    for (size_t i = 0; i < kNavigatorGlyphResIds.size(); ++i) glyphs[i] = LoadResBitmap(kNavigatorGlyphResIds[i]);
    return glyphs;
}
