#pragma once
// The processing database the console works on: a SQLite file opened on an Oracle session of the
// data-access layer, as the host hands it to the module.

#include "oracle/Ora.h"
#include "vcl/Classes.h"

#include <iosfwd>
#include <string>

inline constexpr const char* kDefaultSchema = "KV";
inline constexpr const char* kDemoUser = "DEMO";

// Host folder + "/demo.db".
std::string DefaultDatabaseFile();

// The database file to open: File as given (it must exist; std::runtime_error otherwise), or, for
// an empty File, the demo database in the host folder, built when it is missing (a line on Err
// says so).
std::string PrepareDatabaseFile(const std::string& File, std::ostream& Err);

// A session of user "DEMO" on the database, attached under Schema. EOraError naming the file or
// the schema when it cannot be opened.
TOwned<TOraSession> OpenProcessingDatabase(const std::string& File, const std::string& Schema);
