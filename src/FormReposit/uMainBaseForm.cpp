/*
 * Ties a service's main form to the host process it runs in. The constructor only keeps its
 * arguments; Construct does the real work, first checking the console, then taking its session and
 * schema, and recording the host callback last. The destructor reports to that callback, and
 * FormClose decides whether work on the shared session is committed, using a flag taken during
 * construction.
 */
#include "FormReposit/uMainBaseForm.h"

#include "ComUnits/uApplicationMessaging.h"
#include "ComUnits/uComFormLibInt.h"
#include "ComUnits/uComFunctions.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "win/Program.h"

VCL_IMPLEMENT_CLASS(TMainBaseForm, TBaseForm, TClassBuilder<TMainBaseForm>(m).Method("OkBtnClick", &TMainBaseForm::OkBtnClick);)

namespace {

// The group icons of the module's own resources.
bool ModuleHasIconGroup(const std::string& Name) { return SameText(Name, "ICON1") || SameText(Name, "MAINICON"); }

}  // namespace

TMainBaseForm::TMainBaseForm(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid,
                             const char* AIconName)
    : TBaseForm(nullptr, AMode, nullptr, ""),
      FArgServiceGuid(AServiceGuid != nullptr ? AServiceGuid : ""),
      FArgHost(AHost),
      FArgIconName(AIconName != nullptr ? AIconName : "") {}

TMainBaseForm::~TMainBaseForm() {
    // FHost is assigned near the end of Construct, so a form whose console check raised is
    // destroyed without a call or a message.
    if (FHost == nullptr) return;
    int32_t result;
    // An exception must not leave a destructor, as that would end the process. It becomes -1 here,
    // which is shown below as the unknown error.
    try {
        result = FHost->Notify(0, FServiceGuid.c_str(), 1);
    } catch (...) {
        result = -1;
    }
    std::string text;
    // 0 means success and shows nothing; 1 and 3 have texts of their own, and other answers share
    // the unknown error.
    if (result == 0) return;
    if (result == 1) text = ::TranslateAplText(rstrErrorOfLoading);
    else if (result == 3) text = rstr_stt_NotFound.Text;
    else text = ::TranslateAplText(rstrUnknownError);
    ShowMessageBox(Handle(), Format(::TranslateAplText(rstr_fmt_AplService), {Caption()}) + "\r\n" + text,
                   "TMainBaseForm.Destroy", 1);
}

void TMainBaseForm::Construct() {
    // This comes before the session is touched, so an unsuitable console stops the construction
    // with nothing taken from it.
    CheckConsole();
    std::string schema;
    TOraSession* session = nullptr;
    GetConsoleSession(schema, session);
    SetConstructionSession(session, schema);
    // Read before the base constructs, so that a transaction begun during the base's construction
    // counts as the module's own and not the host's.
    FHostTransaction = session != nullptr && session->InTransaction();
    TBaseForm::Construct();
    FServiceGuid = FArgServiceGuid;
    FHost = FArgHost;
    FFreeOnClose = true;
    // A name other than the two known ones, or an empty one, leaves the icon as the base set it.
    if (ModuleHasIconGroup(FArgIconName)) SetIcon(FArgIconName);
}

bool TMainBaseForm::CheckConsole() {
    TConsoleInfo info;
    GetConsoleInfo(info);
    if (!info.Active)
        throw Exception("TMainBaseForm.CheckConsole: " + CaseMessageTxt("Проверка версии консоли", "Check console version") +
                        "\r\n" +
                        CaseMessageTxt("\"TMainBaseForm\" - запускается только из стандартной консоли с версией файла не менее 4.0.1.0 !",
                                       "\"TMainBaseForm\" - is started only from a standard console with the file version of not less than 4.0.1.0!"));
    if (!info.VersionOK)
        throw Exception("TMainBaseForm.CheckConsole: " + ::TranslateAplText(rstrConsole) + ": " +
                        ::TranslateAplText(rstrCheckVer) + "\r\n" +
                        Format(::TranslateAplText(rstr_fmt_FileVer), {info.FileVerInfo.FileVersion}) + ";" +
                        Format(::TranslateAplText(rstr_fmt_ProductVer), {info.FileVerInfo.ProductVersion}) + ";" + "\r\n" +
                        Format(rstr_fmtmsg_IsNecessaryConsoleFileVer.Text, {info.RequiredVersion}) + "\r\n");
    return true;
}

TOraSession* TMainBaseForm::GetConsoleSessionObj() const { return CachedConsoleSession(); }

std::string TMainBaseForm::GetConsoleSchema() const { return CachedConsoleSchema(); }

std::string TMainBaseForm::GetTraceFileName() const {
    // The date is read at each call, so a form left open past midnight gets the next day's file
    // name.
    return HostProgramFolder() + "/Trace/trace_reports_" + FormatDateTime("yyyy_mm_dd", Date()) + ".log";
}

void TMainBaseForm::RefreshData() { ShowMessage("TMainBaseForm.RefreshData!"); }

TPanel* TMainBaseForm::Panel1() const { return dynamic_cast<TPanel*>(FindComponent("Panel1")); }

TBitBtn* TMainBaseForm::OkBtn() const { return dynamic_cast<TBitBtn*>(FindComponent("OkBtn")); }

void TMainBaseForm::LoadGlyphs() {
    TBaseForm::LoadGlyphs();
    if (TBitBtn* ok = OkBtn()) {
        TBitmapRes res = LoadResBitmap(53);
        ok->Glyph()->LoadFromResource(res.Library, res.ResId, res.NumGlyphs);
        ok->SetNumGlyphs(2);
    }
}

void TMainBaseForm::SetCaptions() {
    TBaseForm::SetCaptions();
    if (TBitBtn* ok = OkBtn()) ok->SetCaption(::TranslateAplText(rstrExit));
    // The service sets the form's caption from its service table.
    DontTranslateSelf();
    ExcludeFromTranslation(Panel1());
    // The caption was set already translated above, so the general translation pass must leave it
    // alone.
    ExcludeFromTranslation(OkBtn());
}

void TMainBaseForm::OkBtnClick(TObject*) { Close(); }

void TMainBaseForm::FormClose(TObject* Sender, TCloseAction& Action) {
    TBaseForm::FormClose(Sender, Action);
    // Set after the base handler, so that the base's choice of action cannot replace it.
    if (FFreeOnClose) Action = caFree;
    // Only what the module began is committed; a transaction the host had open stays the host's.
    TOraSession* session = GetSession();
    // If the host had a transaction open at construction, nothing is committed here, and the
    // module's changes wait in it for the host to end it. A missing or disconnected session is
    // passed over.
    if (session != nullptr && session->Connected() && session->InTransaction() && !FHostTransaction) session->Commit();
}
