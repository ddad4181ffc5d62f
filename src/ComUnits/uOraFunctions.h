#pragma once
// Schema and session binding: every data component of a form or data module is rebound to the
// host's session and schema. Also the server's date and the four-digit year of the short date
// format.

#include "oracle/Ora.h"

#include "rtl/SysUtils.h"
#include "vcl/Classes.h"

#include <string>
#include <string_view>

// Replaces the owner part of a qualified name (everything before the first ".") by the schema.
// A name without "." raises Exception "uOraFunctions.fSetShemaName: Symbol "." is not found in
// "<name>""; a schema that is no valid schema name raises as well.
void fSetShemaName(std::string& Name, const std::string& Schema);

// Gives the session to every Oracle data set, package and error handler owned by Owner.
void SetSession(TComponent* Owner, TOraSession* Session);

// Binds one component whose Tag is 0 to the schema: the macro "Shema" of a TOraQuery or
// TSmartQuery, the owner part of a TOraPackage's or TOraStoredProc's name (a renamed stored
// procedure is prepared anew and keeps its parameter values). Failures of a query or stored
// procedure are shown as error boxes and leave it as it was.
void SetComponentShema(TComponent* Component, const std::string& Schema);

// SetComponentShema for every component owned by Owner, in component order. An empty schema is
// reported in an error box and nothing is bound.
void fSetShema(TComponent* Owner, const std::string& Schema);

// The server's date and time ("SELECT SYSDATE FROM DUAL" on the session).
TDateTime GetServerDate(TOraSession* Session);

// The short date format upper-cased with its first run of "Y" made at least four long, or with
// the date separator and "YYYY" appended when it has no "Y".
std::string FourDigitYearFormat(std::string_view ShortDateFormat, char DateSeparator);
// Applies FourDigitYearFormat to the process-wide format settings (done once when the module is
// loaded).
void ForceFourDigitYear();
