/*
 * Fetches the session, schema and version data from the host and keeps them in one module-wide
 * cache. GetConsoleInfo and GetConsoleSession start a handshake while the cache is not connected.
 * Connect then sends the request, the host answers through OnConsoleInfo and OnConsoleSession, and
 * Connect judges the result from what they stored. The answers must arrive before the request
 * returns, because they are accepted only while FPending is set.
 */
#include "ComUnits/uApplicationMessaging.h"

#include "oracle/Ora.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"

#include <atomic>
#include <regex>

namespace {

// The module-wide cache; it forgets the session when the host frees it.
class TConsoleCache : public TComponent {
public:
    TConsoleCache() : TComponent(nullptr) {}
    bool Connected = false;
    TConsoleInfo Info;
    bool HasSchema = false;
    std::string Schema;
    TOraSession* Session = nullptr;

    // The free notification moves with the pointer, so the cache hears when the host frees the
    // session it currently holds.
    void SetSession(TOraSession* Value) {
        if (Session == Value) return;
        if (Session != nullptr) Session->RemoveFreeNotification(this);
        Session = Value;
        if (Session != nullptr) Session->FreeNotification(this);
    }
    void Clear() {
        Connected = false;
        Info = TConsoleInfo();
        HasSchema = false;
        Schema.clear();
        SetSession(nullptr);
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove && AComponent == Session) {
            Session = nullptr;
            // The next getter then repeats the handshake instead of handing out a null session as
            // connected.
            Connected = false;
        }
        TComponent::Notification(AComponent, Operation);
    }
};

TConsoleCache& Cache() {
    static TConsoleCache* cache = new TConsoleCache();  // lives as long as the module
    return *cache;
}

// Atomic, so objects created on different threads still get distinct handles.
std::atomic<intptr_t> gNextHandle{0x7E000000};

HWND HostMainWindow() {
    TCustomForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    return main != nullptr ? main->Handle() : nullptr;
}

bool IsSchemaName(const std::string& Name) {
    // One letter and up to 29 more characters, 30 at most; regex_match must cover the whole name,
    // so an empty name fails.
    static const std::regex pattern("[A-Za-z][A-Za-z0-9_$#]{0,29}");
    return std::regex_match(Name, pattern);
}

int64_t Component(std::string_view Part) {
    std::string t = Trim(Part);
    int64_t v = 0;
    return TryStrToInt64(t, v) && v >= 0 ? v : 0;
}

// The messaging object lives only for the request; the outcome stays in the cache.
void Handshake() {
    TApplicationMessaging messaging;
    messaging.Connect();
}

}  // namespace

int CompareConsoleVersions(std::string_view A, std::string_view B) {
    std::vector<std::string> a = SplitString(A, '.'), b = SplitString(B, '.');
    size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int64_t x = i < a.size() ? Component(a[i]) : 0;
        int64_t y = i < b.size() ? Component(b[i]) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

int32_t HandshakeAnswer(bool AComplete) { return AComplete ? kHostLinkAcknowledge : kHostLinkRefusal; }

TApplicationMessaging::TApplicationMessaging() : FHandle(reinterpret_cast<HWND>(gNextHandle.fetch_add(1))) {}

void TApplicationMessaging::Connect() {
    // Set before sending, because the callbacks answer -1 without it.
    FPending = true;
    int32_t result = 0;
    try {
        result = SendConsoleRequest(FHandle, *this, WM_CONSOLE_REQUEST);
    } catch (...) {
        // A failed request must leave neither a pending state nor a connected cache behind.
        FPending = false;
        Cache().Connected = false;
        throw;
    }
    FPending = false;
    // VersionOK takes no part in this test: a console older than required can still connect, and
    // the flag is only reported in Info.
    TConsoleCache& c = Cache();
    // Accepted, with valid console data, a session and a schema.
    c.Connected = result == kHostLinkAcknowledge && c.Info.Active && c.Session != nullptr && c.HasSchema &&
                  !c.Schema.empty();
}

int32_t TApplicationMessaging::OnConsoleInfo(HWND Sender, const TConsoleInfo& Info) {
    // The null test matters when there is no main form: HostMainWindow then returns null too, and
    // a null sender would match.
    if (Sender == nullptr || Sender != HostMainWindow()) return 0;
    if (!FPending) return -1;
    TConsoleInfo& kept = Cache().Info;
    kept.Active = Info.Active;
    kept.RequiredVersion = kRequiredConsoleVersion;
    kept.VersionOK = CompareConsoleVersions(Info.FileVerInfo.FileVersion, kRequiredConsoleVersion) >= 0;
    kept.FileVerInfo = Info.FileVerInfo;
    return HandshakeAnswer(kept.Active);
}

int32_t TApplicationMessaging::OnConsoleSession(HWND Sender, const char* Schema, TOraSession* Session) {
    if (Sender == nullptr || Sender != HostMainWindow()) return 0;
    if (!FPending) return -1;
    // A null schema passes and is stored as none; an empty one fails the pattern and leaves the
    // cache as it was.
    if (Schema != nullptr && !IsSchemaName(Schema)) return kHostLinkRefusal;
    TConsoleCache& c = Cache();
    c.HasSchema = Schema != nullptr;
    c.Schema = Schema != nullptr ? Schema : "";
    c.SetSession(Session);
    // A null schema or session has already been stored at this point; the refusal only tells the
    // host that the data are incomplete.
    return HandshakeAnswer(Schema != nullptr && *Schema != '\0' && Session != nullptr);
}

int32_t SendConsoleRequest(HWND AWindow, IHostLinkClient& AClient, int32_t LParam) {
    // A null AWindow also ends here when there is no main form.
    if (AWindow == HostMainWindow()) return -1;
    IHostLink* link = GetHostLink();
    if (link == nullptr) return 0;
    return link->RequestConnection(AWindow, AClient, LParam);
}

void GetConsoleInfo(TConsoleInfo& Info) {
    if (!Cache().Connected) Handshake();
    Info = Cache().Info;
}

void GetConsoleSession(std::string& AShema, TOraSession*& ASession) {
    // If the handshake does not succeed, the cache is copied out as it stands, so callers must
    // allow for a null session and an empty schema.
    if (!Cache().Connected) Handshake();
    AShema = Cache().Schema;
    ASession = Cache().Session;
}

bool ConsoleConnected() { return Cache().Connected; }

TOraSession* CachedConsoleSession() { return Cache().Session; }

std::string CachedConsoleSchema() { return Cache().Schema; }

// Also withdraws the free notification, so the session keeps no reference to the cache.
void ResetConsoleLink() { Cache().Clear(); }
