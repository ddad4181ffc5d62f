#pragma once
// Building processing databases from SQL sources: the demo database of db/ (embedded at build
// time) and the small databases tests make. db/README.md describes the sources.

#include "rtl/Variant.h"

#include <string>
#include <vector>

enum class TDbSourceKind {
    Script,   // plain SQL: tables, views, data, package variables
    Session,  // statements every session runs: its TEMP objects
    Package   // routines in the annotated format (--@routine, --@param, ...)
};

struct TDbSource {
    std::string Name;
    TDbSourceKind Kind = TDbSourceKind::Script;
    std::string Text;
};

// The structure of the routine catalogue (db/catalogue.sql).
const std::string& CatalogueSql();
// The sources of the demo database in build order (db/*.sql and db/packages/*.sql).
const std::vector<TDbSource>& DemoDatabaseSources();

// Builds a processing database at Path: the catalogue structure, then the sources in order.
// Scripts may call demo_date(modifier, ...): BaseDate moved by SQLite date modifiers, as a date
// text. Every routine statement is compiled and its parameters checked before the file is
// written. The database is built under a temporary name beside Path and renamed over Path when
// complete, so a failure leaves no file behind and an existing Path untouched. EOraError names
// the source and line of a failure.
void BuildDatabase(const std::string& Path, const std::vector<TDbSource>& Sources, TDateTime BaseDate);

// The demo database. BaseDate 0 is the month start five months before today.
void BuildDemoDatabase(const std::string& Path, TDateTime BaseDate = 0);

// The base date BuildDemoDatabase uses for 0.
TDateTime DefaultDemoBaseDate();
