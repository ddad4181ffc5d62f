#pragma once
// The Oracle data-access components over SQLite: the session, macros, the data sets (queries and
// stored procedures) and their class tree:
//   TDataSet -> TOraDataSet -> TCustomOraQuery -> TOraQuery, TSmartQuery (oracle/OraSmart.h),
//                                                 TOraStoredProc
// The host opens the session on the processing database; the module's components never connect
// by themselves. Result sets are read whole, so every result is scrollable. Values reach SQL only
// as bound parameters; macros carry the validated schema or texts chosen by code.

#include "oracle/OraCatalogue.h"
#include "oracle/OraError.h"
#include "oracle/OraSQLite.h"

#include "vcl/Classes.h"
#include "vcl/DB.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TOraDataSet;
struct TOraSessionState;

// --- session ----------------------------------------------------------------------------------------

class TOraSessionOptions : public TPersistent {
    VCL_CLASS(TOraSessionOptions)
    bool NeverConnect() const { return FNeverConnect; }
    void SetNeverConnect(bool Value) { FNeverConnect = Value; }

private:
    bool FNeverConnect = false;
};

// One SQLite connection on which the processing database is attached under the working schema's
// name, so that "SCHEMA.V_SERVICE" and "SCHEMA.PACKAGE.ROUTINE" resolve as written. Oracle's
// implicit transaction begins with the first statement that writes and ends with Commit or
// Rollback; TEMP objects (temporary lists, marks, package state) live as long as the connection.
class TOraSession : public TComponent {
    VCL_CLASS(TOraSession)
    explicit TOraSession(TComponent* AOwner);
    ~TOraSession() override;

    // --- opened by the host ---
    // Opens the processing database FileName (an existing SQLite database with a routine
    // catalogue, writable) and attaches it as Schema, which must match [A-Za-z][A-Za-z0-9_$#]{0,29}.
    // The schema is checked before any SQL runs. EOraError naming the file or the schema.
    void OpenDatabase(const std::string& FileName, const std::string& Schema);
    // Rolls back an open transaction, closes and unprepares the bound data sets and closes the
    // connection.
    void Disconnect();
    bool Connected() const { return FDb.IsOpen(); }
    // True connects (see Connect), false disconnects.
    void SetConnected(bool Value);
    // Nothing for an open session. A session the host has not opened (a design-time session)
    // never connects: BeforeConnect runs, then EOraError is raised.
    void Connect();
    const std::string& FileName() const { return FFileName; }

    // The attached working schema; the fallback schema name of the forms.
    const std::string& Schema() const { return FSchema; }
    // The operator of the session (GET_USER), shown by the session's TEMP view ora_session.
    const std::string& Username() const { return FUsername; }
    void SetUsername(const std::string& Value);
    // Stored only: design-time sessions name a server that is never used.
    const std::string& Server() const { return FServer; }
    void SetServer(const std::string& Value) { FServer = Value; }
    bool ConnectPrompt() const { return FConnectPrompt; }
    void SetConnectPrompt(bool Value) { FConnectPrompt = Value; }
    TOraSessionOptions* Options() { return &FOptions; }

    // --- transactions ---
    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();
    // Savepoints inside the current transaction (one is begun when none is open). Names are
    // identifiers chosen by code.
    void Savepoint(const std::string& Name);
    void RollbackToSavepoint(const std::string& Name);
    void ReleaseSavepoint(const std::string& Name);

    // --- the data sets bound to the session, in binding order ---
    int DataSetCount() const { return static_cast<int>(FDataSets.size()); }
    TOraDataSet* DataSets(int Index) const;

    TNotifyEvent BeforeConnect;

    // --- for the components ---
    // The connection; connects first (raising for a design-time session).
    sqlite3* Handle(const TComponent* Requester);
    // Begins the implicit transaction before a statement that writes.
    void BeforeExecute(const TSQLiteStatement& Statement);
    // A routine of the catalogue ("" package for a standalone routine), nullptr when there is none.
    std::shared_ptr<const TOraRoutine> FindRoutine(const std::string& Schema, const std::string& Package,
                                                   const std::string& Name);
    // True when Name (without case) is a database attached to this connection.
    bool IsAttachedSchema(std::string_view Name) const;

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TOraDataSet;
    TSQLiteDatabase FDb;
    std::string FFileName;
    std::string FSchema;
    std::string FUsername;
    std::string FServer;
    bool FConnectPrompt = true;
    TOraSessionOptions FOptions;
    std::vector<TOraDataSet*> FDataSets;
    std::map<std::string, std::shared_ptr<const TOraRoutine>> FRoutines;  // key: SCHEMA.PACKAGE.NAME upper
    TOraSessionState* FState = nullptr;  // belongs to the connection

    void AddDataSet(TOraDataSet* DataSet);
    void RemoveDataSet(TOraDataSet* DataSet);
    std::string Context() const;
};

// --- macros -------------------------------------------------------------------------------------------

// A named piece of SQL text ("&name" in a query). An inactive macro, or one with an empty value,
// expands to nothing. Values are SQL: code sets them to fixed texts or quoted literals (AsString);
// the macro "Shema" takes only a schema name.
class TMacro : public TCollectionItem {
    VCL_CLASS(TMacro)
    explicit TMacro(TCollection* ACollection);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    // The SQL text that replaces the macro.
    const std::string& Value() const { return FValue; }
    void SetValue(const std::string& Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // Writes a quoted SQL literal; reads a quoted literal back unquoted (other values as they are).
    std::string AsString() const;
    void SetAsString(const std::string& Value);
    std::string DisplayName() const override { return FName; }

private:
    std::string FName;
    std::string FValue;
    bool FActive = true;
};

class TMacros : public TCollection {
    VCL_CLASS(TMacros)
    explicit TMacros(TPersistent* AOwner);

    TMacro* Items(int Index) const { return static_cast<TMacro*>(TCollection::Items(Index)); }
    TMacro* operator[](int Index) const { return Items(Index); }
    // Names compare without case.
    TMacro* FindMacro(std::string_view Name) const;
    TMacro* MacroByName(std::string_view Name) const;  // EDatabaseError "Macro 'X' not found"
    // The macros of a text, in order; values and states of names that survive are kept.
    void ParseSQL(std::string_view Sql);
};

// --- data sets ----------------------------------------------------------------------------------------

using TAfterExecuteEvent = std::function<void(TObject* Sender, bool Result)>;

// A data set read from the session: Open runs the statement and reads its rows whole. Fields are
// the persistent fields when there are any (a declared data field missing from the result raises
// "Field 'X' not found", other columns are ignored), otherwise one field per column typed by the
// catalogue, the declared column type or the first value. Edits stay in the buffer.
class TOraDataSet : public TDataSet {
    VCL_CLASS(TOraDataSet)
    explicit TOraDataSet(TComponent* AOwner);
    ~TOraDataSet() override;

    TOraSession* Session() const { return FSession; }
    void SetSession(TOraSession* Value);

    // Parameters (a stored procedure describes them from the catalogue first when it can).
    TParams* Params() {
        EnsureDescribed();
        return FParams.get();
    }
    const TParams* Params() const {
        EnsureDescribed();
        return FParams.get();
    }
    int ParamCount() const { return Params()->Count(); }
    TParam* ParamByName(std::string_view Name) const { return Params()->ParamByName(Name); }
    TParam* FindParam(std::string_view Name) const { return Params()->FindParam(Name); }

    virtual void Prepare();
    virtual void UnPrepare();
    bool Prepared() const { return FPrepared; }
    // Runs the statement without reading rows into the data set.
    virtual void Execute();
    void ExecSQL() { Execute(); }
    // Open and Active as the data set's own: a routine without a cursor runs and stays closed.
    void Open() { OpenDataSet(); }
    void SetActive(bool Value);

    // Stored only: every result is fetched whole.
    bool FetchAll() const { return FFetchAll; }
    void SetFetchAll(bool Value) { FFetchAll = Value; }
    int FetchRows() const { return FFetchRows; }
    void SetFetchRows(int Value) { FFetchRows = Value; }
    // Local updates: the texts are stored and never executed; edits stay in the buffer.
    bool LocalUpdate() const { return FLocalUpdate; }
    void SetLocalUpdate(bool Value) { FLocalUpdate = Value; }
    TStringList* SQLInsert() { return &FSQLInsert; }
    TStringList* SQLUpdate() { return &FSQLUpdate; }
    TStringList* SQLDelete() { return &FSQLDelete; }
    TStringList* SQLRefresh() { return &FSQLRefresh; }

    // Appends the result to Loader's data set: each field there that has a data field of the same
    // name here gets that field's value as Loader.SetFrom would copy it record by record; EachRow,
    // when given, then sets the rest of each record. A closed data set reads its statement straight
    // into Loader's records, with no records of its own, and is left closed; an open one copies its
    // records from the first on.
    void LoadInto(TRecordLoader& Loader, const std::function<void(TRecordLoader&)>& EachRow = {});

    // After the statement ran (Open, Refresh, Execute), with Result True.
    TAfterExecuteEvent AfterExecute;

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void InternalOpen() override;
    void InternalRefresh() override;
    // Runs the statement; with WantRows the rows of the result go into the data set through
    // LoadResult (on Open, and on Refresh into the existing fields).
    virtual void RunStatement(bool WantRows) = 0;
    virtual void OpenDataSet();
    // Describes the parameters when they are not yet (stored procedures).
    virtual void EnsureDescribed() const {}
    // After the session changed.
    virtual void SessionChanged() {}
    // Steps a bound, reset statement through and reads its rows into the data set; Routine
    // declares column types when the statement is a routine's cursor.
    void LoadResult(TSQLiteStatement& Statement, const TOraRoutine* Routine);
    // The session's connection, connecting first; EDatabaseError without a session.
    sqlite3* Connection();
    void CheckSession() const;
    std::string Context() const;
    void DoAfterExecute();

    std::unique_ptr<TParams> FParams;
    bool FPrepared = false;

private:
    TOraSession* FSession = nullptr;
    bool FFetchAll = false;
    int FFetchRows = 25;
    bool FLocalUpdate = false;
    TStringList FSQLInsert, FSQLUpdate, FSQLDelete, FSQLRefresh;
    bool FRefreshing = false;
    bool FResultLoaded = false;
    struct TLoadTarget;
    TLoadTarget* FLoadTarget = nullptr;  // set while LoadInto opens
    void CopyRecordsInto(TRecordLoader& Loader, const std::function<void(TRecordLoader&)>& EachRow);
};

// A data set defined by SQL text with macros and parameters.
class TCustomOraQuery : public TOraDataSet {
    VCL_CLASS(TCustomOraQuery)
    explicit TCustomOraQuery(TComponent* AOwner);
    ~TCustomOraQuery() override;

    // The lines of the text. Changing it unprepares the query and re-reads its macros and
    // parameters, keeping the values of the names that survive.
    TStringList* SQL() { return &FSQL; }
    const TStringList* SQL() const { return &FSQL; }
    TMacros* Macros() { return FMacros.get(); }
    int MacroCount() const { return FMacros->Count(); }
    TMacro* MacroByName(std::string_view Name) const { return FMacros->MacroByName(Name); }
    TMacro* FindMacro(std::string_view Name) const { return FMacros->FindMacro(Name); }

    // The server-side filter, SQL text made by code (never from data). When it is neither empty
    // nor "((1=1)aNd(1=1))" the text (without the macros that end it) is wrapped as
    // SELECT * FROM (<text>) WHERE (<FilterSQL>) <those macros>.
    const std::string& FilterSQL() const { return FFilterSQL; }
    void SetFilterSQL(const std::string& Value);
    bool IsFilteredBySQL() const;

    // A plain query, not a PL/SQL block (first word BEGIN or DECLARE).
    bool IsQuery() const;

    void Prepare() override;
    void UnPrepare() override;
    void Execute() override;

    // The lines of SQL joined by line feeds.
    std::string SQLText() const;
    // The text as it is sent to SQLite: macros expanded, parameters normalised, schema-qualified
    // Oracle functions unqualified.
    std::string FinalSQL() const;

protected:
    void RunStatement(bool WantRows) override;
    virtual void SQLChanged();

private:
    TStringList FSQL;
    std::unique_ptr<TMacros> FMacros;
    std::string FFilterSQL;
    TSQLiteStatement FStatement;
    std::string FPreparedText;
    void PrepareText(const std::string& Text);
    void BindParams();
};

class TOraQuery : public TCustomOraQuery {
    VCL_CLASS(TOraQuery)
    explicit TOraQuery(TComponent* AOwner);
};

// A routine of the catalogue: "OWNER.PACKAGE.ROUTINE", "OWNER.ROUTINE" or "PACKAGE.ROUTINE" (owner
// the session's schema). Prepare describes its parameters (in catalogue order, RESULT first for a
// function), keeping the values already given to parameters of the same names, and compiles its
// statements. Open reads its cursor (a routine without one runs and stays closed); ExecProc runs
// it, fills the output parameters and, when it has a cursor, also opens the cursor's rows.
// Unset inputs take their defaults; values are converted to the declared types.
class TOraStoredProc : public TCustomOraQuery {
    VCL_CLASS(TOraStoredProc)
    explicit TOraStoredProc(TComponent* AOwner);
    ~TOraStoredProc() override;

    const std::string& StoredProcName() const { return FStoredProcName; }
    // A new name unprepares; on a connected session the parameters are described at once.
    void SetStoredProcName(const std::string& Value);

    void Prepare() override;
    void UnPrepare() override;
    void ExecProc();
    void Execute() override { ExecProc(); }

    // The routine as described by the last Prepare, nullptr before.
    const TOraRoutine* Routine() const { return FRoutine.get(); }
    bool HasCursorParam() const;

protected:
    void RunStatement(bool WantRows) override;
    void OpenDataSet() override;
    void SQLChanged() override {}
    void EnsureDescribed() const override;
    void SessionChanged() override;

private:
    std::string FStoredProcName;
    std::shared_ptr<const TOraRoutine> FRoutine;
    std::vector<TSQLiteStatement> FStatements;
    struct TBinding {
        int Statement;
        int SqlIndex;
        int Param;  // index into the routine's parameters
    };
    std::vector<TBinding> FBindings;

    std::shared_ptr<const TOraRoutine> ResolveRoutine();
    // Describes the routine's parameters unless they describe it already.
    void DescribeNow();
    void Describe(const TOraRoutine& Routine);
    void RunRoutine(bool WantRows);
    Variant InputValue(const TOraRoutineParam& Def, const TParam* Param) const;
    Variant OutputValue(const TOraRoutineParam& Def, const TSQLiteStatement& Statement, int Column) const;
    std::string RoutineContext() const;
};
