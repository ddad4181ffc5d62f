/*
 * Chooses the SQLite file the console works on, then opens it on a new session.
 * PrepareDatabaseFile gives the path that OpenProcessingDatabase takes.
 */
#include "ConsoleDatabase.h"

#include "db/DemoDatabase.h"
#include "win/Files.h"
#include "win/MessageSink.h"
#include "win/Program.h"

#include <ostream>
#include <stdexcept>

std::string DefaultDatabaseFile() { return HostProgramFolder() + "/demo.db"; }

std::string PrepareDatabaseFile(const std::string& File, std::ostream& Err) {
    if (!File.empty()) {
        std::string path = ExpandFileName(File);
        if (!FileExists(path)) throw std::runtime_error("--db: the database " + path + " does not exist");
        return path;
    }
    std::string path = DefaultDatabaseFile();
    // Built only when the file is missing: an existing demo database is used as it stands, so data
    // changed in one run is still there in the next.
    if (!FileExists(path)) {
        Err << "quillon-console: building the demo database " << SafeTerminalText(path) << "\n";
        BuildDemoDatabase(path);
    }
    return path;
}

TOwned<TOraSession> OpenProcessingDatabase(const std::string& File, const std::string& Schema) {
    TOwned<TOraSession> session(New<TOraSession>(nullptr));
    session->SetUsername(kDemoUser);
    session->OpenDatabase(File, Schema);
    return session;
}
