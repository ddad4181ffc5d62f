#pragma once
// A fixture data form of the console's kind (uFixtureForm.dfm) on the demo database, opened
// through the console link of a test host, and the test host itself.

#include "ComUnits/uApplicationMessaging.h"
#include "FormReposit/uMainBaseForm.h"
#include "platform/libs/DemoSessionFixture.h"

#include "win/MessageSink.h"

#include <string>
#include <vector>

class TOraQuery;

// The main form of the module's fixture service: a client grid over the server mark store, a few
// captions for the translation pass and two access rights.
class TFixtureForm : public TMainBaseForm {
    VCL_CLASS(TFixtureForm)
    TFixtureForm(const std::string& AMode, IHostCallback* AHost)
        : TMainBaseForm(AMode, AHost, "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", "ICON1") {}
    ~TFixtureForm() override;

    std::vector<std::string> Trace;  // the hooks, in the order they ran
    bool EmailRight = true, ParamsRight = true;  // design values of the two rights
    int SaveSettingsCalls = 0;
    int AfterTranslateCalls = 0;
    class TRCheckingObject* Marks = nullptr;
    // Set for a test: the create handler asks the form to close.
    static inline bool CloseInCreate = false;

    TOraQuery* Q_Clients() const;
    TDBGrid* DBGrid1() const;

    void DefineAccessList() override;
    void AfterCreate() override;
    void SaveSettings() override;
    void AfterTranslate() override;
    void SetCaptions() override;
    void FormCreate(TObject* Sender) override;
};

// The host console's end of the link, its main form and its callback object.
class TTestHost : public IHostLink, public IHostCallback {
public:
    explicit TTestHost(TOraSession* ASession);
    ~TTestHost() override;
    int32_t RequestConnection(HWND ModuleId, IHostLinkClient& Client, int32_t LParam) override;
    int32_t Notify(int32_t Code, const char* ServiceGuid, int32_t Reason) override;

    TForm* MainForm = nullptr;
    TOraSession* Session = nullptr;
    std::string Schema = "KV";
    bool SendSchema = true;
    TConsoleInfo Info;
    int32_t Answer = kHostLinkAcknowledge;
    int Requests = 0;
    int32_t NotifyAnswer = 0;
    std::vector<std::string> Notified;
};

// A test with the demo database, a test host installed and a scripted message sink.
class FormTest : public DemoSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new fixture form (shown or not) of the access mode.
    TFixtureForm* Open(const std::string& Mode = "111", bool Show = true);
    void Settings(const std::string& Text);

    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
};
