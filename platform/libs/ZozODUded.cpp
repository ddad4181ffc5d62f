/*
 * Keeps one process-wide list of named variants, seeded from a table of known names, kinds and
 * defaults. Single values are set by one step that replaces an entry whose name matches without
 * regard to case, or appends a new one. File entries first get the kind that the table gives their
 * name, while the mail password is taken from the environment or a secret file. Loading the
 * parameter file works on a staged copy that is moved over the live list at the end, so an
 * exception on the way leaves the values in force as they were.
 */
#include "libs/ZozODUded.h"

#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/IniFiles.h"
#include "win/Program.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keys of this section give plain names.
constexpr std::string_view kPlainSection = "HOST";

using TValues = std::vector<THostParam>;

const std::vector<THostParamDef>& Defs() {
    static const std::vector<THostParamDef> defs = {
        {"COM_SETTINGS&RepTmpltFldr", THostParamKind::Text, false},
        {"E-MAIL&Srv", THostParamKind::Text, true},
        {"E-MAIL&Port", THostParamKind::Integer, true},
        {"E-MAIL&ISPswrd", THostParamKind::Boolean, true},
        {"E-MAIL&USESSL", THostParamKind::Boolean, true},
        {"E-MAIL&Usr", THostParamKind::Text, true},
        {"E-MAIL&Wrd", THostParamKind::Text, true},
        {"E-MAIL&From", THostParamKind::Text, true},
        {"E-MAIL&Copy", THostParamKind::Text, true},
        {"E-MAIL&Sbct", THostParamKind::Text, true},
        {"E-MAIL&Txt", THostParamKind::Text, true},
        {"USER_OF_EML", THostParamKind::Boolean, true},
        {"EML_USER_NAME", THostParamKind::Text, true},
        {"USER_NAME", THostParamKind::Text, true},
        {"FIRM_OF_EML", THostParamKind::Boolean, true},
        {"EML_FIRM_NAME", THostParamKind::Text, true},
        {"FIRM_NAME", THostParamKind::Text, true},
        {"FACT_AUTOSAVE&AmntRepName", THostParamKind::Integer, true},
        {"FACT_AUTOSAVE&AddNameToPath", THostParamKind::Boolean, true},
        {"EXT_SIGN_FOR_NEW_CLIENTS", THostParamKind::Integer, true},
        {"USE_NAME_FOR_REPORT", THostParamKind::Boolean, true},
    };
    return defs;
}

Variant DefaultOf(const THostParamDef& d) {
    std::string_view name = d.Name;
    // The port and the SSL switch differ from the default of their kind, so they are settled by
    // name before the switch gives 0, False or empty text.
    if (name == "E-MAIL&Port") return Variant(465);
    if (name == "E-MAIL&USESSL") return Variant(true);
    switch (d.Kind) {
    case THostParamKind::Integer: return Variant(0);
    case THostParamKind::Boolean: return Variant(false);
    case THostParamKind::Text: break;
    }
    return Variant(std::string());
}

// A name without a default gets no entry at all, so FindHostParam returns false for it until it is
// set, instead of giving an empty text.
TValues Defaults() {
    TValues v;
    for (const THostParamDef& d : Defs())
        if (d.HasDefault) v.push_back({d.Name, DefaultOf(d)});
    return v;
}

// Built on first use, which keeps it independent of the order in which globals are initialized.
// The reference is to the live list, so callers change it in place.
TValues& Values() {
    static TValues values = Defaults();
    return values;
}

bool& ModuleAvailable() {
    static bool available = true;
    return available;
}

// The pointer leads into the static table and stays valid. A null result means an unlisted name,
// which Typed then keeps as text.
const THostParamDef* DefOf(std::string_view name) {
    for (const THostParamDef& d : Defs())
        if (AnsiSameText(d.Name, name)) return &d;
    return nullptr;
}

void Put(TValues& values, std::string_view name, const Variant& value) {
    // A name of blanks alone counts as empty too; a name that passes is stored untrimmed.
    if (Trim(name).empty()) throw EHostParamsError("A host parameter needs a name");
    for (THostParam& p : values)
        if (AnsiSameText(p.Name, name)) {
            // Only the value changes: the entry keeps its place and the spelling it was first set
            // with, so setting "user_name" updates "USER_NAME".
            p.Value = value;
            return;
        }
    values.push_back({std::string(name), value});
}

// The value of a file entry in the kind its name takes.
Variant Typed(const std::string& fileName, const std::string& section, const std::string& key,
              const std::string& name, const std::string& text) {
    const THostParamDef* def = DefOf(name);
    THostParamKind kind = def != nullptr ? def->Kind : THostParamKind::Text;
    // Declared to return a Variant so that the cases below can write "return fail(...)"; it throws
    // each time.
    auto fail = [&](const char* expected) -> Variant {
        throw EHostParamsError(fileName + ": [" + section + "] " + key + ": " + expected + " is expected");
    };
    switch (kind) {
    case THostParamKind::Integer: {
        int i = 0;
        if (!TryStrToInt(Trim(text), i)) return fail("an integer");
        return Variant(i);
    }
    case THostParamKind::Boolean: {
        std::string t = Trim(text);
        // Blanks around the value do not matter: " TRUE " gives True. An empty value matches
        // neither test and raises the error.
        if (t == "1" || SameText(t, "True")) return Variant(true);
        if (t == "0" || SameText(t, "False")) return Variant(false);
        return fail("1, 0, True or False");
    }
    case THostParamKind::Text: break;
    }
    return Variant(text);
}

void ReadFileInto(TValues& values, const std::string& fileName) {
    std::string content;
    if (!FileExists(fileName)) throw EHostParamsError(fileName + ": the host parameter file does not exist");
    // The content is not used further. The read is there to turn an unreadable file into an error
    // before the ini reader opens it.
    if (!ReadWholeFile(fileName, content))
        throw EHostParamsError(fileName + ": the host parameter file cannot be read");
    TIniFile ini(fileName);
    TStringList sections, keys;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        const std::string& section = sections[s];
        bool plain = AnsiSameText(section, kPlainSection);
        keys.Clear();
        ini.ReadSection(section, keys);
        for (int k = 0; k < keys.Count(); ++k) {
            const std::string& key = keys[k];
            std::string name = plain ? key : section + "&" + key;
            // Testing the finished name catches the key Wrd of [E-MAIL] as well as a key
            // "E-MAIL&Wrd" of [HOST], in any case.
            if (AnsiSameText(name, kHostMailPasswordParam))
                throw EHostParamsError(fileName + ": [" + section + "] " + key +
                                       ": the mail password is not kept in this file; set " +
                                       std::string(kHostMailPasswordVariable) + " or use " +
                                       ExtractFileName(HostParamsSecretFileName()));
            Put(values, name, Typed(fileName, section, key, name, ini.ReadString(section, key, "")));
        }
    }
}

// The first line of the secret file, which only its owner may read.
bool ReadSecretFile(const std::string& fileName, std::string& secret) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; O_CLOEXEC
    // closes the descriptor when the process executes another program.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file just means that no password is given there; any other failure to open is
        // an error.
        if (errno == ENOENT) return false;
        throw EHostParamsError(fileName + ": cannot be opened: " + std::strerror(errno));
    }
    struct stat st {};
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // below.
    bool ok = ::fstat(fd, &st) == 0;
    std::string content;
    // Any permission bit for group or others refuses the file: 0640 leaves 0040 under the mask,
    // 0600 leaves 0. The owner must be the effective user.
    if (ok && (!S_ISREG(st.st_mode) || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        throw EHostParamsError(fileName + ": refused: the file must be a regular file of its owner with mode 0600 or 0400");
    }
    char buf[4096];
    // Starting at 0 lets a failed fstat skip the loop and reach the shared close and error below.
    ssize_t n = 0;
    while (ok && (n = ::read(fd, buf, sizeof buf)) > 0) content.append(buf, static_cast<size_t>(n));
    if (n < 0) ok = false;
    ::close(fd);
    if (!ok) throw EHostParamsError(fileName + ": cannot be read");
    // Stopping at either character drops the carriage return of a CRLF line too. Without a line
    // end the position is npos and substr takes the whole content.
    size_t eol = content.find_first_of("\r\n");
    secret = content.substr(0, eol);
    std::fill(content.begin(), content.end(), '\0');
    return true;
}

bool ReadMailPassword(std::string& secret) {
    // A variable that is set but empty counts as not set, so the secret file is tried next.
    if (const char* env = std::getenv(std::string(kHostMailPasswordVariable).c_str()); env != nullptr && *env != 0) {
        secret = env;
        return true;
    }
    return ReadSecretFile(HostParamsSecretFileName(), secret);
}

}  // namespace

const std::vector<THostParamDef>& HostParamDefs() { return Defs(); }

std::vector<THostParam> HostParams() { return Values(); }

bool FindHostParam(std::string_view Name, Variant& Value) {
    for (const THostParam& p : Values())
        if (AnsiSameText(p.Name, Name)) {
            Value = p.Value;
            return true;
        }
    return false;
}

void SetHostParam(std::string_view Name, const Variant& Value) { Put(Values(), Name, Value); }

void ResetHostParams() { Values() = Defaults(); }

std::string HostParamsFileName() { return HostProgramFolder() + "/HostParams.ini"; }

std::string HostParamsSecretFileName() { return HostProgramFolder() + "/HostParams.secret"; }

void LoadHostParamsFile(const std::string& FileName) {
    // Starting from the values in force keeps those that the file does not name.
    TValues staged = Values();
    ReadFileInto(staged, FileName);
    Values() = std::move(staged);
}

void LoadHostMailPassword() {
    std::string secret;
    // When neither source gives a password, the one already in force stays.
    if (ReadMailPassword(secret)) Put(Values(), kHostMailPasswordParam, Variant(secret));
    std::fill(secret.begin(), secret.end(), '\0');
}

void LoadHostParams() {
    // Starts from the defaults, not from the values in force, so anything set earlier is dropped
    // when the load succeeds.
    TValues staged = Defaults();
    std::string fileName = HostParamsFileName();
    // The file is optional here, while LoadHostParamsFile raises an error when it is missing.
    if (FileExists(fileName)) ReadFileInto(staged, fileName);
    std::string secret;
    if (ReadMailPassword(secret)) Put(staged, kHostMailPasswordParam, Variant(secret));
    std::fill(secret.begin(), secret.end(), '\0');
    Values() = std::move(staged);
}

void SetHostParamModuleAvailable(bool Available) { ModuleAvailable() = Available; }

bool HostParamModuleAvailable() { return ModuleAvailable(); }
