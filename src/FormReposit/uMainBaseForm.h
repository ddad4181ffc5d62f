#pragma once
// The base of a service's main form: the form the host asks for and shows inside its own process.
// It takes the host's session and schema from the console link, checks the console's version,
// offers the host IServiceForm and tells the host's callback object when it goes.

#include "FormReposit/uBaseForm.h"
#include "vcl/Buttons.h"
#include "vcl/HostLink.h"

#include <string>

class TMainBaseForm : public TBaseForm, public IServiceForm {
    VCL_CLASS(TMainBaseForm)
    // The construction fails (no form remains, the host is not called back) when the console check
    // fails.
    TMainBaseForm(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid, const char* AIconName);
    // Tells the host's callback object (0, the service identifier, 1) and shows its answer.
    ~TMainBaseForm() override;

    void Construct() override;

    // The console is a standard one of a sufficient version; raises otherwise.
    static bool CheckConsole();
    TOraSession* GetConsoleSessionObj() const;
    std::string GetConsoleSchema() const;
    // Host folder + "/Trace/trace_reports_" + the date "yyyy_mm_dd" + ".log".
    virtual std::string GetTraceFileName() const;

    const std::string& ServiceGuid() const { return FServiceGuid; }
    IHostCallback* Host() const { return FHost; }
    bool FreeOnClose() const { return FFreeOnClose; }

    // --- IServiceForm: the form's own operations ---
    void SetSession(TOraSession* ASession) override { TBaseForm::SetSession(ASession); }
    void Find() override { TBaseForm::Find(); }
    void Sort() override { TBaseForm::Sort(); }
    void Report() override { TBaseForm::Report(); }
    void Filter() override { TBaseForm::Filter(); }
    // A placeholder: only the message "TMainBaseForm.RefreshData!".
    void RefreshData() override;
    void SetShema(const std::string& AShema) override { TBaseForm::SetShema(AShema); }

    void LoadGlyphs() override;
    void SetCaptions() override;

    TPanel* Panel1() const;
    TBitBtn* OkBtn() const;

    // Published handlers.
    virtual void OkBtnClick(TObject* Sender);
    // Saves once; the form frees itself after closing; what the module's own work left open on the
    // host's session is committed.
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    std::string FArgServiceGuid;
    IHostCallback* FArgHost = nullptr;
    std::string FArgIconName;
    std::string FServiceGuid;
    IHostCallback* FHost = nullptr;
    bool FFreeOnClose = false;
    // The host's session had a transaction open when the form was made: that one is the host's.
    bool FHostTransaction = false;
};
