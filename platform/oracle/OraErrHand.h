#pragma once
// TOraErrorHandler: bound to a session like the data sets; it takes no part in any behaviour.

#include "oracle/Ora.h"

class TOraErrorHandler : public TComponent {
    VCL_CLASS(TOraErrorHandler)
    explicit TOraErrorHandler(TComponent* AOwner);
    ~TOraErrorHandler() override;

    TOraSession* Session() const { return FSession; }
    void SetSession(TOraSession* Value);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TOraSession* FSession = nullptr;
};
