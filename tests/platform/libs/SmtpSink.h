#pragma once
// A small SMTP server on 127.0.0.1 for the mail sender's tests: plain, STARTTLS or implicit TLS
// with a certificate made at test time; it keeps the messages it receives and can refuse, or hang
// without answering. It serves one connection at a time on its own thread and stops with the test.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A self-signed certificate (usable as its own trust anchor) and its key, PEM.
struct TTestCertificate {
    std::string CertPem;
    std::string KeyPem;
};
// Names are subject alternative names: "DNS:localhost", "IP:127.0.0.1".
TTestCertificate MakeTestCertificate(const std::string& CommonName, const std::string& AltNames);

std::string DecodeBase64(const std::string& Text);

enum class TSinkTls { None, StartTls, Implicit };
enum class TSinkRefusal { None, Greeting, Mail, Rcpt, Data, Auth };

struct TSinkOptions {
    TSinkTls Tls = TSinkTls::None;
    TTestCertificate Certificate;  // for StartTls and Implicit
    bool RequireAuth = false;
    std::string User;
    std::string Password;
    TSinkRefusal Refuse = TSinkRefusal::None;
    bool Hang = false;  // accepts connections and never answers
};

struct TSinkMessage {
    std::string From;
    std::vector<std::string> To;
    std::string Data;  // dots unstuffed, CR LF kept
    bool OverTls = false;
    std::string AuthUser;
};

class TSmtpSink {
public:
    explicit TSmtpSink(TSinkOptions Options);
    ~TSmtpSink();
    TSmtpSink(const TSmtpSink&) = delete;
    TSmtpSink& operator=(const TSmtpSink&) = delete;

    int Port() const { return FPort; }
    int Connections() const { return FConnections.load(); }
    std::vector<TSinkMessage> Messages() const;
    // Every command line received, in order (AUTH payloads included).
    std::vector<std::string> Commands() const;

private:
    struct TConnection;
    TSinkOptions FOptions;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FConnections{0};
    mutable std::mutex FLock;
    std::vector<TSinkMessage> FMessages;
    std::vector<std::string> FCommands;
    void* FCtx = nullptr;  // SSL_CTX
    std::thread FThread;

    void Serve();
    void Handle(int fd);
};
