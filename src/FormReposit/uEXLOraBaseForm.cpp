/*
 * Binds a report module to a session and schema supplied by its creator. The constructor stores
 * both before construction proceeds, Loaded fetches the components from the resource, and
 * Construct then applies session and schema to them, so that order matters. The session is not
 * owned: free notifications keep the pointer from outliving it.
 */
#include "FormReposit/uEXLOraBaseForm.h"

#include "ComUnits/uOraFunctions.h"

VCL_IMPLEMENT_CLASS(TEXLOraBaseReportDM, TEXLBaseReportDM,
                    TClassBuilder<TEXLOraBaseReportDM>(m).Method("OnBeforeConnect",
                                                                 &TEXLOraBaseReportDM::OnBeforeConnect);)

TEXLOraBaseReportDM::TEXLOraBaseReportDM(TComponent* AOwner, TOraSession* ASession, const std::string& ASchema)
    : TEXLBaseReportDM(AOwner), Schema(ASchema), Session(ASession) {
    // the creation handlers and Init, which run inside the construction, use both already
    if (Session != nullptr) Session->FreeNotification(this);
}

TEXLOraBaseReportDM::~TEXLOraBaseReportDM() {
    // Ends the registration, so that the session does not later notify a destroyed module.
    if (Session != nullptr) Session->RemoveFreeNotification(this);
}

void TEXLOraBaseReportDM::Loaded() {
    TEXLBaseReportDM::Loaded();
    MainSession = ResourceComponent<TOraSession>("MainSession");
    PARAM_PACK = ResourceComponent<TOraPackage>("PARAM_PACK");
}

void TEXLOraBaseReportDM::Construct() {
    TEXLBaseReportDM::Construct();
    // The value equals the stored one, so SetSession skips the notification change and just binds
    // the components, which did not exist when the constructor ran.
    SetSession(Session);
    SetSchema(Schema);
    MainSession->BeforeConnect = [this](TObject* Sender) { OnBeforeConnect(Sender); };
}

void TEXLOraBaseReportDM::SetSession(TOraSession* Value) {
    if (Value != Session) {
        if (Session != nullptr) Session->RemoveFreeNotification(this);
        Session = Value;
        if (Session != nullptr) Session->FreeNotification(this);
    }
    ::SetSession(this, Session);
}

void TEXLOraBaseReportDM::SetSchema(const std::string& Value) {
    // a module without a schema would run against nothing: its construction fails
    if (Value.empty()) throw Exception("TEXLOraBaseReportDM.SetSchema: Schema is not define");
    Schema = Value;
    fSetShema(this, Schema);
}

void TEXLOraBaseReportDM::OnBeforeConnect(TObject* /*Sender*/) {
    ShowMsg("TEXLOraBaseReportDM.OnBeforeConnect:" + Name() + ": Unplanned connection", 2);
}

void TEXLOraBaseReportDM::Notification(TComponent* AComponent, TOperation Operation) {
    TEXLBaseReportDM::Notification(AComponent, Operation);
    // The host may free its session first; with the pointer cleared, the destructor no longer
    // touches it.
    if (Operation == opRemove && AComponent == Session) Session = nullptr;
}
