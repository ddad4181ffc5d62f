#pragma once
// Unit uEXLOraBaseForm: the third level of the report data modules. It ties a report module to the
// host's Oracle session and schema: every data set, package and procedure of the module works on the
// host's connection and schema, whatever names its resources were designed with. A report never
// opens a connection of its own.

#include "FormReposit/EXLBaseReport.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"

#include <string>

class TEXLOraBaseReportDM : public TEXLBaseReportDM {
    VCL_CLASS(TEXLOraBaseReportDM)
    TEXLOraBaseReportDM(TComponent* AOwner, TOraSession* ASession, const std::string& ASchema);
    ~TEXLOraBaseReportDM() override;

    // --- components of the resource ---
    // The design-time session of the components; it never connects.
    TOraSession* MainSession = nullptr;
    // The schema's PARAM_PACK (main currency, digits, package variables).
    TOraPackage* PARAM_PACK = nullptr;

    // --- fields ---
    std::string Schema;
    // The host's session; not owned.
    TOraSession* Session = nullptr;
    // The main currency text; filled by the label level.
    std::string FDefaultCurrency;

    // Binds every Oracle data set, package and error handler of the module to Value.
    void SetSession(TOraSession* Value);
    // Rewrites the schema references of the module's components (query macros, the owner part of
    // package and procedure names).
    void SetSchema(const std::string& Value);
    // The before-connect handler of MainSession: nothing of the module may connect by itself.
    virtual void OnBeforeConnect(TObject* Sender);

    void Construct() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
};
