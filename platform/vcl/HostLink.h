#pragma once
// The console link between the host (the console) and the service module, in one process: typed
// calls in place of the window messages 2024 (request), 2025 (console information) and 2026
// (session), the host's callback object notified when the service form goes, and IServiceForm,
// through which the host drives the form.
//
// Identities: a party is known by a window-handle-like identity. The host's identity is the handle
// of its main form, which it makes the application's main form (Application->SetMainForm), so that
// the module can tell the host's calls from stray ones. The host installs its end with SetHostLink.

#include "win/Windows.h"

#include <cstdint>
#include <string>

class TOraSession;

// The request's LParam, and the numbers of the original messages.
inline constexpr int32_t WM_CONSOLE_REQUEST = 2024;
inline constexpr int32_t WM_CONSOLE_INFO = 2025;
inline constexpr int32_t WM_CONSOLE_SESSION = 2026;
// Acknowledgement and refusal, the same in host and module.
inline constexpr int32_t kHostLinkAcknowledge = 0x51434B31;  // "QCK1"
inline constexpr int32_t kHostLinkRefusal = 0x51434B30;      // "QCK0"

// The version texts of the console program (UTF-8); the module reads FileVersion and ProductVersion
// and copies the others along.
struct TFileVerInfo {
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;
    std::string ProductName;
    std::string ProductVersion;
    std::string Comments;
};

struct TConsoleInfo {
    bool Active = false;          // a standard console with valid data
    std::string RequiredVersion;  // set by the module
    bool VersionOK = false;       // set by the module
    TFileVerInfo FileVerInfo;
};

// The module's end of the link (its messaging object). Each call answers kHostLinkAcknowledge,
// kHostLinkRefusal, -1 (no request pending) or 0 (Sender is not the host).
class IHostLinkClient {
public:
    virtual ~IHostLinkClient() = default;
    // Message 2025.
    virtual int32_t OnConsoleInfo(HWND Sender, const TConsoleInfo& Info) = 0;
    // Message 2026. Schema is nullptr when the host has none; the module copies what it keeps.
    virtual int32_t OnConsoleSession(HWND Sender, const char* Schema, TOraSession* Session) = 0;
};

// The host's end of the link.
class IHostLink {
public:
    virtual ~IHostLink() = default;
    // Message 2024: the module (ModuleId, Client) asks to be connected. The host calls the client's
    // OnConsoleInfo and OnConsoleSession, in any order, before it returns; kHostLinkAcknowledge
    // accepts the module, anything else refuses it.
    virtual int32_t RequestConnection(HWND ModuleId, IHostLinkClient& Client, int32_t LParam) = 0;
};

// The host's end for the whole process (not owned); nullptr when no host has installed one.
void SetHostLink(IHostLink* Link);
IHostLink* GetHostLink();

// The host's callback object, notified when the service form is destroyed: Notify(0, the service
// identifier, 1). The result is the host's answer code (0 none, 1 error of loading, 3 not found,
// anything else an unknown error).
class IHostCallback {
public:
    virtual ~IHostCallback() = default;
    virtual int32_t Notify(int32_t Code, const char* ServiceGuid, int32_t Reason) = 0;
};

// The interface of the service's main form {E025F012-3FB5-11D6-B378-008048B74763}. The host takes
// it from the form (dynamic_cast) and holds no ownership through it: the form goes when it is
// closed or when its owner frees it.
class IServiceForm {
public:
    static constexpr const char* IID = "{E025F012-3FB5-11D6-B378-008048B74763}";
    virtual ~IServiceForm() = default;
    virtual void SetSession(TOraSession* ASession) = 0;
    virtual void Find() = 0;
    virtual void Sort() = 0;
    virtual void Report() = 0;
    virtual void Filter() = 0;
    virtual void RefreshData() = 0;
    virtual void SetShema(const std::string& AShema) = 0;
};
