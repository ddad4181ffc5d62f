#pragma once
// The SMTP transport of the mail sender. libcurl and the TLS, Kerberos and LDAP libraries it pulls in
// cost every process that links them several milliseconds at start, so they live in a module of their
// own (libquillonsmtp.so, beside libplatlibs.so) that the sender loads on its first message only.
//
// The module exports two C functions: its interface version and a factory. The sender refuses a module
// whose version is not kSmtpTransportVersion, so a stale file never gets called with the wrong layout.

#include <cstddef>
#include <string>
#include <vector>

// Raise whenever TSmtpTransportSettings or ISmtpTransport change.
inline constexpr unsigned kSmtpTransportVersion = 1;

inline constexpr const char* kSmtpTransportFile = "libquillonsmtp.so";
inline constexpr const char* kSmtpTransportVersionSymbol = "QuillonSmtpTransportVersion";
inline constexpr const char* kSmtpTransportCreateSymbol = "QuillonSmtpTransportCreate";

extern "C" {
// The connection, as plain data; the transport copies what it keeps (and wipes its copy of the
// password when it is destroyed).
struct TSmtpTransportSettings {
    const char* Url;       // "smtp://host:port" (STARTTLS when Tls) or "smtps://host:port"
    int Tls;               // TLS required, the server's certificate and host name checked
    int Login;             // send User and Password
    const char* User;
    const char* Password;
    const char* CAFile;    // trusted certificates instead of the system's store; "" for none
    long TimeoutSec;       // to connect, for each answer, and for a stalled transfer
    // Texts that never reach a log line or an error text (the password in its wire forms).
    const char* const* Secrets;
    size_t SecretCount;
    // The conversation, line by line, login data already hidden; may be null. Must not throw.
    void (*Log)(void* Context, const char* Line);
    void* LogContext;
};
}

// One connection to the server, used for a run of messages.
class ISmtpTransport {
public:
    virtual ~ISmtpTransport() = default;
    // "" when sent, else why not (secrets hidden); Fatal tells whether the connection itself failed,
    // so that the next message would fail the same way.
    virtual std::string Send(const std::string& From, const std::vector<std::string>& Recipients,
                             const std::string& Message, bool& Fatal) = 0;
};

extern "C" {
using TSmtpTransportVersionFn = unsigned (*)();
// A new transport (delete it when done), or null with the reason in Error (ErrorSize bytes, always
// terminated). Never throws.
using TSmtpTransportCreateFn = ISmtpTransport* (*)(const TSmtpTransportSettings* Settings, char* Error,
                                                   size_t ErrorSize);
}
