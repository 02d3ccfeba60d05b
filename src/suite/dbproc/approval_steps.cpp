// approval_steps.cpp: the steps kinds hang on an approval and a withdrawal,
// and the one transaction every approver-row write runs in (see approval.h).
#include <mutex>

#include "db/error.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

// Wraps each change of approver rows in one transaction and runs the registered steps of the
// document's kind inside it, so the rows, the header and the follow-up work stand or fall
// together. Both step lists sit behind one mutex and are copied before use. A write locks the
// header, reads its state, runs the caller's function and then the steps. An exception leaves the
// transaction uncommitted; a Refusal or DbError becomes the returned message.
struct Steps {
    std::mutex mu;
    std::vector<ApprovalStep> approved, unapproved;
};
Steps& steps() {
    static Steps s;
    return s;
}

bool applies(const std::vector<int>& kinds, int code) {
    if (kinds.empty()) return true;
    for (int k : kinds)
        if (k == code) return true;
    return false;
}

// When no row was found the code stays 0, which matches only steps registered for every kind or
// for 0.
struct HeaderState {
    bool found = false;
    int approved = 0;
    int trans_code = 0;
};

HeaderState header_state(db::Connection& conn, std::string_view site, rt::LONG sys) {
    auto& st = conn.cached("SELECT Approved, TransCode FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
    st.bind(1, rt::Value::from_text(std::string(site)));
    st.bind(2, rt::Value::from_int(sys));
    HeaderState h;
    if (st.step()) {
        h.found = true;
        h.approved = static_cast<int>(st.column_as(0, rt::Value::Kind::Int).as_int());
        h.trans_code = static_cast<int>(st.column_as(1, rt::Value::Kind::Int).as_int());
    }
    // The cached statement is shared by later calls, so it is reset once the values are copied
    // out.
    st.reset();
    return h;
}

// Steps run in the order they were added; one that throws stops the rest.
void run_steps(db::Connection& conn, const std::vector<ApprovalStep>& list, const ApprovalDocument& doc) {
    for (const auto& s : list)
        if (applies(s.kinds, doc.trans_code)) s.run(conn, doc);
}

// The member pointer picks the approved or the withdrawn list. Returning a copy lets steps run
// without the mutex held.
std::vector<ApprovalStep> copy_of(std::vector<ApprovalStep> Steps::*which) {
    auto& s = steps();
    std::lock_guard lock(s.mu);
    return s.*which;
}

// Leaving the try block before commit makes the transaction's destructor undo the body. Exceptions
// other than Refusal and DbError are not turned into text and reach the caller.
WriteFailure guarded(db::Connection& conn, const std::function<void()>& body) {
    try {
        db::Transaction tx(conn);
        body();
        tx.commit();
        return std::nullopt;
    } catch (const Refusal& r) {
        return std::string(r.what());
    } catch (const db::DbError& e) {
        // The database's own message is preferred, since it may carry the text raised by a
        // trigger; what() serves when there is none.
        return e.driver_message().empty() ? std::string(e.what()) : e.driver_message();
    }
}

}  // namespace

// A step with a known name takes the old one's place in the running order; a new one goes last.
void add_approved_step(ApprovalStep step) {
    auto& s = steps();
    std::lock_guard lock(s.mu);
    for (auto& x : s.approved)
        if (x.name == step.name) return void(x = std::move(step));
    s.approved.push_back(std::move(step));
}

void add_unapprove_step(ApprovalStep step) {
    auto& s = steps();
    std::lock_guard lock(s.mu);
    for (auto& x : s.unapproved)
        if (x.name == step.name) return void(x = std::move(step));
    s.unapproved.push_back(std::move(step));
}

void lock_header(db::Connection& conn, std::string_view site, rt::LONG sys) {
    if (conn.engine() != db::Engine::PostgreSQL) return;
    conn.execute("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ? FOR UPDATE",
                 {rt::Value::from_text(std::string(site)), rt::Value::from_int(sys)});
}

void after_approval(db::Connection& conn, std::string_view site, rt::LONG sys, int was_approved) {
    // Steps belong to the turn from unapproved to approved. An extra approver on an already
    // approved document must not run them again.
    if (was_approved == 1) return;
    HeaderState now = header_state(conn, site, sys);
    // With approvers still outstanding the flag is not 1 after the write, and nothing runs yet.
    if (!now.found || now.approved != 1) return;
    run_steps(conn, copy_of(&Steps::approved), {std::string(site), sys, now.trans_code});
}

WriteFailure approval_write(db::Connection& conn, std::string_view site, rt::LONG sys,
                            const std::function<void()>& write) {
    return guarded(conn, [&] {
        // Locked before the state is read: otherwise two approvers could both see the document as
        // unapproved and both run its steps.
        lock_header(conn, site, sys);
        HeaderState before = header_state(conn, site, sys);
        write();
        after_approval(conn, site, sys, before.approved);
    });
}

WriteFailure unapproval_write(db::Connection& conn, std::string_view site, rt::LONG sys,
                              const std::function<void()>& write) {
    return guarded(conn, [&] {
        lock_header(conn, site, sys);
        HeaderState before = header_state(conn, site, sys);
        write();
        // Unlike an approval, these steps run after each successful write, whether or not the
        // header's flag changed.
        run_steps(conn, copy_of(&Steps::unapproved), {std::string(site), sys, before.trans_code});
    });
}

std::string clipped_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

}  // namespace suite::dbproc
