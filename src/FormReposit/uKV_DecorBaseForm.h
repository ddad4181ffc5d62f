#pragma once
// The product base of the service's main form: the report-service form with the host's parameter
// module, from which it fills the mail records, and the package of the server-side temporary ID
// lists the service's reports read.

#include "ComUnits/uParamDMInt.h"
#include "FormReposit/uDecoratedMainBaseForm1.h"

#include <string>

class TKV_DecorBaseForm : public TDecoratedMainBaseForm_1 {
    VCL_CLASS(TKV_DecorBaseForm)
    TKV_DecorBaseForm(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid, const char* AIconName)
        : TDecoratedMainBaseForm_1(AMode, AHost, AServiceGuid, AIconName) {}

    // The parameter module first, then the base's steps.
    void AfterCreate() override;
    // The host parameter of that name; an empty one (False, 0, "") when the module has none or there
    // is no parameter module.
    TMyParam* ParamByName(const std::string& Name);
    IParamDM* ParamDM() const { return FParamDM.get(); }
    // The base's allocation, then the three records from the host parameters. Without the parameter
    // module nothing can be sent: a clear error, and nothing is allocated.
    void PrepareByEmail() override;

    // Published handlers.
    void actRunReportsExecute(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    TOraPackage* opTemp_Tbls() const;

    // The fixed short name of the sending program in the connection record.
    static constexpr const char* kMailerName = "KVReports";

private:
    IParamDMPtr FParamDM;
};
