#pragma once
// TSmartQuery: a query with the surface of TOraQuery (SQL, macros, parameters), a class of its own.

#include "oracle/Ora.h"

class TSmartQuery : public TCustomOraQuery {
    VCL_CLASS(TSmartQuery)
    explicit TSmartQuery(TComponent* AOwner);
};
