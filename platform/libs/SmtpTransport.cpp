// The SMTP transport over libcurl (libquillonsmtp.so). It depends on nothing of ours but its header,
// so that loading it brings in libcurl and nothing else.

#include "libs/SmtpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>

#define QUILLON_SMTP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The writes go through a volatile pointer so that the compiler cannot drop them as dead stores.
// Clearing comes last because the loop needs the size.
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
        // Without the cast, bytes of UTF-8 text from 0x80 up could be negative and would be
        // blanked as control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7F) ? ' ' : ch;
    }
    return out;
}

// Only a to z are folded, whatever the locale, so "auth" in the text matches the prefix "AUTH".
bool StartsAscii(std::string_view prefix, std::string_view text) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(prefix[i]), b = static_cast<unsigned char>(text[i]);
        if (a >= 'a' && a <= 'z') a -= 32;
        if (b >= 'a' && b <= 'z') b -= 32;
        if (a != b) return false;
    }
    return true;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would never end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Global initialisation runs once per process, even when several threads create connections at the
// same time.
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
        // Any other code is taken as trouble with this message only, so the caller may go on with
        // the next one.
        default:
            return false;
    }
}

// Building a std::string from a null pointer is undefined, so null settings become empty strings.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

class TSmtpConnection final : public ISmtpTransport {
public:
    explicit TSmtpConnection(const TSmtpTransportSettings& s)
        : FUrl(Text(s.Url)), FTls(s.Tls != 0), FLogin(s.Login != 0), FUser(Text(s.User)),
          FPassword(Text(s.Password)), FCAFile(Text(s.CAFile)), FTimeoutSec(s.TimeoutSec), FLog(s.Log),
          FLogContext(s.LogContext) {
        // Null and empty secrets are left out, since ReplaceAll cannot take an empty search text.
        for (size_t i = 0; i < s.SecretCount; ++i)
            if (s.Secrets[i] && *s.Secrets[i]) FSecrets.emplace_back(s.Secrets[i]);
        GlobalInit();
        // May be null; the factory asks Started() and never hands out a connection without a
        // handle.
        FCurl = curl_easy_init();
    }
    ~TSmtpConnection() override {
        // The handle goes first: closing the connection can still call Trace, which needs the
        // secrets to hide them. Once wiped they are empty strings, which ReplaceAll must not get.
        if (FCurl) curl_easy_cleanup(FCurl);
        Wipe(FPassword);
        for (std::string& s : FSecrets) Wipe(s);
    }
    TSmtpConnection(const TSmtpConnection&) = delete;
    TSmtpConnection& operator=(const TSmtpConnection&) = delete;

    bool Started() const { return FCurl != nullptr; }

    // Sets every option anew, runs one blocking transfer and turns the result into an error text.
    // During the transfer libcurl calls Read for the message and Trace for the conversation, both
    // on this object, so a connection serves one Send at a time.
    std::string Send(const std::string& from, const std::vector<std::string>& recipients, const std::string& message,
                     bool& fatal) override {
        fatal = false;
        CURL* c = FCurl;
        // The reset drops the options of the previous message but keeps the open connection, which
        // the next message can reuse.
        curl_easy_reset(c);
        FMessage = &message;
        FOffset = 0;
        FInAuth = false;
        FRefusal.clear();
        // Starts empty because libcurl does not fill it for every failure.
        char errorBuffer[CURL_ERROR_SIZE] = {0};

        curl_easy_setopt(c, CURLOPT_URL, FUrl.c_str());
        // A URL with any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which counts as
        // fatal.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // Signals stay on: libcurl then keeps a server that closes the connection from raising
        // SIGPIPE in the host.
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, FTimeoutSec);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, FTimeoutSec);
        // Less than one byte per second over the whole timeout ends the transfer. There is no
        // limit on the total time, so a large message may take long as long as it moves.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, FTimeoutSec);
        if (FTls) {
            // With CURLUSESSL_ALL a server that offers no STARTTLS makes the transfer fail instead
            // of going on in clear text.
            curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
            // The value 2 demands that the certificate names the host of the URL.
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
            // This sets the lowest version accepted; newer ones may still be negotiated.
            curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
            if (!FCAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, FCAFile.c_str());
        } else {
            curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        }
        if (FLogin) {
            curl_easy_setopt(c, CURLOPT_USERNAME, FUser.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, FPassword.c_str());
        }
        // An empty sender gives "<>", the null return path of SMTP.
        std::string mailFrom = "<" + from + ">";
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
        curl_slist* rcpt = nullptr;
        for (const std::string& r : recipients) {
            curl_slist* next = curl_slist_append(rcpt, ("<" + r + ">").c_str());
            // A failed append leaves the old list untouched, so it is kept in rcpt until then and
            // freed here.
            if (!next) {
                curl_slist_free_all(rcpt);
                return "out of memory";
            }
            rcpt = next;
        }
        // libcurl keeps only the pointer to this list, so it may be freed only after the transfer.
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &TSmtpConnection::Read);
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        // Trace is called only in verbose mode. It is needed even without a log, because Trace
        // also collects the server's refusal.
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &TSmtpConnection::Trace);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);

        CURLcode code = curl_easy_perform(c);
        curl_slist_free_all(rcpt);
        // The message belongs to the caller and may be gone after the return; with null here Read
        // reports the end of data.
        FMessage = nullptr;
        if (code == CURLE_OK) return "";
        fatal = IsConnectionFailure(code);
        std::string why = curl_easy_strerror(code);
        std::string detail = Printable(errorBuffer);
        // With the code text "A", the detail "B" and the refusal "550 no", the result is: A: B
        // (the server answered "550 no").
        if (!detail.empty() && detail != why) why += ": " + detail;
        if (!FRefusal.empty()) why += " (the server answered \"" + FRefusal + "\")";
        return Hide(why);
    }

private:
    std::string FUrl;
    bool FTls;
    bool FLogin;
    std::string FUser;
    std::string FPassword;
    std::string FCAFile;
    long FTimeoutSec;
    void (*FLog)(void*, const char*);
    void* FLogContext;
    std::vector<std::string> FSecrets;
    CURL* FCurl = nullptr;
    const std::string* FMessage = nullptr;
    size_t FOffset = 0;
    bool FInAuth = false;
    std::string FRefusal;

    // The text with the password, in any of its wire forms, replaced.
    std::string Hide(std::string text) const {
        for (const std::string& s : FSecrets) text = ReplaceAll(std::move(text), s, "<hidden>");
        return text;
    }

    void Log(const std::string& line) const {
        if (FLog) FLog(FLogContext, line.c_str());
    }

    // Copies the next piece and moves the offset; returning 0 ends the message. With a buffer of
    // 16384 bytes, a message of 100000 takes six full calls, one of 1696 bytes and a last one that
    // returns 0.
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
        try {
            std::string line = Printable(std::string_view(data, size));
            switch (type) {
                case CURLINFO_HEADER_OUT:
                    // Login data never reach the log: the AUTH command and every answer to the
                    // server's challenges are hidden.
                    if (StartsAscii("AUTH", line)) {
                        me->FInAuth = true;
                        // Position 5 is just behind "AUTH ", so the blank found ends the mechanism
                        // name: "AUTH PLAIN abcd" becomes "AUTH PLAIN <hidden>". Without a further
                        // blank the whole line stays and gets the mark.
                        size_t blank = line.find(' ', 5);
                        line = (blank == std::string::npos ? line : line.substr(0, blank)) + " <hidden>";
                    } else if (me->FInAuth)
                        line = "<hidden>";
                    me->Log("> " + me->Hide(line));
                    break;
                case CURLINFO_HEADER_IN:
                    // 334 is a challenge, so the client's next line is still login data. Any other
                    // answer ends the login.
                    if (!StartsAscii("334", line)) me->FInAuth = false;
                    // Hidden before it is stored, as the refusal also goes into the error text.
                    line = me->Hide(line);
                    // The first refusal is what the error shows (the later ones answer the QUIT after it).
                    if (me->FRefusal.empty() && !line.empty() && (line[0] == '4' || line[0] == '5'))
                        me->FRefusal = line;
                    me->Log("< " + line);
                    break;
                case CURLINFO_TEXT:
                    me->Log("* " + me->Hide(line));
                    break;
                // The message body and the raw TLS data arrive under other types and are not
                // logged.
                default:
                    break;
            }
        } catch (...) {
            // Nothing may unwind through libcurl; a line that cannot be made is not traced.
        }
        return 0;
    }
};

void SetError(char* error, size_t size, const char* text) {
    // A text longer than the buffer is cut and still terminated.
    if (error && size > 0) std::snprintf(error, size, "%s", text);
}

}  // namespace

QUILLON_SMTP_EXPORT unsigned QuillonSmtpTransportVersion() { return kSmtpTransportVersion; }

QUILLON_SMTP_EXPORT ISmtpTransport* QuillonSmtpTransportCreate(const TSmtpTransportSettings* settings, char* error,
                                                               size_t errorSize) {
    // Cleared first, so that a successful call leaves an empty error text.
    SetError(error, errorSize, "");
    if (!settings) {
        SetError(error, errorSize, "no connection settings");
        return nullptr;
    }
    // No exception may leave through the C interface, so each one becomes an error text and a null
    // result.
    try {
        auto* connection = new TSmtpConnection(*settings);
        if (connection->Started()) return connection;
        delete connection;
        SetError(error, errorSize, "The mail sender cannot start (libcurl)");
    } catch (const std::bad_alloc&) {
        SetError(error, errorSize, "out of memory");
    } catch (...) {
        SetError(error, errorSize, "The mail sender cannot start (libcurl)");
    }
    return nullptr;
}

// The exports have exactly the types the sender casts them to.
[[maybe_unused]] static constexpr TSmtpTransportVersionFn kVersionCheck = &QuillonSmtpTransportVersion;
[[maybe_unused]] static constexpr TSmtpTransportCreateFn kCreateCheck = &QuillonSmtpTransportCreate;
