// The mail sender's checks, the parcel and the message text.

#include "libs/MailSender.h"

#include "rtl/SysUtils.h"
#include "win/Files.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Refused anywhere in an address. This also rules out quoted local parts and bracketed address
// literals as domains, which the mail standards would allow.
constexpr std::string_view kAddressSpecials = "<>()[]\\,;:\"";

// Returns "" for an acceptable address, else the first problem found, worded so that
// CheckMailAddress can append it after "is refused: ".
std::string AddressProblem(std::string_view a) {
    if (a.empty()) return "it is empty";
    // These checks run before the split at "@", so the later ones deal with printable ASCII alone.
    // BuildMailMessage writes addresses unencoded into header lines, where a line break would
    // begin a new header.
    for (char ch : a) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n') return "it holds a line break";
        if (c == ' ' || c == '\t') return "it holds a blank";
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
        if (c >= 0x80) return "it holds a character outside ASCII";
        if (kAddressSpecials.find(ch) != std::string_view::npos) return std::string("it holds \"") + ch + "\"";
    }
    // The second search starts behind the first "@": in "a@b@c" it finds position 3 and the
    // address is refused.
    size_t at = a.find('@');
    if (at == std::string_view::npos || a.find('@', at + 1) != std::string_view::npos)
        return "it must hold exactly one \"@\"";
    std::string_view local = a.substr(0, at), domain = a.substr(at + 1);
    if (local.empty()) return "the part before \"@\" is empty";
    if (domain.empty()) return "the domain is empty";
    // front() and back() need the test for an empty domain above. A dot is not required, so
    // "a@localhost" passes, while "a@b..c" does not.
    if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos)
        return "the domain is not well formed";
    for (char ch : domain)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.'))
            return "the domain is not well formed";
    return "";
}

// Checks the spelling without looking the name up: letters, digits, hyphens and dots, or an
// address in square brackets such as "[::1]".
bool IsSafeHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[' && host.back() == ']') {  // an IPv6 literal
        for (char ch : host.substr(1, host.size() - 2))
            if (!(std::isxdigit(static_cast<unsigned char>(ch)) || ch == ':' || ch == '.')) return false;
        // "[]" gives the loop above nothing to reject, so the length has to refuse it.
        return host.size() > 2;
    }
    for (char ch : host)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.')) return false;
    // A leading dot or hyphen is refused; a trailing dot passes.
    return host.front() != '.' && host.front() != '-';
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// Turns each three bytes into four characters and pads a shorter rest with "=". The result has no
// line breaks, so encoded words can use it directly; Base64Lines adds them for message parts.
std::string MailBase64(std::string_view data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < data.size(); i += 3) {
        // The casts to uint8_t keep a byte of 0x80 or more from being sign-extended into its
        // neighbours' bits where char is signed.
        uint32_t n = (uint32_t(uint8_t(data[i])) << 16) | (uint32_t(uint8_t(data[i + 1])) << 8) | uint8_t(data[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    // One or two bytes are left. "Ma" gives n = 0x4D6100 and the indexes 19, 22 and 4, so "TWE=";
    // "M" alone gives "TQ==".
    if (i < data.size()) {
        uint32_t n = uint32_t(uint8_t(data[i])) << 16;
        if (i + 1 < data.size()) n |= uint32_t(uint8_t(data[i + 1])) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < data.size() ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

namespace {

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64Lines(std::string_view data) {
    std::string b = MailBase64(data), out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    // append() takes what is left when fewer than 76 characters remain. Empty data gives no line
    // at all.
    for (size_t i = 0; i < b.size(); i += 76) {
        out.append(b, i, 76);
        out += "\r\n";
    }
    return out;
}

// Whole code points of UTF-8, at most maxBytes long (at least one code point).
std::vector<std::string_view> Utf8Chunks(std::string_view s, size_t maxBytes) {
    // The chunks are views into s, so the text behind s must outlive them.
    std::vector<std::string_view> chunks;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = std::min(s.size(), start + maxBytes);
        // Moves the cut back while the byte behind it is a continuation byte (10xxxxxx). With a
        // limit of 39 and a two-byte character at bytes 38 and 39, the chunk ends at 38. Stopping
        // at start + 1 keeps the outer loop moving even on malformed text.
        if (end < s.size())
            while (end > start + 1 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        chunks.push_back(s.substr(start, end - start));
        start = end;
    }
    return chunks;
}

// A header text as encoded words, folded so that no line passes 78 characters. Line breaks and
// other control characters become blanks first: a header text is one line.
std::string EncodedWords(std::string_view text) {
    std::string clean(text);
    for (char& ch : clean)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    std::string out;
    // 39 bytes become 52 Base64 characters without padding, and the 12 characters around them make
    // 64. Behind "Organization: " (14 characters) that is exactly 78, so a larger chunk or a
    // longer header name would break the limit.
    for (std::string_view chunk : Utf8Chunks(clean, 39)) {
        // Mail readers drop the white space between adjacent encoded words, so the fold does not
        // appear in the displayed text.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + MailBase64(chunk) + "?=";
    }
    return out;
}

// True for an empty text. Blanks, quotes and backslashes pass too, so a caller that puts the text
// between quotes must have removed those itself.
bool IsPlainPrintable(std::string_view s) {
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

// Percent-encoding of a parameter value (RFC 2231).
std::string ExtendedValue(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    // The prefix names the character set and leaves the language between the two apostrophes
    // empty. The bytes C3 A9 follow as "%C3%A9".
    std::string out = "UTF-8''";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
            out += ch;
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Goes by the extension alone, in any letter case; the content is not looked at. An unknown or
// missing extension gives the general binary type.
std::string ContentTypeOf(std::string_view fileName) {
    std::string ext = LowerCase(ExtractFileExt(fileName));
    if (ext == ".zip") return "application/zip";
    if (ext == ".xlsx" || ext == ".xlsm") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (ext == ".xls") return "application/vnd.ms-excel";
    if (ext == ".doc" || ext == ".rtf") return "application/msword";
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".txt" || ext == ".log") return "text/plain";
    return "application/octet-stream";
}

// Gives two digits per byte: 12 bytes make the 24 digits of a boundary, 16 the 32 of a message id.
std::string RandomHex(size_t bytes) {
    static const char hex[] = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        unsigned v = rd() & 0xFF;
        out += hex[v >> 4];
        out += hex[v & 15];
    }
    return out;
}

// The day and month names come from fixed tables because a mail date needs the English ones
// whatever the locale. The time is taken in UTC, which is what "+0000" states.
std::string MailDate() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// Names are compared in lower case, since an unpacking system may ignore case. "Report.xls"
// followed by "report.xls" gives "report_2.xls", and another "Report.xls" gives "Report_3.xls".
// Each returned name is recorded in taken.
std::string UniqueEntryName(const std::string& name, std::set<std::string>& taken) {
    if (taken.insert(LowerCase(name)).second) return name;
    std::string ext = ExtractFileExt(name);
    std::string base = name.substr(0, name.size() - ext.size());
    for (int n = 2;; ++n) {
        std::string candidate = base + "_" + std::to_string(n) + ext;
        if (taken.insert(LowerCase(candidate)).second) return candidate;
    }
}

// Closes the archive when an exception leaves PackMailParcel early. On the normal path Zip is set
// to null first, so that the handle is not closed twice.
struct TZipCloser {
    zipFile Zip = nullptr;
    ~TZipCloser() {
        if (Zip) zipClose(Zip, nullptr);  // after a failure: the caller removes the file
    }
};

// Stores one file as a deflated entry named `entry` (UTF-8); "" when done, else why not.
std::string AddParcelEntry(zipFile zip, const std::string& file, const std::string& entry) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::strerror(errno);
    std::ifstream in(file, std::ios::binary);
    if (!in) return "the file cannot be read";
    zip_fileinfo info{};
    std::tm t{};
    time_t mtime = st.st_mtime;
    // ZIP time stamps carry no time zone, so local time is stored.
    if (localtime_r(&mtime, &t)) {
        info.tmz_date.tm_sec = static_cast<uInt>(t.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(t.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(t.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(t.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(t.tm_mon);
        // ZIP dates begin with 1980. An older year is raised to it, with month and day kept.
        info.tmz_date.tm_year = static_cast<uInt>(std::max(1980, t.tm_year + 1900));
    }
    // Bit 11 of the entry's flags declares its name to be UTF-8.
    const uLong kUtf8Names = 1u << 11;
    // The classic size fields have 32 bits, so a file of 4294967295 bytes or more needs the ZIP64
    // form. This must be settled before the data is written, hence the size from stat.
    int zip64 = static_cast<unsigned long long>(st.st_size) >= 0xFFFFFFFFull ? 1 : 0;
    // The negative window size asks zlib for raw deflate data without its own header, as ZIP
    // entries need.
    if (zipOpenNewFileInZip4_64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                kUtf8Names, zip64) != ZIP_OK)
        return "the entry cannot be added";
    std::vector<char> buffer(1 << 16);
    // The last read usually comes up short and ends the stream, yet its bytes count: gcount() is
    // taken and written before the loop tests the stream again.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        std::streamsize n = in.gcount();
        if (n > 0 && zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) {
            zipCloseFileInZip(zip);
            return std::string("the parcel cannot be written: ") + std::strerror(errno);
        }
    }
    // Reaching the end of the file also sets the fail state, so bad() is what tells a read error
    // from a normal end.
    if (in.bad()) {
        zipCloseFileInZip(zip);
        return "the file cannot be read";
    }
    // Closing the entry writes out the data still being compressed, so a write error can show up
    // as late as here.
    if (zipCloseFileInZip(zip) != ZIP_OK) return std::string("the parcel cannot be written: ") + std::strerror(errno);
    return "";
}

}  // namespace

// Keeps the order of Results. Each result's key goes either here or into SentKeys, depending on
// its Sent flag.
std::vector<std::string> EMailSendError::FailedKeys() const {
    std::vector<std::string> keys;
    for (const TMailJobResult& r : Results)
        if (!r.Sent) keys.push_back(r.Key);
    return keys;
}

std::vector<std::string> EMailSendError::SentKeys() const {
    std::vector<std::string> keys;
    for (const TMailJobResult& r : Results)
        if (r.Sent) keys.push_back(r.Key);
    return keys;
}

bool IsValidMailAddress(std::string_view Address) { return AddressProblem(Address).empty(); }

// What names the role in the message, such as "sender" or "recipient". Returns quietly for a good
// address and throws EMailError otherwise.
void CheckMailAddress(std::string_view Address, const std::string& What) {
    std::string problem = AddressProblem(Address);
    if (problem.empty()) return;
    // The address is shown only as far as it is printable; the reason says what was wrong.
    std::string shown;
    // Takes at most 120 bytes and turns control characters into "?", so that a damaged address
    // cannot break up or flood the message.
    for (char ch : Address.substr(0, 120)) {
        unsigned char c = static_cast<unsigned char>(ch);
        shown += (c < 0x20 || c == 0x7F) ? '?' : ch;
    }
    throw EMailError("The " + What + " address \"" + shown + "\" is refused: " + problem);
}

// Throws EMailError for the first setting that fails; no connection is made.
void CheckMailConfiguration(const TSMTPConnectInfo& SMTPInfo, const TEMailMessageComInfo& ComInfo) {
    if (Trim(SMTPInfo.Server).empty()) throw EMailError("No mail server is configured (E-MAIL&Srv)");
    // Trim above serves just the test for emptiness. The name is checked as configured, so a blank
    // around it is refused here.
    if (!IsSafeHostName(SMTPInfo.Server))
        throw EMailError("The mail server name \"" + (IsPlainPrintable(SMTPInfo.Server) ? SMTPInfo.Server : "?") +
                         "\" is not a host name");
    if (SMTPInfo.Port < 0 || SMTPInfo.Port > 65535)
        throw EMailError("The mail server port " + std::to_string(SMTPInfo.Port) + " is out of range");
    // User, password and the demand for TLS matter only when a login is needed; without one,
    // UseSSL may be off.
    if (SMTPInfo.NeedPassword) {
        if (!SMTPInfo.UseSSL)
            throw EMailError(
                "Refused: the mail server login is sent only over TLS; switch E-MAIL&USESSL on "
                "or E-MAIL&ISPswrd off");
        if (SMTPInfo.User.empty())
            throw EMailError("The mail server needs a login and no user is configured (E-MAIL&Usr)");
        if (SMTPInfo.Password.empty())
            throw EMailError("The mail server needs a login and no password is configured (E-MAIL&Wrd)");
        for (char ch : SMTPInfo.User)
            if (static_cast<unsigned char>(ch) < 0x20) throw EMailError("The mail user name holds a control character");
    }
    CheckMailAddress(ComInfo.FromAddress, "sender");
}

// Makes a bare file name for ZIP entries and attachment headers: ".a:b.txt." becomes "a_b.txt".
// Since quotes, backslashes and control characters are replaced, BuildMailMessage can put a plain
// result between quotes.
std::string ParcelEntryName(std::string_view FileName) {
    std::string name = ExtractFileName(FileName);
    for (char& ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || std::string_view("\\/*:<>?|\"").find(ch) != std::string_view::npos) ch = '_';
    }
    size_t b = name.find_first_not_of(" .");
    size_t e = name.find_last_not_of(" .");
    // A name of nothing but dots and blanks, such as "..", ends up empty and is replaced by
    // "file".
    name = b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
    return name.empty() ? std::string("file") : name;
}

// Builds the archive in a temporary file and renames it at the end. On failure an earlier parcel
// at ParcelPath stays as it was and EMailError is thrown.
void PackMailParcel(const std::string& ParcelPath, const std::vector<std::string>& Files) {
    if (Files.empty()) throw EMailError("Nothing to pack into \"" + ParcelPath + "\"");
    std::string folder = ExtractFileDir(ParcelPath);
    if (ExtractFileName(ParcelPath).empty() || folder.empty() || !DirectoryExists(folder))
        throw EMailError("The folder of the parcel \"" + ParcelPath + "\" does not exist");
    // Tries every file first, so an unreadable one is reported before anything is written.
    for (const std::string& f : Files) {
        std::ifstream probe(f, std::ios::binary);
        if (!FileExists(f) || !probe) throw EMailError("The file \"" + f + "\" cannot be read");
    }

    // mkstemp needs the six X at the end and overwrites them in place. The temporary file lies in
    // the parcel's own folder because rename does not work across file systems.
    std::string temp = ParcelPath + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) throw EMailError("Cannot write the parcel \"" + ParcelPath + "\": " + std::strerror(errno));
    ::close(fd);
    // Always throws, so the code behind a call runs only on success. Callers pass the error text
    // as an argument, which fixes errno's meaning before unlink can change it.
    auto fail = [&](const std::string& why) {
        ::unlink(temp.c_str());
        throw EMailError("Cannot write the parcel \"" + ParcelPath + "\": " + why);
    };

    TZipCloser zip{zipOpen64(temp.c_str(), APPEND_STATUS_CREATE)};
    if (!zip.Zip) fail(std::strerror(errno));
    std::set<std::string> taken;
    for (const std::string& f : Files) {
        std::string entry = UniqueEntryName(ParcelEntryName(f), taken);
        std::string why = AddParcelEntry(zip.Zip, f, entry);
        if (!why.empty()) fail(f + ": " + why);
    }
    // The handle is taken from the guard before closing, because fail may throw and the guard
    // would then close it again. zipClose writes the archive's directory, so its result decides
    // whether the parcel is complete.
    zipFile done = zip.Zip;
    zip.Zip = nullptr;
    if (zipClose(done, nullptr) != ZIP_OK) fail(std::string("the parcel cannot be written: ") + std::strerror(errno));
    // Replaces an existing parcel in one step. The new file keeps the owner-only access that
    // mkstemp gave it.
    if (std::rename(temp.c_str(), ParcelPath.c_str()) != 0) fail(std::strerror(errno));
}

// Returns the whole message, headers and parts, with CR LF line ends. An empty Copy means no Cc
// line. Body is labelled UTF-8 and must be so already. A refused address throws before anything is
// built.
std::string BuildMailMessage(const TEMailMessageComInfo& ComInfo, const std::string& Recipient, const std::string& Copy,
                             const std::string& Subject, const std::string& Body,
                             const std::vector<TMailAttachment>& Attachments, const std::string& Mailer) {
    CheckMailAddress(ComInfo.FromAddress, "sender");
    CheckMailAddress(Recipient, "recipient");
    if (!Copy.empty()) CheckMailAddress(Copy, "copy");

    // The check above guarantees exactly one "@", so this is the whole domain.
    std::string domain = ComInfo.FromAddress.substr(ComInfo.FromAddress.find('@') + 1);
    // Every part is sent as Base64, which has no underscore, so the boundary cannot occur inside a
    // part.
    std::string boundary = "=_quillon_" + RandomHex(12);
    std::ostringstream m;
    m << "Date: " << MailDate() << "\r\n";
    m << "From: ";
    // The name goes first as encoded words, and the address follows on a folded line that must
    // begin with a blank.
    if (!Trim(ComInfo.SenderName).empty()) m << EncodedWords(Trim(ComInfo.SenderName)) << "\r\n ";
    m << "<" << ComInfo.FromAddress << ">\r\n";
    m << "To: <" << Recipient << ">\r\n";
    if (!Copy.empty()) m << "Cc: <" << Copy << ">\r\n";
    m << "Subject: " << EncodedWords(Subject) << "\r\n";
    m << "Message-ID: <" << RandomHex(16) << "@" << domain << ">\r\n";
    if (!Trim(ComInfo.FirmName).empty()) m << "Organization: " << EncodedWords(Trim(ComInfo.FirmName)) << "\r\n";
    // This value is written unencoded, so one that is not plain printable or is longer than 60
    // characters is left out.
    if (!Mailer.empty() && IsPlainPrintable(Mailer) && Mailer.size() <= 60) m << "X-Mailer: " << Mailer << "\r\n";
    m << "MIME-Version: 1.0\r\n";
    m << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n";
    m << "\r\n";
    m << "This is a multi-part message in MIME format.\r\n";

    // The body with CR LF line ends.
    std::string text;
    // CR LF, a lone CR and a lone LF each become one CR LF: "a\r\nb\nc" turns into "a\r\nb\r\nc".
    // This has to happen before encoding, as Base64 hides the line ends from mail programs that
    // would convert them.
    for (size_t i = 0; i < Body.size(); ++i) {
        if (Body[i] == '\r') {
            text += "\r\n";
            if (i + 1 < Body.size() && Body[i + 1] == '\n') ++i;
        } else if (Body[i] == '\n')
            text += "\r\n";
        else
            text += Body[i];
    }
    // The CR LF before the dashes belongs to the delimiter, not to the preceding part.
    m << "\r\n--" << boundary << "\r\n";
    m << "Content-Type: text/plain; charset=UTF-8\r\n";
    m << "Content-Transfer-Encoding: base64\r\n\r\n";
    m << Base64Lines(text);

    for (const TMailAttachment& a : Attachments) {
        std::string name = ParcelEntryName(a.FileName);
        bool plain = IsPlainPrintable(name);
        m << "\r\n--" << boundary << "\r\n";
        m << "Content-Type: " << ContentTypeOf(name) << "; ";
        // A plain name goes between quotes; one with other characters needs the starred parameter
        // with percent-encoding. The same choice is made for filename below.
        if (plain)
            m << "name=\"" << name << "\"";
        else
            m << "name*=" << ExtendedValue(name);
        m << "\r\n";
        m << "Content-Transfer-Encoding: base64\r\n";
        m << "Content-Disposition: attachment; ";
        if (plain)
            m << "filename=\"" << name << "\"";
        else
            m << "filename*=" << ExtendedValue(name);
        m << "\r\n\r\n";
        m << Base64Lines(a.Content);
    }
    // The two dashes at the end close the multipart. Without attachments the message is still a
    // multipart, with the body as its one part.
    m << "\r\n--" << boundary << "--\r\n";
    return m.str();
}
