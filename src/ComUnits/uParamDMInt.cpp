#include "ComUnits/uParamDMInt.h"

#include "libs/ZozODUded.h"

namespace {

// The host's values as parameters. Names asked for that the host has not set get empty parameters
// of their own, kept apart so that the list stays the host's.
class TParamDM final : public IParamDM {
public:
    TParamDM() {
        for (const THostParam& p : HostParams()) {
            TMyParam* param = FParams.Add();
            param->SetName(p.Name);
            param->SetValue(p.Value);
        }
    }

    TMyParam* ParamByName(const std::string& Name) override {
        if (TMyParam* p = FParams.FindParam(Name)) return p;
        if (TMyParam* p = FUnknown.FindParam(Name)) return p;
        TMyParam* p = FUnknown.Add();
        p->SetName(Name);
        return p;
    }

    TMyParams* ParamList() override { return &FParams; }

private:
    TMyParams FParams;
    TMyParams FUnknown;
};

}  // namespace

int GetIntParamDM(IParamDMPtr& ParamDM, TOraSession* /*Session*/, const std::string& /*Schema*/) {
    if (!HostParamModuleAvailable()) return 0;
    ParamDM = std::make_shared<TParamDM>();
    return 1;
}

TMyParam* ParamByNameOrEmpty(IParamDM* ParamDM, const std::string& Name) {
    if (ParamDM != nullptr) return ParamDM->ParamByName(Name);
    // Shared by every holder without a module; they only read it.
    static TMyParams absent;
    if (TMyParam* p = absent.FindParam(Name)) return p;
    TMyParam* p = absent.Add();
    p->SetName(Name);
    p->SetReadOnlyAlways(true);
    return p;
}
