#pragma once
// The mail sender of DedErarUzav.dll: packs report files into the parcel "Reports.zip" and sends it
// by SMTP, one message per recipient; and the dialog that sends the files of a folder. The SMTP
// conversation itself (libcurl) is in libquillonsmtp.so beside this library, loaded on the first
// message (see libs/SmtpTransport.h); a file missing or of another version fails the send with an
// EMailError naming it.
//
// Connection (TSMTPConnectInfo):
// - UseSSL: TLS with the server's certificate and host name checked, always. Implicit TLS (smtps)
//   on port 465, STARTTLS (required: a server that does not offer it is an error) on any other port;
//   the host parameter "E-MAIL&TLS" = "implicit" or "starttls" chooses against the port.
// - NeedPassword: the user and password are sent only over TLS. Asking for a password without
//   UseSSL is refused before anything is connected, as are an empty user or password.
// - Without UseSSL and without a password the message goes in plain SMTP (a local relay).
// - The password is never logged, shown, written or put into an error text.
// Further settings, host parameters of the [E-MAIL] section (all optional):
//   CAFile   a PEM file of trusted certificates used instead of the system's store
//   TLS      "implicit" or "starttls" (see above)
//   Timeout  seconds to wait for the server to connect or answer (default 60); a transfer that
//            stalls that long is ended too
//
// Addresses (sender, recipient, copy): one address each, "local@domain" in printable ASCII, no
// blanks, no line breaks, exactly one "@", none of < > ( ) [ ] \ , ; : " — anything else is refused,
// so no address or text can add SMTP commands or mail headers.
//
// Message: UTF-8 whatever the charset field says; the subject and the names go as encoded words,
// the body and the attachments in base64.

#include "libs/DedErarUzav.h"
#include "rtl/System.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A configuration, an address or a file that the sender refuses; nothing was sent.
RTL_DECLARE_EXCEPTION(EMailError, Exception)

// One message to send: the files go packed into the parcel.
struct TMailJob {
    std::string Key;                 // the queue key the job came from (a folder name)
    std::string Address;             // the recipient as given; never derived from the key
    std::vector<std::string> Files;  // full names of the files to send
};

struct TMailJobResult {
    std::string Key;
    std::string Address;
    bool Sent = false;
    std::string Error;  // why it was not sent
};

// Some messages were not sent. Results holds every job in order, sent or not; the text names the
// jobs that failed and why.
class EMailSendError : public EMailError {
public:
    EMailSendError(std::string Message, std::vector<TMailJobResult> AResults)
        : EMailError(std::move(Message)), Results(std::move(AResults)) {}
    std::string ClassName() const override { return "EMailSendError"; }
    std::vector<TMailJobResult> Results;
    std::vector<std::string> FailedKeys() const;
    std::vector<std::string> SentKeys() const;
};

// The object of a job line that knows its recipient's address as given. The queue's key is the
// address made into a folder name, which may differ from the address; the sender never mails to a
// key.
class IMailJobRecipient {
public:
    virtual ~IMailJobRecipient() = default;
    virtual std::string MailRecipient() const = 0;
};

// --- checks ---
// True for one address as described above.
bool IsValidMailAddress(std::string_view Address);
// Raises EMailError naming What ("recipient", "sender" ...) and the reason.
void CheckMailAddress(std::string_view Address, const std::string& What);
// Checks the connection and the sender's address without connecting; raises EMailError.
void CheckMailConfiguration(const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo);

// --- the parcel ---
// The name a file gets inside the parcel: its base name with control characters, path separators
// and the characters * : < > ? | " made "_", leading and trailing blanks and dots removed ("file"
// when nothing is left).
std::string ParcelEntryName(std::string_view FileName);
// Packs the files into ParcelPath: written under a temporary name beside it and renamed when
// complete, so a failure leaves no parcel and an existing one untouched. Equal entry names get
// "_2", "_3" ... before the extension. EMailError when there is no file, a file cannot be read or
// the folder of ParcelPath does not exist.
void PackMailParcel(const std::string& ParcelPath, const std::vector<std::string>& Files);

// --- the message ---
// Base64 without line breaks.
std::string MailBase64(std::string_view Data);
struct TMailAttachment {
    std::string FileName;  // the name the recipient sees
    std::string Content;   // the bytes
};
// The whole message (headers and MIME body, CR LF line ends). The addresses are checked.
std::string BuildMailMessage(const TEMailMessageComInfo& ComInfo, const std::string& Recipient, const std::string& Copy,
                             const std::string& Subject, const std::string& Body,
                             const std::vector<TMailAttachment>& Attachments, const std::string& Mailer);

// --- sending ---
// Sends each job as one message to its address (and the copy address of ToInfo) with the parcel
// packed at ParcelPath as its attachment; the parcel is removed after each message. A job without
// an address or without files is not sent. A connection that cannot be made (refused, timed out, TLS
// or login failing) ends the sending: the jobs after it are not sent either. Returns every job's
// result; raises EMailError before anything is sent when the configuration is refused.
std::vector<TMailJobResult> SendMailJobs(const std::vector<TMailJob>& Jobs, const TSMTPConnectInfo& SMTPInfo,
                                         const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo,
                                         const std::string& ParcelPath);
// SendMailJobs, raising EMailSendError when any job was not sent.
void RunMailSender(const std::vector<TMailJob>& Jobs, const TSMTPConnectInfo& SMTPInfo,
                   const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo,
                   const std::string& ParcelPath);

// The conversation with the server, line by line, for diagnostics; login data are replaced by
// "<hidden>". Empty: nothing is traced.
using TMailLogHook = std::function<void(const std::string& Line)>;
void SetMailLogHook(TMailLogHook Hook);

// --- sending a folder's files ---
struct TMailFolderRequest {
    std::string Folder;
    bool FixedAddress = false;       // the folder of one address
    std::vector<std::string> Files;  // the files found, full names, sorted
    std::string Recipient;           // the proposed recipient ("" when none can be proposed)
    bool ToPack = true;
    bool RecyClear = true;  // the files are deleted once sent
};
struct TMailFolderAnswer {
    bool Send = false;
    std::string Recipient;
};
// How the host asks the operator. Without a hook a question box goes to the message sink: it offers
// the proposed recipient (with none, an error box and nothing is sent).
using TMailFolderDialogHook = std::function<TMailFolderAnswer(const TMailFolderRequest& Request)>;
void SetMailFolderDialogHook(TMailFolderDialogHook Hook);
// The question box text of the request (for hooks that confirm through the message sink).
std::string MailFolderQuestion(const TMailFolderRequest& Request, const std::string& Recipient);

// The dialog: lists the folder's files (its subfolders included; links are not followed), asks for
// the recipient and a confirmation, and sends them in one message: packed into "Reports.zip" with
// ToPack, else attached one by one. The recipient proposed is ToInfo.Recipient, else, for the
// folder of one address, the folder's name when it is an address. With RecyClear the files sent are
// deleted afterwards. Returns True when the message was sent; False when there was nothing to send
// or the operator declined. EMailError for a refused configuration, folder or recipient;
// EMailSendError when sending failed (nothing is deleted then).
bool SendFolderFilesByEMail(const std::string& Folder, bool FixedAddress, const TSMTPConnectInfo& SMTPInfo,
                            const TEMailMessageComInfo& ComInfo, const TEMailMessageToInfo& ToInfo, bool ToPack,
                            bool RecyClear);
