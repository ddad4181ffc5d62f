/*
 * Ties TSmartQuery to its base TCustomOraQuery; the constructor just passes the owner on.
 */
#include "oracle/OraSmart.h"

VCL_IMPLEMENT_CLASS(TSmartQuery, TCustomOraQuery, TClassBuilder<TSmartQuery>(m).Component();)

TSmartQuery::TSmartQuery(TComponent* AOwner) : TCustomOraQuery(AOwner) {}
