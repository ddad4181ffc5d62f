#pragma once
// The console link of the module: the handshake with the host console through which the module
// receives the host's session, the working schema and the console's version data, and the
// module-wide cache of what the console handed over.
//
// The module is connected once the console accepted a request and handed over valid console
// information, a session and a schema. While it is not, every need of the data repeats the
// handshake; once it is, the cached values serve every later form until the module goes.

#include "rtl/System.h"
#include "vcl/HostLink.h"

#include <string>
#include <string_view>

class TOraSession;

// The least console file version the module requires.
inline constexpr const char* kRequiredConsoleVersion = "4.0.1.0";

// Compares two version texts component by component as numbers ("10.0.0.0" is above
// "4.0.1.0"); missing components count as 0, and so do components that are no number.
int CompareConsoleVersions(std::string_view A, std::string_view B);

// kHostLinkAcknowledge when AComplete, else kHostLinkRefusal.
int32_t HandshakeAnswer(bool AComplete);

// The module's messaging object: an identity in place of the utility window, and the pending
// flag that tells the answers to its own request from stray calls.
class TApplicationMessaging : public TObject, public IHostLinkClient {
public:
    TApplicationMessaging();
    ~TApplicationMessaging() override = default;
    TApplicationMessaging(const TApplicationMessaging&) = delete;
    TApplicationMessaging& operator=(const TApplicationMessaging&) = delete;

    HWND Handle() const { return FHandle; }
    bool Pending() const { return FPending; }
    // Sends the request and keeps the outcome in the cache.
    void Connect();

    // 0 for a sender that is not the host's main form, -1 when no request is pending; otherwise
    // the data are kept and the answer is the acknowledgement when they are complete.
    int32_t OnConsoleInfo(HWND Sender, const TConsoleInfo& Info) override;
    // As above; a schema that is no schema name (design: [A-Za-z][A-Za-z0-9_$#]{0,29}) is refused
    // and nothing is kept.
    int32_t OnConsoleSession(HWND Sender, const char* Schema, TOraSession* Session) override;

private:
    HWND FHandle = nullptr;
    bool FPending = false;
};

// Sends the request to the host's end of the link with the module's identity; -1 when AWindow is
// the host's main form itself, 0 when no host has installed its end.
int32_t SendConsoleRequest(HWND AWindow, IHostLinkClient& AClient, int32_t LParam);

// The console information, after a handshake when the module is not connected yet.
void GetConsoleInfo(TConsoleInfo& Info);
// The schema ("" for none) and the session, the same way.
void GetConsoleSession(std::string& AShema, TOraSession*& ASession);
// The cache as it stands, without a handshake.
bool ConsoleConnected();
TOraSession* CachedConsoleSession();
std::string CachedConsoleSchema();
// Clears the cache (the module's unload; tests).
void ResetConsoleLink();
