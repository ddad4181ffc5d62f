/*
 * Lets a real form run against a test host and records what happens. FormTest::SetUp opens the
 * demo session, resets the console link and installs the host; Open then creates a form, whose
 * overridden hooks note their calls before passing them to the base class. When a connection is
 * requested, the host answers at once by calling the client back with console information and the
 * session. TearDown takes things apart in the opposite direction, forms first.
 */
#include "src/FormReposit/FormFixture.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uRCheckingObject.h"
#include "libs/DedErarUzav.h"
#include "oracle/Ora.h"

#include <fstream>

// The test program stands for the service module: its export names the service.
extern "C" __attribute__((visibility("default"))) const char* const* GetServiceList() {
    // The null pointer ends the list. The GUID equals the one TFixtureForm passes to its base
    // class, so the two have to change together.
    static const char* const list[] = {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", nullptr};
    return list;
}

VCL_IMPLEMENT_CLASS(TFixtureForm, TMainBaseForm)

TFixtureForm::~TFixtureForm() { delete Marks; }

// Looked up by component name on each call; the result is null when the name is absent or belongs
// to another class.
TOraQuery* TFixtureForm::Q_Clients() const { return dynamic_cast<TOraQuery*>(FindComponent("OraQuery1")); }

TDBGrid* TFixtureForm::DBGrid1() const { return dynamic_cast<TDBGrid*>(FindComponent("DBGrid1")); }

void TFixtureForm::DefineAccessList() {
    Trace.push_back("DefineAccessList");
    AccessList()->Add([this](bool On) { EmailRight = On; });
    AccessList()->Add([this](bool On) { ParamsRight = On; });
}

void TFixtureForm::FormCreate(TObject* Sender) {
    Trace.push_back("FormCreate:" + ServiceGuid());
    TMainBaseForm::FormCreate(Sender);
    if (CloseInCreate) Close();
}

void TFixtureForm::AfterCreate() {
    Trace.push_back("AfterCreate");
    TMainBaseForm::AfterCreate();
    // The session and schema are read after the base handler has run. The object belongs to the
    // form and is deleted in its destructor.
    Marks = new TRCheckingObject(GetSession(), GetShema(), ScrollList());
    Marks->BindQueries();
    SetCurrentDataSet(Q_Clients());
}

void TFixtureForm::SetCaptions() {
    Trace.push_back("SetCaptions");
    TMainBaseForm::SetCaptions();
    // A text set here stays as it is: the translation passes leave the label alone.
    auto* label = static_cast<TControl*>(FindComponent("lblSet"));
    label->SetCaption("Без перевода");
    ExcludeFromTranslation(label);
}

void TFixtureForm::SaveSettings() {
    ++SaveSettingsCalls;
    TMainBaseForm::SaveSettings();
}

void TFixtureForm::AfterTranslate() {
    ++AfterTranslateCalls;
    TMainBaseForm::AfterTranslate();
}

// --- the host ------------------------------------------------------------------------------------

TTestHost::TTestHost(TOraSession* ASession) : Session(ASession) {
    MainForm = New<TForm>(nullptr);
    MainForm->SetName("ConsoleMainForm");
    MainForm->SetBounds(0, 0, 1280, 100);
    Application->SetMainForm(MainForm);
    Info.Active = true;
    Info.FileVerInfo.FileVersion = "4.0.1.0";
    Info.FileVerInfo.ProductVersion = "4.0.0.0";
    // Installed last, because a connection request uses MainForm and Info at once.
    SetHostLink(this);
}

TTestHost::~TTestHost() {
    SetHostLink(nullptr);
    Application->SetMainForm(nullptr);
    MainForm->Free();
}

int32_t TTestHost::RequestConnection(HWND, IHostLinkClient& Client, int32_t) {
    ++Requests;
    Client.OnConsoleInfo(MainForm->Handle(), Info);
    // Comes after the console information and before the return, so the client has both by the
    // time it sees Answer. With SendSchema off the schema arrives as a null pointer, not as an
    // empty string.
    Client.OnConsoleSession(MainForm->Handle(), SendSchema ? Schema.c_str() : nullptr, Session);
    return Answer;
}

int32_t TTestHost::Notify(int32_t Code, const char* ServiceGuid, int32_t Reason) {
    Notified.push_back(std::to_string(Code) + ":" + ServiceGuid + ":" + std::to_string(Reason));
    return NotifyAnswer;
}

// --- the test ------------------------------------------------------------------------------------

void FormTest::SetUp() {
    DemoSessionTest::SetUp();
    ResetConsoleLink();
    ResetDedErarUzav();
    Host = std::make_unique<TTestHost>(Session.get());
    SinkScope = std::make_unique<TMessageSinkScope>(Sink);
}

void FormTest::TearDown() {
    // Forms waiting for release are destroyed while the host and the message sink still exist.
    Application->ProcessReleases();
    SinkScope.reset();
    Host.reset();
    ResetConsoleLink();
    DemoSessionTest::TearDown();
}

TFixtureForm* FormTest::Open(const std::string& Mode, bool Show) {
    TFixtureForm* form = New<TFixtureForm>(Mode, Host.get());
    if (Show) form->Show();
    return form;
}

// The temporary stream closes at the end of the statement, so the file is complete before a form
// reads it; earlier content is overwritten.
void FormTest::Settings(const std::string& Text) { std::ofstream(Home / "Settings.ini") << Text; }
