#pragma once
// The console's end of the link for tests of the service form: hands over the session and schema
// it is given, and counts the notices it gets.

#include "oracle/Ora.h"
#include "vcl/Forms.h"
#include "vcl/HostLink.h"

#include <string>

// The console's end of the link: hands over the session and schema it is given.
class TTestHost : public IHostLink, public IHostCallback {
public:
    TTestHost() {
        MainForm = New<TForm>(nullptr);
        MainForm->SetName("ConsoleMainForm");
        Application->SetMainForm(MainForm);
        Info.Active = true;
        Info.FileVerInfo.FileVersion = "4.0.1.0";
        Info.FileVerInfo.ProductVersion = "4.0.0.0";
        SetHostLink(this);
    }
    ~TTestHost() override {
        SetHostLink(nullptr);
        Application->SetMainForm(nullptr);
        MainForm->Free();
    }
    int32_t RequestConnection(HWND, IHostLinkClient& Client, int32_t) override {
        Client.OnConsoleInfo(MainForm->Handle(), Info);
        Client.OnConsoleSession(MainForm->Handle(), Schema.c_str(), Session);
        return kHostLinkAcknowledge;
    }
    int32_t Notify(int32_t, const char*, int32_t) override {
        ++Notified;
        return 0;
    }

    TForm* MainForm = nullptr;
    TOraSession* Session = nullptr;
    std::string Schema = "KV";
    TConsoleInfo Info;
    int Notified = 0;
};
