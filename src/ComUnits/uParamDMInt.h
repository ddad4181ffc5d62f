#pragma once
// The host's parameter module (IParamDM of ZozODUded.dll) and the routine that obtains it.
//
// The module holds every host parameter as a TMyParam of its own, with the value the host had set
// when the module was obtained; the parameters live as long as the module, which lives as long as
// the last reference to it. Asked for a name it does not hold,
// the module hands out an empty parameter of that name (False, 0 and "" to its readers), never no
// parameter.

#include "ComUnits/uParams.h"

#include <memory>
#include <string>
#include <string_view>

class TOraSession;

inline constexpr std::string_view IID_IParamDM = "{D0191BB4-F59A-451D-9B9D-8DAB214DAF47}";

class IParamDM {
public:
    virtual ~IParamDM() = default;
    // The parameter of that name (compared without case); never nullptr.
    virtual TMyParam* ParamByName(const std::string& Name) = 0;
    // Every parameter the host has set, in the host's order.
    virtual TMyParams* ParamList() = 0;
};
using IParamDMPtr = std::shared_ptr<IParamDM>;

// Obtains the parameter module for the session and schema through the library's export
// "_GetIntParamDM": 1 with ParamDM set; 0 with ParamDM left as it was when the export is not there.
int GetIntParamDM(IParamDMPtr& ParamDM, TOraSession* Session, const std::string& Schema);

// The parameter of that name of the module; without a module (nullptr), an empty parameter of that
// name that refuses values, so that a missing module reads as False, 0 and "".
TMyParam* ParamByNameOrEmpty(IParamDM* ParamDM, const std::string& Name);
