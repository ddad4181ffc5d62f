// The mail sender over libcurl's SMTP, and the dialog that sends a folder's files.

#include "libs/MailSender.h"

#include "libs/ResourcePack.h"
#include "libs/ZozODUded.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/Windows.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {

TMailLogHook& LogHook() {
    static TMailLogHook hook;
    return hook;
}

TMailFolderDialogHook& FolderDialogHook() {
    static TMailFolderDialogHook hook;
    return hook;
}

void Log(const std::string& line) {
    TMailLogHook hook = LogHook();
    if (hook) hook(line);
}

void Wipe(std::string& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

// Printable text of one line from the server or from curl: no control characters reach a log.
std::string Printable(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    std::string out;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7F) ? ' ' : ch;
    }
    return out;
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

    ~TSmtpSettings() { Wipe(Password); }
    TSmtpSettings() = default;
    TSmtpSettings(const TSmtpSettings&) = delete;
    TSmtpSettings& operator=(const TSmtpSettings&) = delete;

    // The password in every form it may take on the wire, to keep it out of texts.
    std::vector<std::string> Secrets() const {
        std::vector<std::string> s;
        if (Password.size() < 3) return s;
        s.push_back(Password);
        s.push_back(MailBase64(Password));
        s.push_back(MailBase64(std::string(1, '\0') + User + std::string(1, '\0') + Password));
        s.push_back(MailBase64(User + std::string(1, '\0') + User + std::string(1, '\0') + Password));
        return s;
    }
};

std::string HostParamText(std::string_view name) {
    Variant v;
    return FindHostParam(name, v) ? Trim(VarToStr(v)) : std::string();
}

void ReadSettings(const TSMTPConnectInfo& info, TSmtpSettings& s) {
    std::string tls = LowerCase(HostParamText("E-MAIL&TLS"));
    if (!tls.empty() && tls != "implicit" && tls != "starttls")
        throw EMailError("E-MAIL&TLS must be \"implicit\" or \"starttls\"");
    std::string timeout = HostParamText("E-MAIL&Timeout");
    if (!timeout.empty()) {
        int t = 0;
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
    if (port == 0) port = info.UseSSL && tls != "starttls" ? 465 : 25;
    s.Url = std::string(implicit ? "smtps://" : "smtp://") + Trim(info.Server) + ":" + std::to_string(port);
    s.Login = info.NeedPassword;
    if (s.Login) {
        s.User = info.User;
        s.Password = info.Password;
    }
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Failures after which the next message would fail the same way.
bool IsConnectionFailure(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_USE_SSL_FAILED:
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
            return true;
        default:
            return false;
    }
}

class TSmtpConnection {
public:
    explicit TSmtpConnection(const TSmtpSettings& settings) : FSettings(settings), FSecrets(settings.Secrets()) {
        GlobalInit();
        FCurl = curl_easy_init();
        if (!FCurl) throw EMailError("The mail sender cannot start (libcurl)");
    }
    ~TSmtpConnection() {
        if (FCurl) curl_easy_cleanup(FCurl);
        for (std::string& s : FSecrets) Wipe(s);
    }
    TSmtpConnection(const TSmtpConnection&) = delete;
    TSmtpConnection& operator=(const TSmtpConnection&) = delete;

    // "" when sent, else why not; Fatal tells whether the connection itself failed.
    std::string Send(const std::string& from, const std::vector<std::string>& recipients, const std::string& message,
                     bool& fatal) {
        fatal = false;
        CURL* c = FCurl;
        curl_easy_reset(c);
        FMessage = &message;
        FOffset = 0;
        FInAuth = false;
        FRefusal.clear();
        char errorBuffer[CURL_ERROR_SIZE] = {0};

        curl_easy_setopt(c, CURLOPT_URL, FSettings.Url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // Signals stay on: libcurl then keeps a server that closes the connection from raising
        // SIGPIPE in the host.
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, FSettings.TimeoutSec);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, FSettings.TimeoutSec);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, FSettings.TimeoutSec);
        if (FSettings.Tls) {
            curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
            if (!FSettings.CAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, FSettings.CAFile.c_str());
        } else {
            curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        }
        if (FSettings.Login) {
            curl_easy_setopt(c, CURLOPT_USERNAME, FSettings.User.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, FSettings.Password.c_str());
        }
        std::string mailFrom = "<" + from + ">";
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
        curl_slist* rcpt = nullptr;
        for (const std::string& r : recipients) {
            curl_slist* next = curl_slist_append(rcpt, ("<" + r + ">").c_str());
            if (!next) {
                curl_slist_free_all(rcpt);
                return "out of memory";
            }
            rcpt = next;
        }
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &TSmtpConnection::Read);
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &TSmtpConnection::Trace);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);

        CURLcode code = curl_easy_perform(c);
        curl_slist_free_all(rcpt);
        FMessage = nullptr;
        if (code == CURLE_OK) return "";
        fatal = IsConnectionFailure(code);
        std::string why = curl_easy_strerror(code);
        std::string detail = Printable(errorBuffer);
        if (!detail.empty() && detail != why) why += ": " + detail;
        if (!FRefusal.empty()) why += " (the server answered \"" + FRefusal + "\")";
        return Hide(why);
    }

    // The text with the password, in any of its wire forms, replaced.
    std::string Hide(std::string text) const {
        for (const std::string& s : FSecrets)
            if (!s.empty()) text = StringReplaceAll(text, s, "<hidden>");
        return text;
    }

private:
    const TSmtpSettings& FSettings;
    std::vector<std::string> FSecrets;
    CURL* FCurl = nullptr;
    const std::string* FMessage = nullptr;
    size_t FOffset = 0;
    bool FInAuth = false;
    std::string FRefusal;

    static size_t Read(char* buffer, size_t size, size_t count, void* self) {
        auto* me = static_cast<TSmtpConnection*>(self);
        if (!me->FMessage) return 0;
        size_t n = std::min(size * count, me->FMessage->size() - me->FOffset);
        std::memcpy(buffer, me->FMessage->data() + me->FOffset, n);
        me->FOffset += n;
        return n;
    }

    static int Trace(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* me = static_cast<TSmtpConnection*>(self);
        std::string line = Printable(std::string_view(data, size));
        switch (type) {
            case CURLINFO_HEADER_OUT:
                // Login data never reach the log: the AUTH command and every answer to the server's
                // challenges are hidden.
                if (StartsText("AUTH", line)) {
                    me->FInAuth = true;
                    size_t blank = line.find(' ', 5);
                    line = (blank == std::string::npos ? line : line.substr(0, blank)) + " <hidden>";
                } else if (me->FInAuth)
                    line = "<hidden>";
                Log("> " + me->Hide(line));
                break;
            case CURLINFO_HEADER_IN:
                if (!StartsText("334", line)) me->FInAuth = false;
                line = me->Hide(line);
                // The first refusal is what the error shows (the later ones answer the QUIT after it).
                if (me->FRefusal.empty() && !line.empty() && (line[0] == '4' || line[0] == '5')) me->FRefusal = line;
                Log("< " + line);
                break;
            case CURLINFO_TEXT:
                Log("* " + me->Hide(line));
                break;
            default:
                break;
        }
        return 0;
    }
};

std::string ReadFileBytes(const std::string& fileName) {
    std::string content;
    if (!ReadWholeFile(fileName, content)) throw EMailError("The file \"" + fileName + "\" cannot be read");
    return content;
}

std::vector<std::string> Recipients(const std::string& address, const std::string& copy) {
    std::vector<std::string> r{address};
    if (!copy.empty() && !SameText(copy, address)) r.push_back(copy);
    return r;
}

void CheckAll(const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo,
              const TEMailMessageToInfo& ToInfo) {
    CheckMailConfiguration(SMTPInfo, ComInfo);
    if (!Trim(ToInfo.Copy).empty()) CheckMailAddress(Trim(ToInfo.Copy), "copy");
}

std::string FailureText(const std::vector<TMailJobResult>& results) {
    std::string text = "Sending by e-mail failed:";
    for (const TMailJobResult& r : results) {
        if (r.Sent) continue;
        text += "\n" + (r.Address.empty() ? "\"" + r.Key + "\"" : r.Address) + ": " + r.Error;
    }
    return text;
}

std::string Caption() { return CaseMessageTxt("Отправка по e-mail", "Sending by e-mail"); }

std::string RelativeName(const std::string& folder, const std::string& file) {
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
    for (const TMailJob& job : Jobs) results.push_back({job.Key, Trim(job.Address), false, ""});
    if (Jobs.empty()) return results;
    if (ExtractFileName(ParcelPath).empty() || !DirectoryExists(ExtractFileDir(ParcelPath)))
        throw EMailError("The folder of the parcel \"" + ParcelPath + "\" does not exist");

    TSmtpConnection connection(settings);
    std::string copy = Trim(ToInfo.Copy);
    std::string stopped;  // why the connection failed, for the jobs after it
    for (size_t i = 0; i < Jobs.size(); ++i) {
        TMailJobResult& r = results[i];
        if (!stopped.empty()) {
            r.Error = "not tried: " + stopped;
            continue;
        }
        if (r.Address.empty()) {
            r.Error = "no recipient address is known for it";
            continue;
        }
        if (!IsValidMailAddress(r.Address)) {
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
            DeleteFile(ParcelPath);
            message = BuildMailMessage(ComInfo, r.Address, copy, ToInfo.Subject, ToInfo.Body,
                                       {{ExtractFileName(ParcelPath), parcel}}, SMTPInfo.ConnectionName);
        } catch (const EMailError& e) {
            DeleteFile(ParcelPath);
            r.Error = e.Message();
            continue;
        }
        Log("Sending " + std::to_string(Jobs[i].Files.size()) + " file(s) to " + r.Address);
        bool fatal = false;
        r.Error = connection.Send(ComInfo.FromAddress, Recipients(r.Address, copy), message, fatal);
        r.Sent = r.Error.empty();
        Log(r.Sent ? "Sent to " + r.Address : "Not sent to " + r.Address + ": " + r.Error);
        if (fatal) stopped = r.Error;
    }
    return results;
}

void RunMailSender(const std::vector<TMailJob>& Jobs, const TSMTPConnectInfo& SMTPInfo,
                   const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo,
                   const std::string& ParcelPath) {
    std::vector<TMailJobResult> results = SendMailJobs(Jobs, SMTPInfo, ComInfo, ToInfo, ParcelPath);
    bool failed = std::any_of(results.begin(), results.end(), [](const TMailJobResult& r) { return !r.Sent; });
    if (!failed) return;
    std::string text = FailureText(results);
    throw EMailSendError(std::move(text), std::move(results));
}

std::string MailFolderQuestion(const TMailFolderRequest& Request, const std::string& Recipient) {
    std::string text = CaseMessageTxt("Папка: ", "Folder: ") + Request.Folder + "\n";
    text += CaseMessageTxt("Файлы", "Files") + " (" + std::to_string(Request.Files.size()) + "):\n";
    const size_t shown = 20;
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
    std::sort(request.Files.begin(), request.Files.end());
    if (request.Files.empty()) {
        MessageBox(GetActiveWindow(),
                   CaseMessageTxt("В папке нет файлов для отправки: ", "There are no files to send in the folder ") +
                       request.Folder,
                   Caption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    request.Recipient = Trim(ToInfo.Recipient);
    if (request.Recipient.empty() && FixedAddress && IsValidMailAddress(ExtractFileName(request.Folder)))
        request.Recipient = ExtractFileName(request.Folder);

    TMailFolderAnswer answer;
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
        answer.Send = MessageBox(GetActiveWindow(), MailFolderQuestion(request, request.Recipient), Caption(),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    if (!answer.Send) return false;
    std::string recipient = Trim(answer.Recipient);
    CheckMailAddress(recipient, "recipient");

    std::vector<TMailAttachment> attachments;
    if (ToPack) {
        std::string temp = (fs::temp_directory_path() / "quillon-mail-XXXXXX").string();
        if (!mkdtemp(temp.data())) throw EMailError("Cannot make a temporary folder for the parcel");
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
    if (!error.empty()) {
        Log("Not sent to " + recipient + ": " + error);
        std::vector<TMailJobResult> results{{ExtractFileName(request.Folder), recipient, false, error}};
        std::string text = FailureText(results);
        throw EMailSendError(std::move(text), std::move(results));
    }
    Log("Sent to " + recipient);

    std::string notDeleted;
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
