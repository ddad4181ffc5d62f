// Figures that several reports show, on the demo database: each report's routine gives the same
// figure as the others and as a plain SQL count over the demo tables (a card's purse use and
// balance, a client's account balance on a day, the cards of a client by state).
#include "DemoFiles.h"
#include "oracle/Ora.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace {

namespace fs = std::filesystem;

using demo_files::DemoFile;
using demo_files::kBase;
using demo_files::TempDir;

const TDateTime kEnd = EncodeDateTime(2024, 6, 30, 23, 59, 59, 999);
const char* const kBaseText = "2024-01-01 00:00:00.000";
const char* const kEndText = "2024-06-30 23:59:59.999";

struct TClient {
    int Id, Who;
};
// firms of every kind of history and private persons (101 shares its ID with a firm)
const TClient kClients[] = {{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {101, 0}, {201, 0}, {203, 0}};

std::string Key(const TClient& c) { return std::to_string(c.Id) + "," + std::to_string(c.Who); }

class CrossReports : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        File = (TempDir() / ("cross-" + std::to_string(++counter) + ".db")).string();
        fs::copy_file(DemoFile(), File, fs::copy_options::overwrite_existing);
        Session.reset(New<TOraSession>(nullptr));
        Session->SetUsername("DEMO");
        Session->OpenDatabase(File, "KV");
    }
    void TearDown() override {
        Session.reset();
        std::error_code ec;
        fs::remove(File, ec);
    }
    // A routine opened with the client, the client kind and the parameters `more` sets.
    TOwned<TOraStoredProc> Open(const std::string& Name, const TClient& c,
                                const std::function<void(TOraStoredProc&)>& more = {}) {
        TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
        p->SetSession(Session.get());
        p->SetStoredProcName("KV." + Name);
        p->Prepare();
        for (const char* n : {"PID_CLIENT", "P_CLIENT_ID", "P_ID_CLIENT"}) {
            if (TParam* q = p->Params()->FindParam(n)) q->SetAsFloat(c.Id);
        }
        for (const char* n : {"PWHO", "P_WHO"}) {
            if (TParam* q = p->Params()->FindParam(n)) q->SetAsFloat(c.Who);
        }
        if (more) more(*p);
        p->Open();
        return p;
    }
    TOwned<TOraQuery> Query(const std::string& Sql) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText(Sql);
        q->Open();
        return q;
    }
    double Number(const std::string& Sql) {
        auto q = Query(Sql);
        return q->Fields()[0]->AsFloat();
    }
    static void Period(TOraStoredProc& p) {
        p.ParamByName("PDATEOFSTART")->SetAsDateTime(kBase);
        p.ParamByName("PDATEOFEND")->SetAsDateTime(kEnd);
    }
    std::string File;
    TOwned<TOraSession> Session;
};

// The money of a rouble purse, the quantity of any other: what the card's purse moves by.
const char* const kPurseValue = "CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END";

TEST_F(CrossReports, APurseUseAndBalanceReadTheSameInTheCardReportsAndTheTransactions) {
    // by card number and purse currency (the reports show no other key of a purse)
    using TKey = std::pair<std::string, int>;
    struct TFigures {
        double Served = 0, Balance = 0, In = 0;
    };
    int purses = 0;
    for (const TClient& c : kClients) {
        // card purse expense (report 7): served within the period and the balance now
        std::map<TKey, TFigures> expense, balances;
        auto info = Open("CARD_BALANCE_PACK.GET_CARD_INFO_4", c, Period);
        for (info->First(); !info->Eof(); info->Next()) {
            TFigures& f = expense[{info->FieldByName("GRAF_NUM")->AsString(), info->FieldByName("ID_CURRENCY")->AsInteger()}];
            f.Served += info->FieldByName("SERVED")->AsFloat();
            f.Balance += info->FieldByName("BALANCE")->AsFloat();
        }
        // card balances (report 38): used within the period and the balances at its start and end
        auto inout = Open("BALANCEPACK.GET_CARD_IN_OUT_BALANCE", c, Period);
        for (inout->First(); !inout->Eof(); inout->Next()) {
            TFigures& f = balances[{inout->FieldByName("CARD_NUMBER")->AsString(), inout->FieldByName("SERVICE_ID")->AsInteger()}];
            f.Served += inout->FieldByName("SERVED_C")->AsFloat();
            f.Balance += inout->FieldByName("OUT_BALANCE")->AsFloat();
            f.In += inout->FieldByName("IN_BALANCE")->AsFloat();
        }
        for (const auto& [key, f] : balances) {
            const auto& [card, currency] = key;
            SCOPED_TRACE(Key(c) + " card " + card + " purse " + std::to_string(currency));
            auto it = expense.find(key);
            ASSERT_NE(it, expense.end());
            auto sum = [&](const std::string& Value, const std::string& More) {
                return Number("SELECT round(coalesce(sum(" + Value + "), 0), 2) FROM trn t JOIN card k ON k.id = t.card_id "
                              "JOIN operation_type o ON o.id = t.id_operation WHERE k.gr_nomer = '" + card +
                              "' AND t.currency_id = " + std::to_string(currency) + " AND t.dateof BETWEEN '" +
                              kBaseText + "' AND '" + kEndText + "'" + More);
            };
            const std::string value = std::string("o.mark * ") + kPurseValue;
            EXPECT_NEAR(f.Served, it->second.Served, 0.005);
            EXPECT_NEAR(f.Served, sum("-" + value, " AND t.id_operation IN (11, 12, 24, 25)"), 0.005);
            // the period ends with the data: its closing balance is the purse's balance of today
            EXPECT_NEAR(f.Balance, it->second.Balance, 0.005);
            // the opening balance and the movements of the period give the closing one
            EXPECT_NEAR(f.In + sum(value, ""), f.Balance, 0.01);
            ++purses;
        }
    }
    EXPECT_GT(purses, 10);
}

// The odometer control (report 54): per card, the fillings' signed litres and costs are those of the
// transactions, and each row's fuel rate and cost of 1 km are its litres and cost over its distance.
TEST_F(CrossReports, TheOdometerRowsCarryTheSignedFiguresOfTheirFillings) {
    int cards = 0, rated = 0;
    for (const TClient& c : kClients) {
        std::map<std::string, std::pair<double, double>> byCard;  // litres, cost
        auto p = Open("BALANCEPACK.GET_ODOMETR_CONTROL", c, [](TOraStoredProc& q) {
            Period(q);
            q.ParamByName("PGROUPBYSRV")->SetAsFloat(0);
            q.ParamByName("PSELCARDS")->SetAsFloat(0);
        });
        for (p->First(); !p->Eof(); p->Next()) {
            double amount = p->FieldByName("AMOUNT")->AsFloat(), cost = p->FieldByName("AFTER_SUMPRICE")->AsFloat();
            auto& f = byCard[p->FieldByName("GR_NOMER")->AsString()];
            f.first += amount;
            f.second += cost;
            double distance = p->FieldByName("DISTANCE")->AsFloat();
            if (distance > 0) {
                EXPECT_NEAR(p->FieldByName("AVG_FUEL_RATE")->AsFloat(), std::round(amount * 10000 / distance) / 100, 0.0051);
                EXPECT_NEAR(p->FieldByName("AVG_SUMPRICE")->AsFloat(), std::round(cost * 100 / distance) / 100, 0.0051);
                ++rated;
            }
        }
        for (const auto& [card, f] : byCard) {
            SCOPED_TRACE(Key(c) + " card " + card);
            auto sum = [&](const char* Value) {
                return Number(std::string("SELECT coalesce(sum(-o.mark * ") + Value +
                              "), 0) FROM trn t JOIN card k ON k.id = t.card_id JOIN operation_type o ON o.id = t.id_operation "
                              "JOIN service s ON s.id = t.service_id WHERE CAST(k.gr_nomer AS REAL) = " + card +
                              " AND t.client_id = " + std::to_string(c.Id) + " AND t.who = " + std::to_string(c.Who) +
                              " AND t.odometr IS NOT NULL AND t.id_operation IN (11, 12, 24, 25) AND s.is_fuel = 1"
                              " AND t.dateof BETWEEN '" + kBaseText + "' AND '" + kEndText + "'");
            };
            EXPECT_NEAR(f.first, sum("t.amount"), 0.005);
            EXPECT_NEAR(f.second, sum("t.after_sumprice"), 0.005);
            ++cards;
        }
    }
    EXPECT_GT(cards, 3);
    EXPECT_GT(rated, 10);
}

TEST_F(CrossReports, AnAccountBalanceOnADayReadsTheSameInTheAccountReports) {
    // today, with every operation of the data period done, and a day within the period
    struct {
        TDateTime Day;
        const char* Text;
        bool Today;
    } days[] = {{kEnd, kEndText, true}, {EncodeDateTime(2024, 3, 15, 12, 0, 0, 0), "2024-03-15 12:00:00.000", false}};
    for (const auto& d : days) {
        for (const TClient& c : kClients) {
            SCOPED_TRACE(Key(c) + " on " + d.Text);
            double sql = Number("SELECT round(coalesce(sum(mark * amount), 0), 2) FROM account_op WHERE client_id = " +
                                std::to_string(c.Id) + " AND who = " + std::to_string(c.Who) +
                                " AND service_id = 1 AND date_of <= '" + d.Text + "'");
            // balances and the last notice (report 51)
            auto notice = Open("BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT", c,
                               [&](TOraStoredProc& p) { p.ParamByName("P_DATE_OF")->SetAsDateTime(d.Day); });
            ASSERT_FALSE(notice->Eof());
            EXPECT_NEAR(notice->FieldByName("ACC_BLN")->AsFloat(), sql, 0.005);
            // the full balance of the turnover by client (report 9) and of the card turnover (report 1)
            for (const char* routine : {"BALANCEPACK.GET_CLIENTBALANCE_FULL", "CARD_BALANCE_PACK.GET_CLIENTBALANCE_FULL"}) {
                auto full = Open(routine, c, [&](TOraStoredProc& p) {
                    if (TParam* q = p.Params()->FindParam("IS_PROCESSING")) q->SetAsFloat(0);
                    p.ParamByName("PDATEOFSTART")->SetAsDateTime(kBase);
                    p.ParamByName("PDATEOFEND")->SetAsDateTime(d.Day);
                    p.ParamByName("PSERVICE")->SetAsFloat(1);
                });
                EXPECT_NEAR(full->ParamByName("P1")->AsFloat(), sql, 0.005) << routine;
            }
            if (!d.Today) continue;
            // account balances (report 8) and account and card states (report 68) show today's
            auto accounts = Open("CARD_BALANCE_PACK.GET_BALANCE_OF_ACCOUNT", c, [](TOraStoredProc& p) {
                p.ParamByName("P_ISNULLREMAINS")->SetAsFloat(0);
                p.ParamByName("P_SHOW_CONTACT_INFO")->SetAsFloat(0);
            });
            ASSERT_TRUE(accounts->Locate("id_service", Variant(1.0)));
            EXPECT_NEAR(accounts->FieldByName("balance_account")->AsFloat(), sql, 0.005);
            auto status = Open("BALANCEPACK.GET_CLIENT_CARD_ACCOUNT_STATUS", c);
            ASSERT_TRUE(status->Locate("SERVICE_ID", Variant(1)));
            EXPECT_NEAR(status->FieldByName("ACCOUNT_BALANCE")->AsFloat(), sql, 0.005);
        }
    }
}

TEST_F(CrossReports, AWriteOffAfterTheDayStaysOutOfThatDaysBalanceAndCountsInTheArrearsAfterIt) {
    // firm 104 is written off a month after the data period
    const TClient firm{104, 1};
    double today = Number("SELECT balance FROM account WHERE client_id = 104 AND who = 1 AND service_id = 1");
    auto before = Open("BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT", firm,
                       [](TOraStoredProc& p) { p.ParamByName("P_DATE_OF")->SetAsDateTime(kEnd); });
    EXPECT_NEAR(before->FieldByName("ACC_BLN")->AsFloat(), today, 0.005);

    TDateTime later = EncodeDate(2024, 9, 1);
    auto after = Open("BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT", firm,
                      [&](TOraStoredProc& p) { p.ParamByName("P_DATE_OF")->SetAsDateTime(later); });
    double balance = after->FieldByName("ACC_BLN")->AsFloat();
    EXPECT_LT(balance, 0);
    auto arrears = Open("CLIENTS_PACK.ARREARS_ON_ACC_DATE", firm,
                        [&](TOraStoredProc& p) { p.ParamByName("P_DATE_OF")->SetAsDateTime(later); });
    ASSERT_TRUE(arrears->Locate("service_id", Variant(1)));
    EXPECT_NEAR(arrears->FieldByName("balance_sum")->AsFloat(), balance, 0.005);
}

TEST_F(CrossReports, AFixedPriceBatchReadsTheSameInTheBatchReportsTheServicesAndTheAccount) {
    const TDateTime today = EncodeDateTime(2024, 6, 20, 12, 0, 0, 0);
    int batches = 0;
    for (const TClient& c : {TClient{101, 1}, TClient{102, 1}, TClient{103, 1}, TClient{104, 1}}) {
        SCOPED_TRACE(Key(c));
        // fixed-price balances (report 43): bought, realised and what remains, by batch and service
        auto fp = Open("BALANCEPACK.GET_BALANCE_FP", c,
                       [&](TOraStoredProc& p) { p.ParamByName("P_DATE_OF")->SetAsDateTime(today); });
        std::map<std::string, double> realised;
        std::map<int, double> remains;
        std::map<std::pair<int, double>, double> bought;
        for (fp->First(); !fp->Eof(); fp->Next()) {
            int service = fp->FieldByName("SERVICE_ID")->AsInteger();
            double amount = fp->FieldByName("AMOUNT")->AsFloat();
            remains[service] += amount;
            if (fp->FieldByName("DATE_TRN")->AsDateTime() == fp->FieldByName("DATE_RECORD")->AsDateTime() &&
                fp->FieldByName("TYPE_RECORD")->AsInteger() == 1 && !realised.count(fp->FieldByName("LINK_GUID")->AsString())) {
                realised[fp->FieldByName("LINK_GUID")->AsString()] = fp->FieldByName("REALIZ")->AsFloat();
                remains[service] -= fp->FieldByName("REALIZ")->AsFloat();
                bought[{service, fp->FieldByName("PRICE")->AsFloat()}] += amount;
                ++batches;
            }
        }
        // fixed-price services (report 25): what each batch served, less returns
        std::map<std::string, double> served;
        auto trn = Open("BALANCEPACK.GET_TRANSACTION_FIX_PRICE", c, [](TOraStoredProc& p) {
            p.ParamByName("P_NEED_SRV_LIST")->SetAsFloat(0);
            p.ParamByName("PDATEOFSTART")->SetAsDateTime(EncodeDate(2020, 1, 1));
            p.ParamByName("PDATEOFEND")->SetAsDateTime(EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
        });
        for (trn->First(); !trn->Eof(); trn->Next()) {
            served[trn->FieldByName("TRN_PRICE_ID")->AsString()] += trn->FieldByName("TRN_AMOUNT")->AsFloat();
        }
        for (const auto& [guid, r] : realised) {
            double recorded = Number("SELECT coalesce(sum(realiz), 0) FROM fp_move WHERE link_guid = '" + guid +
                                     "' AND date_trn <= '2024-06-20 12:00:00.000'");
            EXPECT_NEAR(r, recorded + served[guid], 0.005) << guid;
        }
        // the online account (report 53): the fixed-price remainder of each service, in its unit
        auto online = Open("BALANCEPACK.GET_ONLINE_CLN_PARAM", c, [](TOraStoredProc& p) {
            p.ParamByName("P_SHOW_INACTIVE_SRV")->SetAsFloat(1);
        });
        // its rows come by account service, then client limit: the service of each row
        auto rows = Query("SELECT a.service_id FROM account a LEFT JOIN client_limit l ON l.client_id = a.client_id "
                          "AND l.who = a.who AND l.service_id = a.service_id WHERE a.client_id = " +
                          std::to_string(c.Id) + " AND a.who = 1 ORDER BY a.service_id, l.type_limit");
        ASSERT_EQ(rows->RecordCount(), online->RecordCount());
        for (rows->First(), online->First(); !online->Eof(); rows->Next(), online->Next()) {
            int service = rows->FieldByName("service_id")->AsInteger();
            double left = remains.count(service) ? remains[service] : 0;
            EXPECT_NEAR(online->FieldByName("BALANCE_FP")->AsFloat(), left, 0.005) << "service " << service;
        }
        // refills at fixed prices (report 62): the volume bought to the account, by service and price
        auto recharge = Open("CLIENTS_PACK.GET_FP_RECHARGE", c, [](TOraStoredProc& p) {
            p.ParamByName("PDATESTART")->SetAsDateTime(EncodeDate(2020, 1, 1));
            p.ParamByName("PDATEEND")->SetAsDateTime(EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
            p.ParamByName("PALLSRV")->SetAsFloat(1);
        });
        std::map<std::pair<int, double>, double> recharged;
        for (recharge->First(); !recharge->Eof(); recharge->Next()) {
            recharged[{recharge->FieldByName("ID_SERVICE")->AsInteger(), recharge->FieldByName("PRICE")->AsFloat()}] +=
                recharge->FieldByName("AMOUNT_ACC")->AsFloat();
        }
        EXPECT_EQ(recharged, bought);
    }
    EXPECT_GE(batches, 6);
    // the fixed-price purse of card 1008 serves what firm 104's batch realised
    auto inout = Open("BALANCEPACK.GET_CARD_IN_OUT_BALANCE", TClient{104, 1}, [](TOraStoredProc& p) {
        p.ParamByName("PDATEOFSTART")->SetAsDateTime(EncodeDate(2020, 1, 1));
        p.ParamByName("PDATEOFEND")->SetAsDateTime(EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
    });
    ASSERT_TRUE(inout->Locate("CARD_NUMBER;SERVICE_ID", VarArrayOf({Variant("7826040008"), Variant(5)})));
    EXPECT_NEAR(inout->FieldByName("SERVED_C")->AsFloat(),
                Number("SELECT -sum(o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation "
                       "WHERE t.fp_batch_guid = 'B0000000000000000000000000000073' AND t.dateof <= '2024-06-20 12:00:00.000'"),
                0.005);
    EXPECT_NEAR(inout->FieldByName("IN_BALANCE")->AsFloat(), 0, 0.005);
}

TEST_F(CrossReports, CardStatesReadTheSameInTheCardListsTheStatisticsAndTheCounts) {
    auto names = Query("SELECT id, name FROM card_state");
    std::map<int, std::string> stateName;
    for (names->First(); !names->Eof(); names->Next()) {
        stateName[names->FieldByName("id")->AsInteger()] = names->FieldByName("name")->AsString();
    }
    // every state of the processing system occurs in the history
    for (int s = 0; s <= 12; ++s) {
        EXPECT_GT(Number("SELECT count(*) FROM card_state_hist WHERE id_state = " + std::to_string(s)), 0) << s;
    }
    // a card is issued into the client's cards (state 0), and its current state is its last change
    EXPECT_EQ(Number("SELECT count(*) FROM card c WHERE c.state_id <> (SELECT h.id_state FROM card_state_hist h "
                     "WHERE h.card_id = c.id ORDER BY h.dateof DESC LIMIT 1)"),
              0);
    EXPECT_EQ(Number("SELECT count(*) FROM card c WHERE c.date_issued IS NOT NULL AND NOT EXISTS ("
                     "SELECT 1 FROM card_state_hist h WHERE h.card_id = c.id AND h.dateof = c.date_issued "
                     "AND h.id_state = 0)"),
              0);

    for (const TClient& c : kClients) {
        SCOPED_TRACE(Key(c));
        // card statistics (report 20): a row's state text is the text of its state code
        auto stat = Open("BALANCEPACK.GET_STAT_CLIENT_CARD", c, [](TOraStoredProc& p) {
            p.ParamByName("PDATESTART")->SetAsDateTime(EncodeDate(2020, 1, 1));
            p.ParamByName("PDATEEND")->SetAsDateTime(kEnd);
        });
        for (stat->First(); !stat->Eof(); stat->Next()) {
            EXPECT_EQ(stat->FieldByName("STATE")->AsString(), stateName[stat->FieldByName("ID_STATE")->AsInteger()]);
        }
        // client cards (report 0): the state text of each card is that of its current code
        auto cards = Open("CARD_BALANCE_PACK.GET_CLIENT_CARDS", c, [](TOraStoredProc& p) {
            if (TParam* q = p.Params()->FindParam("PSORT")) q->SetAsString("CARD");
        });
        int inWork = 0;
        for (cards->First(); !cards->Eof(); cards->Next()) {
            std::string card = cards->FieldByName("GRAFNUM")->AsString();
            int state = static_cast<int>(Number("SELECT state_id FROM card WHERE gr_nomer = '" + card + "'"));
            // the report's column holds 16 characters of the text
            std::string text = cards->FieldByName("STATE")->AsString();
            EXPECT_FALSE(text.empty()) << card;
            EXPECT_EQ(stateName[state].compare(0, text.size(), text), 0) << card << ": " << text;
            if (state == 1) ++inWork;
        }
        // card counts (report 55): the cards in work held in the period, by SQL
        auto counts = Open("BALANCEPACK.GET_COUNT_CARD", c, Period);
        double work = Number("SELECT count(*) FROM card WHERE owner_id = " + std::to_string(c.Id) +
                             " AND owner_kind = " + std::to_string(c.Who == 1 ? 2 : 3) +
                             " AND state_id = 1 AND date_issued <= '" + kEndText +
                             "' AND (date_withdrawn IS NULL OR date_withdrawn >= '" + kBaseText + "')");
        EXPECT_EQ(counts->FieldByName("TKO_WORK")->AsInteger() + counts->FieldByName("TKD_WORK")->AsInteger(), work);
        EXPECT_LE(work, inWork);
    }
}

}  // namespace
