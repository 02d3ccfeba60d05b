// lines_run.h: many lines of one document written in one transaction. The
// database moves the header's totals with every line written; within one
// transaction each move leaves one more version of the header row that the
// next move has to pass (on PostgreSQL, where its net amount is indexed), so
// a long document grows slower line by line. Within a LinesRun the database
// leaves that document's totals alone, and finish() sets them once from one
// sum over its lines. Its marker row (RPLINESRUN) never outlives the
// transaction: the run holds a transaction of its own (a savepoint inside
// the caller's, which a commit by the caller before the run ends only
// releases) that finish() commits after removing the marker. A run left to
// its end finishes then; if that fails it is undone, marker and all.
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "runtime/types.h"

namespace debko {

class LinesRun {
  public:
    // Inside the caller's transaction, if any.
    LinesRun(db::Connection& conn, std::string_view site, rt::LONG sys);
    ~LinesRun();
    LinesRun(const LinesRun&) = delete;
    LinesRun& operator=(const LinesRun&) = delete;

    // The header's totals from the document's lines; the run ends.
    void finish();

  private:
    db::Connection& conn_;
    db::Transaction tx_;
    std::string site_;
    rt::LONG sys_;
};

}  // namespace debko
