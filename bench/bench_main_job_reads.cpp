// The data reads of the main job alone: the stored procedures that the reports 26, 3, 0, 45, 5 and 7
// run for each of the three firms over the six months of the demo data, opened through
// TOraStoredProc and read whole, as the reports open them; no workbook is built. Run beside the
// timing of the whole main job (bench/main_job.sh) to see what share of it the database takes.

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"
#include "vcl/Classes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TRead {
    const char* Routine;
    bool Period;  // takes the period parameters
    const char* Sort;
};

// Report 26; 3; 0; 45; 5; 7 (its purses and the client's rest of the base currency).
const TRead kReads[] = {{"BALANCEPACK.GET_CLIENT_TRNCOUNT", true, nullptr},
                        {"CARD_BALANCE_PACK.GET_CARD_INFO", false, nullptr},
                        {"CARD_BALANCE_PACK.GET_CLIENT_CARDS", false, "DATEOF"},
                        {"CARD_BALANCE_PACK.GET_CARD_INFO_SMALL", false, nullptr},
                        {"CARD_BALANCE_PACK.GET_CARD_INFO_2", true, nullptr},
                        {"CARD_BALANCE_PACK.GET_CARD_INFO_4", true, nullptr}};
const int kClients[] = {101, 104, 105};

struct TDemo {
    std::string Dir;
    TOwned<TOraSession> Session{New<TOraSession>(nullptr)};
    TDemo() {
        Dir = (fs::temp_directory_path() / ("bench_main_job_" + std::to_string(::getpid()))).string();
        fs::create_directories(Dir);
        BuildDemoDatabase(Dir + "/demo.db");
        Session->SetUsername("DEMO");
        Session->OpenDatabase(Dir + "/demo.db", "KV");
    }
    ~TDemo() {
        Session.reset();
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

void BM_MainJobReads(benchmark::State& State) {
    static TDemo demo;
    const TDateTime begin = DefaultDemoBaseDate(), end = IncSecond(IncMonth(begin, 6), -1);
    std::vector<TOwned<TOraStoredProc>> procs;
    for (const TRead& r : kReads) {
        procs.emplace_back(New<TOraStoredProc>(nullptr));
        procs.back()->SetSession(demo.Session.get());
        procs.back()->SetStoredProcName(std::string("KV.") + r.Routine);
        procs.back()->Prepare();
    }
    int64_t rows = 0;
    for (auto _ : State) {
        for (size_t i = 0; i < procs.size(); ++i) {
            TOraStoredProc* p = procs[i].get();
            for (int client : kClients) {
                p->Close();
                p->ParamByName("PID_CLIENT")->SetAsFloat(client);
                p->ParamByName("PWHO")->SetAsFloat(1);
                if (kReads[i].Period) {
                    p->ParamByName("PDATEOFSTART")->SetAsDateTime(begin);
                    p->ParamByName("PDATEOFEND")->SetAsDateTime(end);
                }
                if (kReads[i].Sort != nullptr) p->ParamByName("PSORT")->SetAsString(kReads[i].Sort);
                p->Open();
                for (p->First(); !p->Eof(); p->Next()) ++rows;
            }
        }
    }
    State.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainJobReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
