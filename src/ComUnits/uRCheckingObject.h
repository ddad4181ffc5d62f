#pragma once
// Binds the service identifier and the query name into the queries of a form that read the check
// marks stored on the server (TEMP_SELECT_PACK): the macros GUID_SERVICE and NAME_QUERY.

#include "rtl/System.h"

#include <string>

class TOraSession;
class TScrollComponentList;
class TComponent;
class TScrollComponent;

class TRCheckingObject : public TObject {
public:
    // The registry stays with the form. A nil registry fails the assertion
    // "constructor TRCheckingObject.Create: AScrollList: TScrollComponentList = nil".
    TRCheckingObject(TOraSession* ASession, const std::string& AShema, TScrollComponentList* AScrollList);
    ~TRCheckingObject() override = default;
    TRCheckingObject(const TRCheckingObject&) = delete;
    TRCheckingObject& operator=(const TRCheckingObject&) = delete;

    // For every TOraQuery of the form with the macros GUID_SERVICE and NAME_QUERY and the fields
    // RCHECK and ROWID_QUERY: GUID_SERVICE := the service identifier, NAME_QUERY := the query's
    // component name, both as quoted SQL texts. Other queries stay as they are.
    void BindQueries();

    const std::string& ServiceGuid() const { return FServiceGuid; }
    const std::string& CheckFieldName() const { return FRCheckFld; }
    // The query qualifies for the binding.
    bool IsBindable(TComponent* AComponent) const;

private:
    TScrollComponentList* FScrollList = nullptr;
    TScrollComponent* FQueries = nullptr;
    std::string FServiceGuid;
    std::string FRCheckFld;
};
