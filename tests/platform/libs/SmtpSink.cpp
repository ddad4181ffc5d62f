/*
 * Plays an SMTP server for one client after another on a loopback port, and makes the self-signed
 * certificate for its TLS modes. The constructor prepares TLS and the listening socket before it
 * starts the thread; there Serve accepts a client and Handle answers its commands through a
 * TConnection until the client quits, a read fails or the sink stops. Messages and commands pass
 * to the test's thread under FLock. FStop is polled in every wait, which lets the destructor join
 * the thread soon.
 */
#include "SmtpSink.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Copies the bytes out, because the memory belongs to the BIO and goes away with it.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Takes what lies between the first open and the last close character: "MAIL FROM:<a@b> SIZE=10"
// gives a@b. A missing bracket gives an empty string, and so does the empty sender "<>".
std::string Between(const std::string& s, char open, char close) {
    size_t a = s.find(open), b = s.rfind(close);
    return a == std::string::npos || b == std::string::npos || b < a ? std::string() : s.substr(a + 1, b - a - 1);
}

}  // namespace

TTestCertificate MakeTestCertificate(const std::string& CommonName, const std::string& AltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key, "key");
    X509* cert = X509_new();
    Check(cert, "certificate");
    // X.509 counts versions from zero, so 2 means version 3, the one that may carry extensions.
    X509_set_version(cert, 2);
    // The mask keeps the clock value within 31 bits, so the serial number is never negative.
    ASN1_INTEGER_set(X509_get_serialNumber(cert),
                     static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    // Starting an hour back tolerates a small clock difference; the certificate runs out a day
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(CommonName.c_str()), -1,
                               -1, 0);
    // Issuer equal to subject makes the certificate self-signed. The name has to be filled in
    // before it is copied here.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The extensions must be in place before X509_sign, since the signature covers them.
    for (auto [nid, value] : {std::pair<int, std::string>{NID_basic_constraints, "critical,CA:TRUE"},
                              {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                              {NID_ext_key_usage, "serverAuth"},
                              {NID_subject_alt_name, AltNames}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        Check(ext, "extension");
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // X509_sign returns the length of the signature, and 0 on failure.
    Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature");

    TTestCertificate out;
    BIO* c = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(c, cert);
    out.CertPem = BioText(c);
    BIO_free(c);
    BIO* k = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    out.KeyPem = BioText(k);
    BIO_free(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. For "TWFu", T is 19 and W
// is 22: acc is 19 * 64 + 22 = 1238 with 12 bits, and 1238 >> 4 = 77 gives 'M', with 4 bits left
// for the next byte. Bits left over at the end are dropped, so "TQ==" gives just 'M'.
std::string DecodeBase64(const std::string& Text) {
    static const std::string table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : Text) {
        size_t v = table.find(ch);
        if (v == std::string::npos) continue;  // line breaks and padding
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

// One client: plain socket or TLS on top of it.
struct TSmtpSink::TConnection {
    int Fd = -1;
    SSL* Ssl = nullptr;
    std::string Buffer;
    const std::atomic<bool>* Stop = nullptr;

    // SSL_shutdown still sends its closing notice over Fd, so the socket is closed last. This runs
    // on every return from Handle.
    ~TConnection() {
        if (Ssl) {
            SSL_shutdown(Ssl);
            SSL_free(Ssl);
        }
        if (Fd >= 0) ::close(Fd);
    }
    // Waits in slices of 50 ms, up to 20 seconds in all, so a stop request is noticed within one
    // slice. True can also mean that the client hung up; the read that follows finds that out.
    bool Wait() const {
        for (int waited = 0; waited < 20000 && !Stop->load(); waited += 50) {
            // Bytes that OpenSSL has already decrypted no longer show up in poll, so without this
            // check the wait could run out although data is at hand.
            if (Ssl && SSL_pending(Ssl) > 0) return true;
            pollfd p{Fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    // Bytes after the first CR LF stay in Buffer, so commands sent in one go are handed out one by
    // one. False means a timeout, a stop, a closed connection or a read error.
    bool ReadLine(std::string& line) {
        for (;;) {
            size_t eol = Buffer.find("\r\n");
            if (eol != std::string::npos) {
                line = Buffer.substr(0, eol);
                Buffer.erase(0, eol + 2);
                return true;
            }
            if (!Wait()) return false;
            char buf[4096];
            int n = Ssl ? SSL_read(Ssl, buf, sizeof buf) : static_cast<int>(::recv(Fd, buf, sizeof buf, 0));
            if (n <= 0) return false;
            Buffer.append(buf, static_cast<size_t>(n));
        }
    }
    void Write(const std::string& text) {
        if (Ssl)
            SSL_write(Ssl, text.data(), static_cast<int>(text.size()));
        else
            ::send(Fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
    bool StartTls(SSL_CTX* ctx) {
        Ssl = SSL_new(ctx);
        SSL_set_fd(Ssl, Fd);
        // Plain text that arrived ahead of the handshake must not be taken for commands sent under
        // TLS.
        Buffer.clear();
        return SSL_accept(Ssl) == 1;
    }
};

TSmtpSink::TSmtpSink(TSinkOptions Options) : FOptions(std::move(Options)) {
    // A client that hangs up must not end the test: TLS writes go through plain write().
    std::signal(SIGPIPE, SIG_IGN);
    if (FOptions.Tls != TSinkTls::None) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        BIO* c =
            BIO_new_mem_buf(FOptions.Certificate.CertPem.data(), static_cast<int>(FOptions.Certificate.CertPem.size()));
        X509* cert = PEM_read_bio_X509(c, nullptr, nullptr, nullptr);
        BIO_free(c);
        BIO* k =
            BIO_new_mem_buf(FOptions.Certificate.KeyPem.data(), static_cast<int>(FOptions.Certificate.KeyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(k, nullptr, nullptr, nullptr);
        BIO_free(k);
        if (!ctx || !cert || !key || SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1)
            throw std::runtime_error("the sink's TLS set-up failed");
        // The context holds its own references to the certificate and the key, so these can be
        // released.
        X509_free(cert);
        EVP_PKEY_free(key);
        FCtx = ctx;
    }
    FListen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(FListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several sinks can run side by side; getsockname
    // below tells which one it was.
    addr.sin_port = 0;
    if (::bind(FListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(FListen, 8) != 0)
        throw std::runtime_error("the sink cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len);
    FPort = ntohs(addr.sin_port);
    // Started last, because Serve and Handle use the listening socket and the TLS context at once.
    FThread = std::thread([this] { Serve(); });
}

TSmtpSink::~TSmtpSink() {
    // The thread uses the socket and the context until it ends, so they are released only after
    // the join.
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FListen >= 0) ::close(FListen);
    if (FCtx) SSL_CTX_free(static_cast<SSL_CTX*>(FCtx));
}

std::vector<TSinkMessage> TSmtpSink::Messages() const {
    // Returns a copy, so the test can look through it while the thread goes on adding.
    std::lock_guard<std::mutex> g(FLock);
    return FMessages;
}

std::vector<std::string> TSmtpSink::Commands() const {
    std::lock_guard<std::mutex> g(FLock);
    return FCommands;
}

void TSmtpSink::Serve() {
    while (!FStop) {
        pollfd p{FListen, POLLIN, 0};
        // The short timeout brings the loop back to FStop even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(FListen, nullptr, nullptr);
        if (fd < 0) continue;
        // Counted before any talk, so a client that is refused or fails the TLS handshake counts
        // too.
        ++FConnections;
        Handle(fd);
    }
}

void TSmtpSink::Handle(int fd) {
    // Owns the socket once Fd is set and closes it on every return below.
    TConnection c;
    c.Fd = fd;
    c.Stop = &FStop;
    SSL_CTX* ctx = static_cast<SSL_CTX*>(FCtx);
    // Comes before TLS, so even an implicit TLS client gets no handshake. What it sends is thrown
    // away until it leaves, stays silent for 20 seconds or the sink stops.
    if (FOptions.Hang) {
        std::string ignored;
        while (c.ReadLine(ignored)) {
        }
        return;
    }
    // With implicit TLS the handshake comes before the greeting.
    if (FOptions.Tls == TSinkTls::Implicit && !c.StartTls(ctx)) return;
    if (FOptions.Refuse == TSinkRefusal::Greeting) {
        c.Write("554 5.7.1 No service for you\r\n");
        return;
    }
    c.Write("220 sink.test ESMTP\r\n");
    TSinkMessage message;
    bool authed = false;
    std::string line;
    auto record = [&](const std::string& l) {
        std::lock_guard<std::mutex> g(FLock);
        FCommands.push_back(l);
    };
    // When logins are set to be refused, even the right name and password fail. A failed attempt
    // also ends an earlier successful login.
    auto checkLogin = [&](const std::string& user, const std::string& pass) {
        authed = FOptions.Refuse != TSinkRefusal::Auth && user == FOptions.User && pass == FOptions.Password;
        if (authed) message.AuthUser = user;
        c.Write(authed ? "235 2.7.0 Authenticated\r\n" : "535 5.7.8 Authentication failed\r\n");
    };
    while (c.ReadLine(line)) {
        record(line);
        if (StartsWithNoCase(line, "EHLO")) {
            std::string reply = "250-sink.test\r\n";
            // Offered only while the connection is still plain. "250-" announces a further line
            // and "250 " the last one, so new extensions belong before 8BITMIME.
            if (FOptions.Tls == TSinkTls::StartTls && !c.Ssl) reply += "250-STARTTLS\r\n";
            reply += "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n";
            c.Write(reply);
        } else if (StartsWithNoCase(line, "HELO")) {
            c.Write("250 sink.test\r\n");
        } else if (StartsWithNoCase(line, "STARTTLS")) {
            if (FOptions.Tls != TSinkTls::StartTls || c.Ssl) {
                c.Write("502 5.5.1 Not offered\r\n");
                continue;
            }
            // This answer must go out in plain text, since the client starts its handshake after
            // reading it.
            c.Write("220 2.0.0 Ready to start TLS\r\n");
            if (!c.StartTls(ctx)) return;
        } else if (StartsWithNoCase(line, "AUTH PLAIN")) {
            // "AUTH PLAIN" and a blank take 11 characters. The data may follow on the same line;
            // if not, an empty challenge asks for it.
            std::string payload = line.size() > 11 ? line.substr(11) : "";
            if (payload.empty()) {
                c.Write("334 \r\n");
                if (!c.ReadLine(payload)) return;
                record(payload);
            }
            std::string decoded = DecodeBase64(payload);
            // PLAIN data is an optional identity, a zero byte, the user, a zero byte and the
            // password. With an empty identity and the user reports, a is 0 and b is 8, so the
            // user is the 7 characters from position 1.
            size_t a = decoded.find('\0'), b = decoded.find('\0', a + 1);
            if (a == std::string::npos || b == std::string::npos) {
                c.Write("501 5.5.2 Bad PLAIN data\r\n");
                continue;
            }
            checkLogin(decoded.substr(a + 1, b - a - 1), decoded.substr(b + 1));
        } else if (StartsWithNoCase(line, "AUTH LOGIN")) {
            std::string user, pass;
            // LOGIN asks for the user and then the password, each answered by a base64 line of its
            // own.
            c.Write("334 VXNlcm5hbWU6\r\n");
            if (!c.ReadLine(user)) return;
            record(user);
            c.Write("334 UGFzc3dvcmQ6\r\n");
            if (!c.ReadLine(pass)) return;
            record(pass);
            checkLogin(DecodeBase64(user), DecodeBase64(pass));
        } else if (StartsWithNoCase(line, "MAIL FROM:")) {
            if (FOptions.RequireAuth && !authed)
                c.Write("530 5.7.0 Authentication required\r\n");
            else if (FOptions.Refuse == TSinkRefusal::Mail)
                c.Write("550 5.7.1 Sender refused\r\n");
            else {
                // Starts afresh with no recipients, which allows several mails on one connection.
                // The login name is read from the old message before it is overwritten, so it
                // carries over.
                message = TSinkMessage{Between(line, '<', '>'), {}, "", c.Ssl != nullptr, message.AuthUser};
                c.Write("250 2.1.0 Ok\r\n");
            }
        } else if (StartsWithNoCase(line, "RCPT TO:")) {
            if (FOptions.Refuse == TSinkRefusal::Rcpt)
                c.Write("550 5.1.1 No such user here\r\n");
            else {
                message.To.push_back(Between(line, '<', '>'));
                c.Write("250 2.1.5 Ok\r\n");
            }
        } else if (StartsWithNoCase(line, "DATA")) {
            c.Write("354 End data with <CR><LF>.<CR><LF>\r\n");
            std::string data, l;
            bool complete = false;
            while (c.ReadLine(l)) {
                // Tested before the dot is taken off: a body line "." arrives as ".." and would
                // otherwise end the mail early.
                if (l == ".") {
                    complete = true;
                    break;
                }
                if (!l.empty() && l[0] == '.') l.erase(0, 1);
                data += l + "\r\n";
            }
            // A client lost before the final dot leaves no message behind.
            if (!complete) return;
            // Refused only after the whole text has been read, as SMTP gives this answer after the
            // final dot.
            if (FOptions.Refuse == TSinkRefusal::Data) {
                c.Write("554 5.6.0 Message rejected\r\n");
                continue;
            }
            message.Data = data;
            {
                // Stored before the reply goes out, so a client that has seen the 250 finds its
                // mail in Messages().
                std::lock_guard<std::mutex> g(FLock);
                FMessages.push_back(message);
            }
            c.Write("250 2.0.0 Queued\r\n");
        } else if (StartsWithNoCase(line, "RSET") || StartsWithNoCase(line, "NOOP")) {
            // RSET leaves message as it is; the next MAIL FROM replaces its sender, recipients and
            // text.
            c.Write("250 2.0.0 Ok\r\n");
        } else if (StartsWithNoCase(line, "QUIT")) {
            c.Write("221 2.0.0 Bye\r\n");
            return;
        } else {
            c.Write("502 5.5.2 Unknown command\r\n");
        }
    }
}
