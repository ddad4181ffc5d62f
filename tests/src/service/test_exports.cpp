// The module as the host sees it: loaded at run time, its five functions resolved by name.

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "rtl/System.h"
#include "service/QuillonExports.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <dlfcn.h>
#include <set>

namespace {

// Loads the built library once per process with dlopen and calls its exported functions through
// the pointers dlsym returns, as a host would. A recording translation provider is in place during
// the load, so the texts translated at that moment can be compared later. The tests then check
// record layouts, the service, rights and report tables, and the handling of unknown or null
// identifiers. Message boxes land in a scripted sink that is new for each fixture test, while the
// loaded module and its tables are shared by them.
constexpr const char* kGuid = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

// Records what the module hands to the translation while it loads.
class TLoadRecorder : public TTranslationProvider {
public:
    // Mutable because the lookup that appends here is a const override.
    mutable std::vector<std::string> Texts;
    bool IsNecessaryAplTrans() const override { return true; }
    std::string RESOURCE_APL_TXT(std::string_view text) const override {
        Texts.emplace_back(text);
        return {};
    }
    int GET_USER_APL_LANG_ID() const override { return kRussianLanguageId; }
};

// Outcome of the one load: either Handle is null and Error holds the loader's text, or the
// pointers hold what dlsym found, null for a name it could not resolve.
struct TModule {
    void* Handle = nullptr;
    std::string Error;
    std::vector<std::string> TranslatedAtLoad;
    TGetServiceList GetServiceList = nullptr;
    TGetServiceAttribute GetServiceAttribute = nullptr;
    TGetAccessList GetAccessList = nullptr;
    TGetReportList GetReportList = nullptr;
    TInitServiceForm InitServiceForm = nullptr;
};

const TModule& Module() {
    // A function-local static runs the load on first use and keeps the result. Initialisers of a
    // library run once while it stays loaded, so a second dlopen would record no texts. The handle
    // is not closed, which keeps the function pointers and the tables they return valid for later
    // tests.
    static const TModule module = [] {
        TModule m;
        const char* bin = std::getenv("QUILLON_BIN_DIR");
        // Without QUILLON_BIN_DIR the library is looked for in the current directory.
        std::string path = std::string(bin ? bin : ".") + "/libQuillon.so";
        TLoadRecorder recorder;
        SetTranslationProvider(&recorder);
        // RTLD_NOW binds the symbols at once, so an unresolved function fails the load here and
        // not in the middle of a test.
        m.Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The recorder is a local of this lambda; the provider must be withdrawn before either
        // return, or a dangling pointer would stay registered.
        SetTranslationProvider(nullptr);
        if (!m.Handle) {
            m.Error = dlerror();
            return m;
        }
        m.TranslatedAtLoad = recorder.Texts;
        m.GetServiceList = reinterpret_cast<TGetServiceList>(dlsym(m.Handle, "GetServiceList"));
        m.GetServiceAttribute = reinterpret_cast<TGetServiceAttribute>(dlsym(m.Handle, "GetServiceAttribute"));
        m.GetAccessList = reinterpret_cast<TGetAccessList>(dlsym(m.Handle, "GetAccessList"));
        m.GetReportList = reinterpret_cast<TGetReportList>(dlsym(m.Handle, "GetReportList"));
        m.InitServiceForm = reinterpret_cast<TInitServiceForm>(dlsym(m.Handle, "InitServiceForm"));
        return m;
    }();
    return module;
}

// 32 upper-case hexadecimal digits, grouped 8-4-4-4-12 by dashes when dashed.
bool IsGuidText(const std::string& s, bool dashed) {
    const std::string shape = dashed ? "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" : std::string(32, 'X');
    if (s.size() != shape.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool hex = (s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F');
        // At a dash of the shape the text must have a dash too, at other positions an upper-case
        // hex digit. In the dashed form index 8 must be '-', and a lower-case 'd' fails anywhere.
        if (shape[i] == '-' ? s[i] != '-' : !hex) return false;
    }
    return true;
}

class ExportsTest : public ::testing::Test {
protected:
    const TModule& m = Module();
    TScriptedMessageSink sink;
    // Declared after the sink it refers to, so it is destroyed first.
    TMessageSinkScope scope{sink};
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test calls through a
        // null pointer.
        ASSERT_NE(m.Handle, nullptr) << m.Error;
        ASSERT_TRUE(m.GetServiceList && m.GetServiceAttribute && m.GetAccessList && m.GetReportList && m.InitServiceForm);
    }
    void ExpectNotFoundBox(const char* id) {
        // Exactly one box is demanded, so callers that make several calls must clear the sink
        // before each. A null identifier is quoted in the text as an empty one.
        ASSERT_EQ(sink.Boxes.size(), 1u) << (id ? id : "nil");
        EXPECT_EQ(sink.Boxes[0].Text, std::string("Сервис с идентификатором \"") + (id ? id : "") + "\" не найден");
        EXPECT_EQ(sink.Boxes[0].Caption, "");
        EXPECT_EQ(sink.Boxes[0].Flags, 16u);
        EXPECT_EQ(sink.Boxes[0].Owner, nullptr);
    }
};

TEST(ExportRecords, LayoutsKeepTheFieldOrder) {
    // The numbers assume 8-byte pointers: four of them make 32. In the access item the Id is
    // padded to 8 bytes, which puts ServiceGuid at 8 and Name at 16.
    EXPECT_EQ(sizeof(TServiceAttr), 32u);
    EXPECT_EQ(offsetof(TServiceAttr, Hint), 8u);
    EXPECT_EQ(offsetof(TServiceAttr, Icon), 16u);
    EXPECT_EQ(offsetof(TServiceAttr, IconName), 24u);
    EXPECT_EQ(sizeof(TAccessListItem), 24u);
    EXPECT_EQ(offsetof(TAccessListItem, ServiceGuid), 8u);
    EXPECT_EQ(offsetof(TAccessListItem, Name), 16u);
    EXPECT_EQ(sizeof(TReportListItem), 24u);
    EXPECT_EQ(offsetof(TReportListItem, Hint), 16u);
}

TEST_F(ExportsTest, TheFifteenTextsAreTranslatedOnceAtLoadInOrder) {
    const std::vector<std::string> expected = {
        "За наличный расчет", "За безналичный расчет", "Счета-фактуры за", "год", "Аванс (предв. оплата)",
        "по доверенности", "на основании договора(контракта)", "накл_", "счет_",
        "Компенсация за сервисное обслуживание", "Списания за сервисное обслуживание", "Списания за СО",
        "Отмененные списания за сервисное обслуживание", "Отмененные списания за СО", "Проведенные пополнения",
    };
    // Comparing whole vectors also catches a text translated twice, left out or moved.
    EXPECT_EQ(m.TranslatedAtLoad, expected);
}

TEST_F(ExportsTest, ServiceListAndAttributes) {
    const char* const* list = m.GetServiceList();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list[0], kGuid);
    EXPECT_EQ(list[1], nullptr);
    // The same address must come back on a second call, since the access rights point into this
    // array.
    EXPECT_EQ(m.GetServiceList(), list);

    TServiceAttr attr{};
    m.GetServiceAttribute(&attr, kGuid);
    EXPECT_STREQ(attr.Caption, "Клиентские отчеты");
    EXPECT_STREQ(attr.Hint, "Клиентские отчеты");
    EXPECT_STREQ(attr.IconName, "ICON1");
    EXPECT_NE(attr.Icon, nullptr);
    EXPECT_TRUE(sink.Boxes.empty());
}

TEST_F(ExportsTest, IdentifierMatching) {
    struct Case {
        const char* id;
        bool known;
    } cases[] = {
        {kGuid, true},
        {"4832d6cc-00ba-42ef-b1fb-b2ef30ac0be0", true},
        {"{4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0}", false},
        {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0 ", false},
        {"4832D6CC00BA42EFB1FBB2EF30AC0BE0", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "nil");
        // Cleared before each of the four calls, so a box left by one function cannot be counted
        // for the next.
        sink.Clear();
        const TAccessListItem* rights = m.GetAccessList(c.id);
        EXPECT_EQ(rights != nullptr, c.known);
        if (!c.known) ExpectNotFoundBox(c.id);
        sink.Clear();
        const TReportListItem* reports = m.GetReportList(c.id);
        EXPECT_EQ(reports != nullptr, c.known);
        if (!c.known) ExpectNotFoundBox(c.id);
        sink.Clear();
        TServiceAttr attr{};
        m.GetServiceAttribute(&attr, c.id);
        EXPECT_STREQ(attr.Caption, "Клиентские отчеты");  // filled from the first service all the same
        EXPECT_STREQ(attr.IconName, "ICON1");
        EXPECT_NE(attr.Icon, nullptr);
        if (!c.known) ExpectNotFoundBox(c.id);
        sink.Clear();
        if (c.known) {
            // A known service goes on to build the form, which needs a console (none here).
            EXPECT_THROW(m.InitServiceForm(c.id, "111", nullptr), Exception);
        } else {
            EXPECT_EQ(m.InitServiceForm(c.id, "111", nullptr), nullptr);
            ExpectNotFoundBox(c.id);
        }
    }
}

// The errors of building the form reach the host unchanged.
TEST_F(ExportsTest, InitServiceFormWithoutAConsoleRaises) {
    try {
        m.InitServiceForm(kGuid, "110", nullptr);
        ADD_FAILURE() << "a form without a console";
    } catch (const Exception& e) {
        // rfind with start position 0 can match at the beginning only, so this is a prefix test;
        // the rest of the message is free to vary.
        EXPECT_EQ(e.Message().rfind("TMainBaseForm.CheckConsole: ", 0), 0u) << e.Message();
    }
}

TEST_F(ExportsTest, AttributeRecordMissing) {
    // The identifier is a known one, so the single box must come from the missing record and not
    // from the lookup.
    m.GetServiceAttribute(nullptr, kGuid);
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(sink.Boxes[0].Text, "Quillon.GetServiceAttribute: Attr = nil");
}

TEST_F(ExportsTest, AccessRights) {
    const TAccessListItem* r = m.GetAccessList(kGuid);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0].Id, 1);
    EXPECT_STREQ(r[0].Name, "Рассылка отчетов по e-mail");
    EXPECT_EQ(r[1].Id, 2);
    EXPECT_STREQ(r[1].Name, "Определение дополнительных параметров");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r[i].ServiceGuid, m.GetServiceList());  // the cell, not the text
        EXPECT_STREQ(*r[i].ServiceGuid, kGuid);
    }
    // The closing row is marked by Id -1 and null pointers.
    EXPECT_EQ(r[2].Id, -1);
    EXPECT_EQ(r[2].ServiceGuid, nullptr);
    EXPECT_EQ(r[2].Name, nullptr);
}

TEST_F(ExportsTest, ReportCatalogue) {
    const TReportListItem* t = m.GetReportList(kGuid);
    ASSERT_NE(t, nullptr);
    int count = 0;
    while (t[count].Guid != nullptr) ++count;
    // Fatal, because the checks below index rows up to 70 and the closing row 71; with a shorter
    // table they would read past its end.
    ASSERT_EQ(count, 71);
    EXPECT_EQ(t[71].Caption, nullptr);
    EXPECT_EQ(t[71].Hint, nullptr);

    std::set<std::string> ids, captions;
    // Rows whose hint is not their caption.
    const std::set<int> ownHints = {3, 5, 7, 21, 26, 36, 51, 58, 69};
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Row 70 is the one whose identifier is written without dashes.
        EXPECT_TRUE(IsGuidText(t[i].Guid, i != 70));
        ids.insert(t[i].Guid);
        captions.insert(t[i].Caption);
        // Works both ways: a listed row such as 26 must have a hint that differs from its caption,
        // and an unlisted row must repeat the caption exactly.
        EXPECT_EQ(std::string(t[i].Hint) == t[i].Caption, ownHints.count(i) == 0);
    }
    EXPECT_EQ(ids.size(), 71u);
    EXPECT_EQ(captions.size(), 71u);

    struct Row {
        int index;
        const char* guid;
        const char* caption;
        const char* hint;
    } rows[] = {
        {0, "5D85B5E1-536F-4FCD-9860-3DEC06D6A2C7", "Карты клиентов", "Карты клиентов"},
        {26, "0488E60E-121E-455C-B25D-D9244CE23B7C", "Количество транзакций",
         "Отчет по общему количеству транзакций клиента"},
        {52, "2AD01F00-E9CA-4F20-A45B-2B1878950CA7", "Договор для физических лиц", "Договор для физических лиц"},
        {58, "6FCEC281-89DC-49CB-9156-054762A359F7", "Не обслуживавшиеся карты",
         "Не обслуживавшиеся карты\r\n (с учетом прав доступа персонала к клиентам)"},
        {69, "5CA79699-62B5-456C-BAC7-31425C5F90E0", "Динамика выборки", "Динамика выборки топлива"},
        {70, "449FCBED20813804E053066914AC9E1C", "Отчет по SMS", "Отчет по SMS"},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(t[r.index].Guid, r.guid);
        EXPECT_STREQ(t[r.index].Caption, r.caption);
        EXPECT_STREQ(t[r.index].Hint, r.hint);
    }
    // The odometer rows are found by these texts.
    EXPECT_EQ(TranslateAplText(rstrControlOdometr), t[54].Caption);
    EXPECT_EQ(TranslateAplText(rstrControlOdometr2), t[67].Caption);
}

}  // namespace
