/*
 * Finds the queries of a form through the shared component registry and writes the service
 * identifier and each query's own name into their macros.
 */
#include "ComUnits/uRCheckingObject.h"

#include "ComUnits/uComFuncOfServices.h"
#include "ComUnits/uScrollComponents.h"
#include "oracle/Ora.h"

TRCheckingObject::TRCheckingObject(TOraSession* /*ASession*/, const std::string& /*AShema*/,
                                   TScrollComponentList* AScrollList)
    : FScrollList(AScrollList) {
    Assert(AScrollList != nullptr, "constructor TRCheckingObject.Create: AScrollList: TScrollComponentList = nil");
    FServiceGuid = GetServiceGUID();
    FRCheckFld = "RCHECK";
    FQueries = AScrollList->FindScrollComponent(TOraQuery::StaticClass());
    // An entry for the class is reused because a second one would fail the assertion in
    // TScrollComponent. A new entry enters itself in the registry, which deletes it; FQueries only
    // refers to it.
    if (FQueries == nullptr) FQueries = new TScrollComponent(AScrollList, TOraQuery::StaticClass());
}

bool TRCheckingObject::IsBindable(TComponent* AComponent) const {
    auto* q = dynamic_cast<TOraQuery*>(AComponent);
    return q != nullptr && q->FindMacro("GUID_SERVICE") != nullptr && q->FindMacro("NAME_QUERY") != nullptr &&
           q->FindField(FRCheckFld) != nullptr && q->FindField("ROWID_QUERY") != nullptr;
}

void TRCheckingObject::BindQueries() {
    // Refresh refills the entries without replacing them, so FQueries stays valid.
    FScrollList->Refresh();  // queries added by the create handlers
    for (int i = 0; i < FQueries->Count(); ++i) {
        TComponent* c = FQueries->GetItem(i);
        if (!IsBindable(c)) continue;
        auto* q = static_cast<TOraQuery*>(c);
        q->MacroByName("GUID_SERVICE")->SetAsString(FServiceGuid);
        q->MacroByName("NAME_QUERY")->SetAsString(q->Name());
    }
}
