/*
 * Holds a session it does not own, published as the Session reference, and relies on free
 * notifications to drop the pointer when the session is destroyed first.
 */
#include "oracle/OraErrHand.h"

VCL_IMPLEMENT_CLASS(TOraErrorHandler, TComponent,
                    TClassBuilder<TOraErrorHandler>(m).Component().Reference("Session", &TOraErrorHandler::Session,
                                                                             &TOraErrorHandler::SetSession);)

TOraErrorHandler::TOraErrorHandler(TComponent* AOwner) : TComponent(AOwner) {}

// Withdraws the free notification, so the session does not keep a pointer to this destroyed
// component.
TOraErrorHandler::~TOraErrorHandler() { SetSession(nullptr); }

void TOraErrorHandler::SetSession(TOraSession* Value) {
    if (Value == FSession) return;
    if (FSession != nullptr) RemoveFreeNotification(FSession);
    FSession = Value;
    if (FSession != nullptr) FreeNotification(FSession);
}

void TOraErrorHandler::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSession) FSession = nullptr;
}
