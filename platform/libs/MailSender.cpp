// The mail sender over the SMTP transport module, and the dialog that sends a folder's files.

#include "libs/MailSender.h"

#include "libs/ResourcePack.h"
#include "libs/SmtpTransport.h"
#include "libs/ZozODUded.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/Windows.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// Sends files by SMTP, either as a batch of jobs with one parcel each or as the contents of one
// folder after the operator agrees. Both ways check the addresses and connection first, turn the
// connection info and host parameters into TSmtpSettings, and build each message in memory before
// handing it to a TSmtpConnection. That connection gets its transport from a shared library loaded
// at run time, whose factory is cached for the process under a mutex. Batch failures are gathered
// per job in a result list, while the folder path throws on failure and deletes the files only
// after a successful send. The two hooks are process-wide state reached through accessor
// functions.
TMailLogHook& LogHook() {
    // A function-local static is built on first use, so a hook can be set even while other globals
    // are still being initialised.
    static TMailLogHook hook;
    return hook;
}

TMailFolderDialogHook& FolderDialogHook() {
    static TMailFolderDialogHook hook;
    return hook;
}

void Log(const std::string& line) {
    // Works on a copy, so a hook that replaces itself through SetMailLogHook does not destroy the
    // function object that is still running.
    TMailLogHook hook = LogHook();
    if (hook) hook(line);
}

void Wipe(std::string& s) {
    // The writes go through a volatile pointer because the string is about to be dropped, and the
    // compiler could otherwise leave out the zeroing. It has to come before clear(), after which
    // size() is 0 and nothing would be overwritten.
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

// The connection as the sender uses it.
struct TSmtpSettings {
    std::string Url;
    bool Tls = false;
    bool Login = false;
    std::string User;
    std::string Password;
    std::string CAFile;
    long TimeoutSec = 60;

    // Overwrites the password on each way out of the sending functions, exceptions included.
    // Copying is deleted below so that no second settings object can hold it.
    ~TSmtpSettings() { Wipe(Password); }
    TSmtpSettings() = default;
    TSmtpSettings(const TSmtpSettings&) = delete;
    TSmtpSettings& operator=(const TSmtpSettings&) = delete;

    // The password in every form it may take on the wire, to keep it out of texts.
    std::vector<std::string> Secrets() const {
        std::vector<std::string> s;
        // A password of one or two characters yields no secrets, since hiding so short a string
        // would blot out unrelated text. An empty password, as when no login is wanted, ends here
        // too.
        if (Password.size() < 3) return s;
        s.push_back(Password);
        s.push_back(MailBase64(Password));
        // The SASL PLAIN form: a zero byte, the user, a zero byte, the password. User "u" with
        // password "abc" gives "AHUAYWJj", in which the encoded password alone, "YWJj", need not
        // show up for other lengths, so the whole form is listed. The next line covers the variant
        // that also names the user as the authorisation identity.
        s.push_back(MailBase64(std::string(1, '\0') + User + std::string(1, '\0') + Password));
        s.push_back(MailBase64(User + std::string(1, '\0') + User + std::string(1, '\0') + Password));
        return s;
    }
};

// A parameter that is absent and one that is blank both come back as "", which ReadSettings takes
// as "use the default".
std::string HostParamText(std::string_view name) {
    Variant v;
    return FindHostParam(name, v) ? Trim(VarToStr(v)) : std::string();
}

// Fills the caller's object in place because TSmtpSettings cannot be copied. The host parameters
// are validated first, so a bad one throws before the password is copied.
void ReadSettings(const TSMTPConnectInfo& info, TSmtpSettings& s) {
    std::string tls = LowerCase(HostParamText("E-MAIL&TLS"));
    if (!tls.empty() && tls != "implicit" && tls != "starttls")
        throw EMailError("E-MAIL&TLS must be \"implicit\" or \"starttls\"");
    std::string timeout = HostParamText("E-MAIL&Timeout");
    if (!timeout.empty()) {
        int t = 0;
        // Text that is not a number is refused along with values out of range: "0", "3601" and
        // "abc" all throw, while "1" and "3600" pass.
        if (!TryStrToInt(timeout, t) || t < 1 || t > 3600)
            throw EMailError("E-MAIL&Timeout must be a number of seconds from 1 to 3600");
        s.TimeoutSec = t;
    }
    s.CAFile = HostParamText("E-MAIL&CAFile");
    if (!s.CAFile.empty() && !FileExists(s.CAFile))
        throw EMailError("The certificate file \"" + s.CAFile + "\" (E-MAIL&CAFile) does not exist");

    s.Tls = info.UseSSL;
    int port = info.Port;
    bool implicit = info.UseSSL && (tls == "implicit" || (tls.empty() && (port == 465 || port == 0)));
    // Runs after the scheme is chosen, since that choice needs to see the original 0. An unset
    // port becomes 465 for TLS, but 25 for "starttls" or no TLS.
    if (port == 0) port = info.UseSSL && tls != "starttls" ? 465 : 25;
    s.Url = std::string(implicit ? "smtps://" : "smtp://") + Trim(info.Server) + ":" + std::to_string(port);
    s.Login = info.NeedPassword;
    if (s.Login) {
        s.User = info.User;
        s.Password = info.Password;
    }
}

// The folder of the library that holds the sender, taken when it is loaded (a relative name the
// loader used is made absolute against the folder it meant then). The transport is looked for
// there only.
std::string OwnFolder() {
    Dl_info info{};
    // The address of this very function makes dladdr report the library that contains it. An empty
    // result is not an error yet; TransportFactory raises it when a message is to be sent.
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname || !*info.dli_fname) return "";
    std::error_code ec;
    fs::path self = fs::absolute(info.dli_fname, ec);
    return ec ? std::string() : self.parent_path().string();
}
const std::string gOwnFolder = OwnFolder();

// The transport's factory, from libquillonsmtp.so loaded on the first message and kept for the
// process's life. A failed load is tried again on the next message.
TSmtpTransportCreateFn TransportFactory() {
    static std::mutex lock;
    static TSmtpTransportCreateFn create = nullptr;
    // Held through the whole load, so two threads sending their first message cannot both open the
    // library. The cached pointer is set only after every check has passed, which is what lets a
    // failed load be repeated.
    std::lock_guard<std::mutex> guard(lock);
    if (create) return create;
    if (gOwnFolder.empty())
        throw EMailError(std::string("The mail transport ") + kSmtpTransportFile +
                         " cannot be found: the folder of the mail sender is not known");
    const std::string path = gOwnFolder + "/" + kSmtpTransportFile;
    auto why = [] {
        const char* e = dlerror();
        return std::string(e ? e : "unknown error");
    };
    // Discards any older loader error, so that why() reports the one from the calls below.
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw EMailError("The mail transport \"" + path + "\" cannot be loaded: " + why());
    auto version = reinterpret_cast<TSmtpTransportVersionFn>(dlsym(handle, kSmtpTransportVersionSymbol));
    // If the version symbol is missing, the second lookup is skipped and the loader's message
    // still names the first symbol.
    auto factory = version ? reinterpret_cast<TSmtpTransportCreateFn>(dlsym(handle, kSmtpTransportCreateSymbol))
                           : nullptr;
    if (!factory) {
        // The text is made before dlclose, which may itself change what dlerror returns.
        std::string text = "The mail transport \"" + path + "\" is not usable: " + why();
        dlclose(handle);
        throw EMailError(text);
    }
    // The version is compared before the factory is ever called, because a different version may
    // lay out the settings or the interface differently. The number is kept in v, as the function
    // is gone once the library is closed.
    if (unsigned v = version(); v != kSmtpTransportVersion) {
        dlclose(handle);
        throw EMailError("The mail transport \"" + path + "\" is of version " + std::to_string(v) +
                         ", the mail sender needs version " + std::to_string(kSmtpTransportVersion) +
                         " (a stale file?)");
    }
    // The handle is deliberately not closed from here on: the cached factory and the transports it
    // makes run code inside that library.
    create = factory;
    return create;
}

void LogLine(void*, const char* line) {
    try {
        Log(line);
    } catch (...) {
        // A hook that fails loses its line; nothing may unwind through the transport.
    }
}

// One connection through the transport module.
class TSmtpConnection {
public:
    // Hands the settings to the factory as plain C pointers. Those into FSecrets stay good while
    // the vector is unchanged, but the struct and the pointer array end with this constructor, so
    // the factory must take what it needs from them during the call. A null transport becomes an
    // EMailError with the factory's text, or a general one if it wrote none.
    explicit TSmtpConnection(const TSmtpSettings& settings) : FSecrets(settings.Secrets()) {
        TSmtpTransportCreateFn create = TransportFactory();
        std::vector<const char*> secrets;
        for (const std::string& s : FSecrets) secrets.push_back(s.c_str());
        TSmtpTransportSettings s{};
        s.Url = settings.Url.c_str();
        s.Tls = settings.Tls;
        s.Login = settings.Login;
        s.User = settings.User.c_str();
        s.Password = settings.Password.c_str();
        s.CAFile = settings.CAFile.c_str();
        s.TimeoutSec = settings.TimeoutSec;
        s.Secrets = secrets.data();
        s.SecretCount = secrets.size();
        s.Log = &LogLine;
        s.LogContext = nullptr;
        char error[512] = {0};
        FTransport.reset(create(&s, error, sizeof error));
        if (!FTransport) throw EMailError(*error ? error : "The mail sender cannot start");
    }
    ~TSmtpConnection() {
        // These are separate copies of the password and its encoded forms, which the destructor of
        // TSmtpSettings does not reach.
        for (std::string& s : FSecrets) Wipe(s);
    }
    TSmtpConnection(const TSmtpConnection&) = delete;
    TSmtpConnection& operator=(const TSmtpConnection&) = delete;

    // "" when sent, else why not; Fatal tells whether the connection itself failed.
    std::string Send(const std::string& from, const std::vector<std::string>& recipients, const std::string& message,
                     bool& fatal) {
        return FTransport->Send(from, recipients, message, fatal);
    }

private:
    std::vector<std::string> FSecrets;
    std::unique_ptr<ISmtpTransport> FTransport;
};

std::string ReadFileBytes(const std::string& fileName) {
    std::string content;
    if (!ReadWholeFile(fileName, content)) throw EMailError("The file \"" + fileName + "\" cannot be read");
    return content;
}

std::vector<std::string> Recipients(const std::string& address, const std::string& copy) {
    std::vector<std::string> r{address};
    // A copy address equal to the recipient apart from letter case is left out, so that mailbox is
    // not named twice to the server.
    if (!copy.empty() && !SameText(copy, address)) r.push_back(copy);
    return r;
}

// Checks what all messages share, so a bad sender or copy address stops everything at the start.
// Job recipients are not covered here; SendMailJobs checks them one by one, so that a bad one
// costs only its own job.
void CheckAll(const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo,
              const TEMailMessageToInfo& ToInfo) {
    CheckMailConfiguration(SMTPInfo, ComInfo);
    if (!Trim(ToInfo.Copy).empty()) CheckMailAddress(Trim(ToInfo.Copy), "copy");
}

std::string FailureText(const std::vector<TMailJobResult>& results) {
    std::string text = "Sending by e-mail failed:";
    for (const TMailJobResult& r : results) {
        if (r.Sent) continue;
        // A job without an address is named by its key in quotes, as there is nothing else to tell
        // it by.
        text += "\n" + (r.Address.empty() ? "\"" + r.Key + "\"" : r.Address) + ": " + r.Error;
    }
    return text;
}

std::string Caption() { return CaseMessageTxt("Отправка по e-mail", "Sending by e-mail"); }

std::string RelativeName(const std::string& folder, const std::string& file) {
    // The trailing delimiter keeps a sibling from matching: for folder "/out", "/out/sub/a.txt"
    // becomes "sub/a.txt", while "/output/a.txt" is returned whole.
    std::string prefix = IncludeTrailingPathDelimiter(folder);
    return file.compare(0, prefix.size(), prefix) == 0 ? file.substr(prefix.size()) : file;
}

}  // namespace

void SetMailLogHook(TMailLogHook Hook) { LogHook() = std::move(Hook); }

void SetMailFolderDialogHook(TMailFolderDialogHook Hook) { FolderDialogHook() = std::move(Hook); }

std::vector<TMailJobResult> SendMailJobs(const std::vector<TMailJob>& Jobs, const TSMTPConnectInfo& SMTPInfo,
                                         const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo,
                                         const std::string& ParcelPath) {
    CheckAll(SMTPInfo, ComInfo, ToInfo);
    TSmtpSettings settings;
    ReadSettings(SMTPInfo, settings);
    std::vector<TMailJobResult> results;
    // Each job gets its result up front, marked unsent, so results[i] belongs to Jobs[i] and the
    // loop can skip a job by just setting its error.
    for (const TMailJob& job : Jobs) results.push_back({job.Key, Trim(job.Address), false, ""});
    // An empty list still has its configuration checked, but needs neither a parcel folder nor the
    // transport.
    if (Jobs.empty()) return results;
    if (ExtractFileName(ParcelPath).empty() || !DirectoryExists(ExtractFileDir(ParcelPath)))
        throw EMailError("The folder of the parcel \"" + ParcelPath + "\" does not exist");

    // One connection serves all the jobs. It is made before the loop, so a transport that cannot
    // be loaded throws instead of failing the jobs one at a time.
    TSmtpConnection connection(settings);
    std::string copy = Trim(ToInfo.Copy);
    std::string stopped;  // why the connection failed, for the jobs after it
    for (size_t i = 0; i < Jobs.size(); ++i) {
        TMailJobResult& r = results[i];
        // If the first of three jobs fails fatally with "timed out", the other two get "not tried:
        // timed out" and no parcel is packed for them.
        if (!stopped.empty()) {
            r.Error = "not tried: " + stopped;
            continue;
        }
        if (r.Address.empty()) {
            r.Error = "no recipient address is known for it";
            continue;
        }
        if (!IsValidMailAddress(r.Address)) {
            // The check is repeated in its throwing form only to get the reason as text for this
            // job's result.
            try {
                CheckMailAddress(r.Address, "recipient");
            } catch (const EMailError& e) {
                r.Error = e.Message();
            }
            continue;
        }
        if (Jobs[i].Files.empty()) {
            r.Error = "it has no file to send (its files were not copied)";
            continue;
        }
        std::string message;
        try {
            PackMailParcel(ParcelPath, Jobs[i].Files);
            std::string parcel = ReadFileBytes(ParcelPath);
            // The parcel is in memory by now, so the file can go before the sending starts. The
            // next job packs to the same path.
            DeleteFile(ParcelPath);
            message = BuildMailMessage(ComInfo, r.Address, copy, ToInfo.Subject, ToInfo.Body,
                                       {{ExtractFileName(ParcelPath), parcel}}, SMTPInfo.ConnectionName);
        } catch (const EMailError& e) {
            // A parcel that cannot be packed or read, or a message that cannot be built, fails
            // this job alone; the file is removed in case it was already written.
            DeleteFile(ParcelPath);
            r.Error = e.Message();
            continue;
        }
        Log("Sending " + std::to_string(Jobs[i].Files.size()) + " file(s) to " + r.Address);
        bool fatal = false;
        r.Error = connection.Send(ComInfo.FromAddress, Recipients(r.Address, copy), message, fatal);
        r.Sent = r.Error.empty();
        Log(r.Sent ? "Sent to " + r.Address : "Not sent to " + r.Address + ": " + r.Error);
        // An ordinary refusal, such as one recipient being rejected, leaves stopped empty, and the
        // next job is tried on the same connection.
        if (fatal) stopped = r.Error;
    }
    return results;
}

void RunMailSender(const std::vector<TMailJob>& Jobs, const TSMTPConnectInfo& SMTPInfo,
                   const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo,
                   const std::string& ParcelPath) {
    std::vector<TMailJobResult> results = SendMailJobs(Jobs, SMTPInfo, ComInfo, ToInfo, ParcelPath);
    // With no results any_of is false, so an empty job list counts as success.
    bool failed = std::any_of(results.begin(), results.end(), [](const TMailJobResult& r) { return !r.Sent; });
    if (!failed) return;
    // The text has to be made first, because the next line moves the results away.
    std::string text = FailureText(results);
    throw EMailSendError(std::move(text), std::move(results));
}

std::string MailFolderQuestion(const TMailFolderRequest& Request, const std::string& Recipient) {
    std::string text = CaseMessageTxt("Папка: ", "Folder: ") + Request.Folder + "\n";
    text += CaseMessageTxt("Файлы", "Files") + " (" + std::to_string(Request.Files.size()) + "):\n";
    const size_t shown = 20;
    // Long lists are cut to keep the box readable: 25 files show 20 names and then "and 5 more".
    for (size_t i = 0; i < Request.Files.size() && i < shown; ++i)
        text += "  " + RelativeName(Request.Folder, Request.Files[i]) + "\n";
    if (Request.Files.size() > shown)
        text += "  " + CaseMessageTxt("и ещё ", "and ") + std::to_string(Request.Files.size() - shown) +
                CaseMessageTxt("", " more") + "\n";
    text += CaseMessageTxt("Получатель: ", "Recipient: ") + Recipient + "\n";
    text += Request.ToPack
                ? CaseMessageTxt("Файлы будут упакованы в Reports.zip.", "The files go packed into Reports.zip.")
                : CaseMessageTxt("Файлы будут вложены по одному.", "The files go attached one by one.");
    text += "\n";
    if (Request.RecyClear)
        text +=
            CaseMessageTxt("После отправки файлы будут удалены.", "The files are deleted once they are sent.") + "\n";
    text += CaseMessageTxt("Отправить?", "Send them?");
    return text;
}

bool SendFolderFilesByEMail(const std::string& Folder, bool FixedAddress, const TSMTPConnectInfo& SMTPInfo,
                            const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo, bool ToPack,
                            bool RecyClear) {
    CheckAll(SMTPInfo, ComInfo, ToInfo);
    TSmtpSettings settings;
    ReadSettings(SMTPInfo, settings);

    TMailFolderRequest request;
    request.Folder = ExcludeTrailingPathDelimiter(Trim(Folder));
    request.FixedAddress = FixedAddress;
    request.ToPack = ToPack;
    request.RecyClear = RecyClear;
    if (request.Folder.empty() || !DirectoryExists(request.Folder))
        throw EMailError("The folder \"" + request.Folder + "\" does not exist");
    std::error_code ec;
    for (fs::recursive_directory_iterator it(request.Folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) request.Files.push_back(it->path().string());
    if (ec) throw EMailError("The folder \"" + request.Folder + "\" cannot be read: " + ec.message());
    // Directory iteration has no defined order; sorting gives the question box, the parcel and the
    // attachments the same one.
    std::sort(request.Files.begin(), request.Files.end());
    if (request.Files.empty()) {
        MessageBox(GetActiveWindow(),
                   CaseMessageTxt("В папке нет файлов для отправки: ", "There are no files to send in the folder ") +
                       request.Folder,
                   Caption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    request.Recipient = Trim(ToInfo.Recipient);
    // The folder's name is proposed only when the caller says the folder belongs to one address
    // and the name is itself a valid address.
    if (request.Recipient.empty() && FixedAddress && IsValidMailAddress(ExtractFileName(request.Folder)))
        request.Recipient = ExtractFileName(request.Folder);

    TMailFolderAnswer answer;
    // A hook is asked even when no recipient can be proposed, since it may supply one. The plain
    // question box cannot, so that case ends with an error box.
    if (TMailFolderDialogHook hook = FolderDialogHook()) {
        answer = hook(request);
    } else if (request.Recipient.empty()) {
        MessageBox(
            GetActiveWindow(),
            CaseMessageTxt("Не указан получатель для папки ", "No recipient is given for the folder ") + request.Folder,
            Caption(), MB_OK | MB_ICONERROR);
        return false;
    } else {
        answer.Recipient = request.Recipient;
        // "No" is the default button, so pressing Enter by reflex neither sends nor deletes
        // anything.
        answer.Send = MessageBox(GetActiveWindow(), MailFolderQuestion(request, request.Recipient), Caption(),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    if (!answer.Send) return false;
    std::string recipient = Trim(answer.Recipient);
    // The hook may return any text, so the answer is checked again here, before any file is read.
    CheckMailAddress(recipient, "recipient");

    std::vector<TMailAttachment> attachments;
    if (ToPack) {
        std::string temp = (fs::temp_directory_path() / "quillon-mail-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so afterwards temp holds the
        // real folder name.
        if (!mkdtemp(temp.data())) throw EMailError("Cannot make a temporary folder for the parcel");
        // Removes the temporary folder at the end of this block, also when packing or reading
        // throws. The error_code form of remove_all keeps a failed removal from throwing out of
        // the destructor.
        struct TRemove {
            std::string Path;
            ~TRemove() {
                std::error_code e;
                fs::remove_all(Path, e);
            }
        } remove{temp};
        std::string parcel = temp + "/Reports.zip";
        PackMailParcel(parcel, request.Files);
        attachments.push_back({"Reports.zip", ReadFileBytes(parcel)});
    } else {
        for (const std::string& f : request.Files) attachments.push_back({ExtractFileName(f), ReadFileBytes(f)});
    }
    std::string copy = Trim(ToInfo.Copy);
    std::string message =
        BuildMailMessage(ComInfo, recipient, copy, ToInfo.Subject, ToInfo.Body, attachments, SMTPInfo.ConnectionName);

    TSmtpConnection connection(settings);
    Log("Sending " + std::to_string(request.Files.size()) + " file(s) of " + request.Folder + " to " + recipient);
    bool fatal = false;
    std::string error = connection.Send(ComInfo.FromAddress, Recipients(recipient, copy), message, fatal);
    // Throwing here comes before the deletion below, so a failed send leaves the files in place.
    // The fatal flag is not looked at, as there is no further message to hold back.
    if (!error.empty()) {
        Log("Not sent to " + recipient + ": " + error);
        std::vector<TMailJobResult> results{{ExtractFileName(request.Folder), recipient, false, error}};
        std::string text = FailureText(results);
        throw EMailSendError(std::move(text), std::move(results));
    }
    Log("Sent to " + recipient);

    std::string notDeleted;
    // Goes by the list collected before the question, so files that arrived in the folder
    // meanwhile stay, as do the subfolders. A file that cannot be deleted only changes the closing
    // box to a warning; the result is still true because the message went out.
    if (RecyClear)
        for (const std::string& f : request.Files)
            if (!DeleteFile(f)) notDeleted += "\n  " + f;
    std::string done = CaseMessageTxt("Отправлено файлов: ", "Files sent: ") + std::to_string(request.Files.size()) +
                       CaseMessageTxt(", получатель ", ", to ") + recipient;
    if (!notDeleted.empty())
        MessageBox(
            GetActiveWindow(),
            done + "\n" + CaseMessageTxt("Не удалось удалить:", "These files could not be deleted:") + notDeleted,
            Caption(), MB_OK | MB_ICONWARNING);
    else
        MessageBox(GetActiveWindow(), done, Caption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
