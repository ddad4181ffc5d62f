/*
 * Takes a mail apart into headers and decoded parts, and supplies the fixed account, sender and
 * message texts that the tests send. ParseMail cuts the header block from the body, runs
 * ParseHeaders on it and on the head of each part, and decodes base64 bodies; the bytes of an
 * attached parcel can then go to ReadZip. The parsers expect well-formed text with CR LF line
 * ends.
 */
#pragma once
// What the mail tests share: a received message taken apart, the zip parcel read back, the records
// of a test account.

#include "SmtpSink.h"

#include "libs/DedErarUzav.h"

#include <map>
#include <string>
#include <vector>

#include <zip.h>

struct TMimePart {
    std::map<std::string, std::string> Headers;  // names in lower case, folded lines joined
    std::string Body;                            // decoded when base64
};

struct TParsedMail {
    std::map<std::string, std::string> Headers;
    std::vector<std::string> HeaderLines;  // as sent, unfolded lines one by one
    std::vector<TMimePart> Parts;
};

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline void ParseHeaders(const std::string& block, std::map<std::string, std::string>& headers,
                         std::vector<std::string>* lines = nullptr) {
    // Holds a header until a line that starts with neither blank nor tab, or the end of the block,
    // shows that it is complete.
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        size_t colon = current.find(':');
        std::string value = current.substr(colon + 1);
        while (!value.empty() && value[0] == ' ') value.erase(0, 1);
        // A header that occurs twice keeps its last value here; the lines vector still has both.
        headers[Lower(current.substr(0, colon))] = value;
        current.clear();
    };
    size_t pos = 0;
    while (pos < block.size()) {
        size_t eol = block.find("\r\n", pos);
        // The caller cuts the block off before its closing CR LF, so the last line ends at the end
        // of the text.
        if (eol == std::string::npos) eol = block.size();
        std::string line = block.substr(pos, eol - pos);
        pos = eol + 2;
        if (lines) lines->push_back(line);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
            current += line.substr(1);
        else {
            flush();
            current = line;
        }
    }
    flush();
}

// Decodes "=?UTF-8?B?...?=" words and joins them.
inline std::string DecodeWords(const std::string& value) {
    // Text outside the encoded words is dropped, and a value without such a word gives an empty
    // string. The 10 is the length of the opening mark.
    std::string out;
    size_t pos = 0;
    while ((pos = value.find("=?UTF-8?B?", pos)) != std::string::npos) {
        size_t end = value.find("?=", pos + 10);
        out += DecodeBase64(value.substr(pos + 10, end - pos - 10));
        pos = end + 2;
    }
    return out;
}

inline TParsedMail ParseMail(const std::string& data) {
    TParsedMail mail;
    size_t split = data.find("\r\n\r\n");
    ParseHeaders(data.substr(0, split), mail.Headers, &mail.HeaderLines);
    std::string type = mail.Headers["content-type"];
    size_t b = type.find("boundary=\"");
    // A mail without a quoted boundary comes back with its headers and no parts.
    if (b == std::string::npos) return mail;
    std::string boundary = "--" + type.substr(b + 10, type.find('"', b + 10) - b - 10);
    std::string body = data.substr(split + 4);
    size_t pos = body.find(boundary);
    // Steps from one delimiter to the next. With the boundary x1 a part opens with "--x1" and CR
    // LF, which start + 2 skips, and the list ends at "--x1--". A body that is not base64 keeps
    // the CR LF standing before the next delimiter.
    while (pos != std::string::npos) {
        size_t start = pos + boundary.size();
        if (body.compare(start, 2, "--") == 0) break;
        size_t next = body.find(boundary, start);
        std::string part = body.substr(start + 2, next - start - 2);
        size_t hsplit = part.find("\r\n\r\n");
        TMimePart p;
        ParseHeaders(part.substr(0, hsplit), p.Headers);
        p.Body = part.substr(hsplit + 4);
        if (Lower(p.Headers["content-transfer-encoding"]) == "base64") p.Body = DecodeBase64(p.Body);
        mail.Parts.push_back(p);
        pos = next;
    }
    return mail;
}

// The entries of a zip held in memory: name -> bytes.
inline std::map<std::string, std::string> ReadZip(const std::string& bytes) {
    std::map<std::string, std::string> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from bytes, which must stay
    // alive until zip_close.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    if (!z) {
        // The archive takes over the source only when opening succeeds, so after a failure it is
        // freed here. The caller then gets an empty map.
        if (src) zip_source_free(src);
        zip_error_fini(&error);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string content(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, content.data(), st.size);
        zip_fclose(f);
        entries[st.name] = content;
    }
    zip_close(z);
    zip_error_fini(&error);
    return entries;
}

// User and Password are filled only when login is set; otherwise the password argument has no
// effect.
inline TSMTPConnectInfo TestSmtp(int port, bool ssl, bool login, const std::string& password = "S3cret-Pa55word") {
    TSMTPConnectInfo info;
    info.Server = "127.0.0.1";
    info.Port = port;
    info.UseSSL = ssl;
    info.NeedPassword = login;
    if (login) {
        info.User = "reports";
        info.Password = password;
    }
    info.ConnectionName = "Quillon 1";
    return info;
}

// The sender and firm names are Cyrillic, so they cannot stand in a mail header as plain ASCII and
// a test can check how they are encoded.
inline TEMailMessageComInfo TestCom() {
    TEMailMessageComInfo com;
    com.Charset = "Windows-1251";
    com.FromAddress = "reports@quillon.test";
    com.SenderName = "Отдел отчётов";
    com.FirmName = "ООО «Топливо»";
    return com;
}

// The body has two lines parted by a bare LF, whereas lines travel over SMTP with CR LF.
inline TEMailMessageToInfo TestTo() {
    TEMailMessageToInfo to;
    to.Subject = "Отчёты за период";
    to.Body = "Добрый день!\nОтчёты во вложении.";
    return to;
}
