#pragma once
/* The module's exported functions and the records they hand out, as the host sees them. The host
   loads the module at run time and resolves the functions by name; it never links against it.
   Texts are zero-terminated UTF-8. Every pointer handed out stays valid while the module is loaded;
   the host neither frees nor changes what it points at. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Filled by GetServiceAttribute into a record the host provides. */
typedef struct TServiceAttr {
    const char* Caption;
    const char* Hint;
    const void* Icon; /* the module's icon resource named by IconName; NULL when it has none */
    const char* IconName;
} TServiceAttr;

/* One grantable access right; the table ends with Id -1 and NULL pointers. */
typedef struct TAccessListItem {
    int32_t Id;
    const char* const* ServiceGuid; /* the cell that holds the service identifier */
    const char* Name;
} TAccessListItem;

/* One report of the catalogue; the table ends with three NULL pointers. A report's position in the
   table is its report index. */
typedef struct TReportListItem {
    const char* Guid;
    const char* Caption;
    const char* Hint;
} TReportListItem;

/* The service identifiers, ended by NULL. */
const char* const* GetServiceList(void);
/* Caption, hint and icon of the service. An unknown identifier shows an error box and fills Attr
   from the first service all the same. */
void GetServiceAttribute(TServiceAttr* Attr, const char* ServiceGuid);
/* The access rights of the service, or NULL (after an error box) for an unknown identifier. */
const TAccessListItem* GetAccessList(const char* ServiceGuid);
/* The report catalogue of the service, or NULL (after an error box) for an unknown identifier. */
const TReportListItem* GetReportList(const char* ServiceGuid);
/* The service's main form, owned by the host from then on; NULL for an unknown identifier. Host is
   the host's callback object, an IHostCallback* (vcl/HostLink.h) or NULL. Errors of building the
   form (console, access mode, session, schema) are raised to the caller. */
void* InitServiceForm(const char* ServiceGuid, const char* AccessMode, void* Host);

typedef const char* const* (*TGetServiceList)(void);
typedef void (*TGetServiceAttribute)(TServiceAttr* Attr, const char* ServiceGuid);
typedef const TAccessListItem* (*TGetAccessList)(const char* ServiceGuid);
typedef const TReportListItem* (*TGetReportList)(const char* ServiceGuid);
typedef void* (*TInitServiceForm)(const char* ServiceGuid, const char* AccessMode, void* Host);

#ifdef __cplusplus
}
#endif
