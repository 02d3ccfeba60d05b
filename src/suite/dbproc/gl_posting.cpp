// gl_posting.cpp: the journal of an AR document and its posting (see gl_posting.h).
#include "suite/dbproc/gl_posting.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/exchange.h"

namespace suite::dbproc::gl {

namespace {

// Which account a line goes to.
enum class Account { Receivable, Sales, SalesReturn, Tax, Contra };
// Which amount of the header it carries.
enum class Amount { Net, NetLessTax, Tax };

// One line of a kind's journal, given as a role and a share of the header's amount; build_journal
// looks up the real account for each document. An invoice with net 110 and tax 10 debits 110 to
// receivable and credits 100 to sales and 10 to tax.
struct LineRule {
    Account account;
    Amount amount;
    bool debit;
};

// The lines of each kind of document; the rest of the home-currency rounding
// goes to the entity's rounding account.
struct KindRule {
    int trans_code;
    std::vector<LineRule> lines;
};

// In each kind the debits equal the credits in the document's currency, because the net amount is
// the net less tax plus the tax. A new kind must keep this: build_journal sends any difference in
// home currency to the rounding account and would not report a lopsided rule. The table is built
// once, on first use.
const std::vector<KindRule>& kind_rules() {
    static const std::vector<KindRule> rules = {
        {3,
         {{Account::Receivable, Amount::Net, true},
          {Account::Sales, Amount::NetLessTax, false},
          {Account::Tax, Amount::Tax, false}}},
        {4,
         {{Account::Receivable, Amount::Net, false},
          {Account::SalesReturn, Amount::NetLessTax, true},
          {Account::Tax, Amount::Tax, true}}},
        {13,
         {{Account::Receivable, Amount::Net, true},
          {Account::Contra, Amount::NetLessTax, false},
          {Account::Tax, Amount::Tax, false}}},
        {14, {{Account::Receivable, Amount::Net, false}, {Account::Contra, Amount::Net, true}}},
        {34,
         {{Account::Receivable, Amount::Net, false},
          {Account::Contra, Amount::NetLessTax, true},
          {Account::Tax, Amount::Tax, true}}},
    };
    return rules;
}

// A null result means the kind has no journal; the callers turn it into a refusal.
const KindRule* rule_of(int trans_code) {
    for (const auto& r : kind_rules())
        if (r.trans_code == trans_code) return &r;
    return nullptr;
}

// Words for the message that names a missing account; they are not used to look anything up.
const char* account_name(Account a) {
    switch (a) {
        case Account::Receivable:
            return "receivable";
        case Account::Sales:
            return "sales";
        case Account::SalesReturn:
            return "sales return";
        case Account::Tax:
            return "tax";
        case Account::Contra:
            return "contra";
    }
    return "";
}

// A row of the document's cost-centre split (RPTRCCDTL), in its currency.
struct Split {
    // The cost-centre number (CC_No) and the centre chosen under it (CC_ID).
    rt::LONG no = 0;
    std::string id;
    rt::Decimal amount;
};

// One document as the posting reads it.
struct Document {
    std::string site;
    rt::LONG sys = 0;
    std::string trno;
    int trans_code = 0;
    int approved = 0, posted = 0, void_ = 0;
    rt::LONG period = 0;
    std::string entity, customer, currency;
    rt::LONG xrperiod = 0;
    rt::Decimal tax, net;
    rt::LONG contra = 0;
    // From the customer's group for the document's entity; build_journal treats 0 as not set, and
    // complains only when a line needs the account.
    rt::LONG receivable = 0, sales = 0, sales_return = 0, vat = 0;
    // Kept apart from the entity's texts, so that a missing entity can be told from one with blank
    // fields.
    bool entity_found = false;
    std::string home_currency;
    rt::LONG rounding = 0;
    rt::Value rate;                // of (XRPeriod, home currency, currency)
    long journals = 0;             // journals already carrying the number or the document
    rt::LONG advance_account = 0;  // the group's AR_ADVANCE
    rt::Decimal advance;           // the taxable amount of its advance-item lines
    std::vector<Split> splits;     // of its lowest cost-centre number, in order
};

// read_document takes these columns by position, so the two must change together. The LEFT JOINs
// keep a document whose customer, group, entity or rate is missing, which lets build_journal say
// what is missing. The plain join on RPTRTYPE drops a document of an unknown type. The two counts
// are added up, and a journal matching both ways counts twice, which does no harm as the sum is
// only compared with 0.
const std::string kDocumentColumns =
    "SELECT a.SiteID, a.Sys, a.TrNo, a.TransCode, a.Approved, a.Posted, a.Void_, a.PeriodID, a.EntityID, "
    "a.CustID, a.CurrencyID, a.XRPeriod, a.Tax, a.NetAmt, a.COAID, g.AR_Acc, g.Sales_Acc, g.SalesReturn_Acc, "
    "g.VAT, e.EntityID, e.Ccy1, e.RoundingAccount, x.Rate, "
    "(SELECT COUNT(*) FROM DBA.GLTRHDR j WHERE j.JournalNo = a.TrNo) + "
    "(SELECT COUNT(*) FROM DBA.GLTRHDR k WHERE k.SourceModule = 'RP' AND k.SourceSiteID = a.SiteID "
    "AND k.SourceSys = a.Sys), g.AP_PMTSUSPACC, g.AR_ADVANCE "
    "FROM DBA.RPTRANSHDR a "
    "JOIN DBA.RPTRTYPE b ON b.TrType = a.TrType "
    "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = a.CustID "
    "LEFT JOIN DBA.ARGLGROUPDTL g ON g.ID = c.GL_GroupID AND g.EntityID = a.EntityID "
    "LEFT JOIN DBA.QZENTITY e ON e.EntityID = a.EntityID " +
    fx::rate_join("x", "a.XRPeriod", "e.Ccy1", "a.CurrencyID");

// Texts are clipped on reading, so trailing blanks do not disturb comparisons and map keys.
std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
long long_at(db::Statement& st, int i) {
    return static_cast<long>(st.column_as(i, rt::Value::Kind::Int).as_int());
}
// Amounts are read at four decimals throughout this posting.
rt::Decimal decimal_at(db::Statement& st, int i) {
    return st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

// Fills everything but the advance amount and the cost-centre splits; load_sides must run before
// build_journal, or both count as absent.
Document read_document(db::Statement& st) {
    Document d;
    d.site = text_at(st, 0);
    d.sys = long_at(st, 1);
    d.trno = text_at(st, 2);
    d.trans_code = static_cast<int>(long_at(st, 3));
    d.approved = static_cast<int>(long_at(st, 4));
    d.posted = static_cast<int>(long_at(st, 5));
    d.void_ = static_cast<int>(long_at(st, 6));
    d.period = long_at(st, 7);
    d.entity = text_at(st, 8);
    d.customer = text_at(st, 9);
    d.currency = text_at(st, 10);
    d.xrperiod = long_at(st, 11);
    d.tax = decimal_at(st, 12);
    d.net = decimal_at(st, 13);
    d.contra = long_at(st, 14);
    d.receivable = long_at(st, 15);
    d.sales = long_at(st, 16);
    d.sales_return = long_at(st, 17);
    d.vat = long_at(st, 18);
    // Tests the raw column, because a converted one would no longer show the NULL of an unmatched
    // join.
    d.entity_found = !st.column(19).is_null();
    d.home_currency = text_at(st, 20);
    d.rounding = long_at(st, 21);
    // Stays a Value so that a missing rate can still be told from a number when build_journal asks
    // for it.
    d.rate = st.column_as(22, rt::Value::Kind::Real);
    d.journals = long_at(st, 23);
    // A payment entered in the module names no account of its own: the money
    // waits on the customer group's payment suspense account.
    if (d.trans_code == 14 && d.contra == 0) d.contra = long_at(st, 24);
    d.advance_account = long_at(st, 25);
    return d;
}

// The documents' advance-item lines and cost-centre splits, read per site for
// the range of Sys the documents span (a run's chunk, or one document).
void load_sides(db::Connection& conn, std::vector<Document>& docs) {
    std::map<std::string, std::pair<rt::LONG, rt::LONG>> ranges;
    // Holds pointers into docs, so the vector must not grow or be reordered while this map is in
    // use.
    std::map<std::pair<std::string, rt::LONG>, Document*> by_key;
    for (auto& d : docs) {
        auto [it, fresh] = ranges.try_emplace(d.site, d.sys, d.sys);
        // Widens the site's range: documents 5, 9 and 7 end up as 5 to 9.
        if (!fresh) it->second = {std::min(it->second.first, d.sys), std::max(it->second.second, d.sys)};
        by_key[{d.site, d.sys}] = &d;
    }
    for (const auto& [site, range] : ranges) {
        const std::vector<rt::Value> params{rt::Value::from_text(site), rt::Value::from_int(range.first),
                                            rt::Value::from_int(range.second)};
        // Both queries below have the same three placeholders, site and lowest and highest Sys,
        // and so share this binding.
        auto bind = [&](db::Statement& st) {
            for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
        };
        // INGLGROUP.X = 2 marks the advance items, the same test the invoice check applies before
        // approval.
        db::Statement& adv = conn.cached(
            "SELECT l.Sys, SUM(l.Taxable) FROM DBA.RPTRANSDTL l JOIN DBA.INITEM i ON i.ItemID = l.ItemID "
            "JOIN DBA.INGLGROUP g ON g.ID = i.GL_GroupID WHERE l.SiteID = ? AND l.Sys >= ? AND l.Sys <= ? "
            "AND g.X = 2 GROUP BY l.Sys");
        bind(adv);
        while (adv.step()) {
            auto it = by_key.find({site, long_at(adv, 0)});
            // The range may include documents that are not in this run; their rows are read and
            // dropped. A NULL sum leaves the advance at zero.
            if (it != by_key.end() && !adv.column(1).is_null()) it->second->advance = decimal_at(adv, 1);
        }
        adv.reset();
        // The order matters twice: the first row seen for a document carries its lowest
        // cost-centre number, and the last one kept takes the rest in build_journal.
        db::Statement& cc = conn.cached(
            "SELECT Sys, CC_No, CC_ID, Amount FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys >= ? AND Sys <= ? "
            "ORDER BY Sys, CC_No, CC_ID");
        bind(cc);
        while (cc.step()) {
            auto it = by_key.find({site, long_at(cc, 0)});
            if (it == by_key.end()) continue;
            std::vector<Split>& splits = it->second->splits;
            Split row{long_at(cc, 1), text_at(cc, 2), decimal_at(cc, 3)};
            // One number splits the line; a further number would split it again.
            if (!splits.empty() && splits.front().no != row.no) continue;
            splits.push_back(std::move(row));
        }
        cc.reset();
    }
}

// Returns 0 when the role's account is not set for this document.
rt::LONG account_of(const Document& d, Account a) {
    switch (a) {
        case Account::Receivable:
            return d.receivable;
        case Account::Sales:
            return d.sales;
        case Account::SalesReturn:
            return d.sales_return;
        case Account::Tax:
            return d.vat;
        case Account::Contra:
            return d.contra;
    }
    return 0;
}

rt::Decimal amount_of(const Document& d, Amount a) {
    switch (a) {
        case Amount::Net:
            return d.net;
        case Amount::NetLessTax:
            return d.net - d.tax;
        case Amount::Tax:
            return d.tax;
    }
    return rt::Decimal();
}

// One of debit and credit holds the home amount and the other stays zero. A line without a split
// keeps cost-centre number 0 and an empty id.
struct Line {
    rt::LONG coaid = 0;
    rt::Decimal debit, credit, amount;  // home debit, home credit, document-currency amount (debit +)
    rt::LONG cc_no = 0;
    std::string cc_id;
};

// The lines a cost-centre split spreads over.
bool split_by_cost_centre(Account a) {
    return a == Account::Sales || a == Account::SalesReturn || a == Account::Contra;
}

struct Journal {
    std::vector<Line> lines;
};

// The journal of a document whose state allows posting, or the reason there is none.
std::optional<Journal> build_journal(const Document& d, std::string* why) {
    // Works purely from the Document, without touching the database, so a run can build a whole
    // chunk before it writes anything. The tests go from what rules the document out altogether to
    // what a single line lacks, and the first failure fills the reason.
    const KindRule* rule = rule_of(d.trans_code);
    if (!rule) {
        *why = "Documents of transaction code " + std::to_string(d.trans_code) + " are not posted.";
        return std::nullopt;
    }
    // Covers both a journal with this document's number and one created from this document, so a
    // second posting is stopped even if the Posted flag were cleared by itself.
    if (d.journals > 0) {
        *why = "Journal number already in GL.";
        return std::nullopt;
    }
    if (!d.entity_found) {
        *why = "Entity " + d.entity + " not found.";
        return std::nullopt;
    }
    // An empty currency or the home currency itself is booked at 1 and needs no rate row.
    rt::Decimal rate(1);
    if (!d.currency.empty() && !rt::equal_nocase(d.currency, d.home_currency)) {
        auto r = fx::joined_rate(d.currency, d.home_currency, d.rate);
        if (!r) {
            *why = "No exchange rate from " + d.currency + " to " + d.home_currency + " in rate period " +
                   std::to_string(d.xrperiod) + ".";
            return std::nullopt;
        }
        rate = *r;
    }
    Journal j;
    rt::Decimal debits, credits;
    // A negative amount goes to the other side.
    auto add = [&](rt::LONG coaid, rt::Decimal amount, rt::Decimal home, bool debit, const Split* cc) {
        // Debit and credit columns hold no negative figures here: a credit of -50 becomes a debit
        // of 50. When the document amount is zero the home amount's sign decides, as can happen on
        // a last split row that takes only a rounding rest.
        if (amount.sign() < 0 || (amount.is_zero() && home.sign() < 0)) {
            amount = -amount;
            home = -home;
            debit = !debit;
        }
        Line l;
        l.coaid = coaid;
        if (cc) {
            l.cc_no = cc->no;
            l.cc_id = cc->id;
        }
        if (debit) {
            l.debit = home;
            l.amount = amount;
            debits += home;
        } else {
            l.credit = home;
            // The document-currency amount carries the side in its sign: positive for a debit,
            // negative for a credit.
            l.amount = -amount;
            credits += home;
        }
        j.lines.push_back(std::move(l));
    };
    for (const auto& lr : rule->lines) {
        rt::Decimal amount = amount_of(d, lr.amount);
        // Advance items go to the group's advance account, not to sales.
        const bool sales = lr.account == Account::Sales || lr.account == Account::SalesReturn;
        // Advance lines are usually negative. With 70 less tax and an advance of -30, the advance
        // line turns into a debit of 30 and sales is credited with 70 - (-30) = 100, so the two
        // together still come to the 70 of the header. Without an advance account the whole amount
        // stays on sales.
        if (sales && d.advance_account != 0 && !d.advance.is_zero()) {
            add(d.advance_account, d.advance, fx::booked(d.advance, rate), lr.debit, nullptr);
            amount -= d.advance;
        }
        // Skipped before the account is looked up, so a document without tax does not need a tax
        // account.
        if (amount.is_zero()) continue;
        rt::LONG coaid = account_of(d, lr.account);
        if (coaid == 0) {
            *why = "The " + std::string(account_name(lr.account)) + " account of customer " + d.customer +
                   " in entity " + d.entity + " is not set.";
            return std::nullopt;
        }
        rt::Decimal home = fx::booked(amount, rate);
        // The home amount is converted once for the whole line; the split rows below must add up
        // to it.
        if (!split_by_cost_centre(lr.account) || d.splits.empty()) {
            add(coaid, amount, home, lr.debit, nullptr);
            continue;
        }
        // One line per split row at its amount; the last takes the rest to the cent.
        rt::Decimal amount_left = amount, home_left = home;
        // Stops one short of the end. With a single split row the loop does not run, and that row
        // takes the full amount whatever its own amount says.
        for (size_t i = 0; i + 1 < d.splits.size(); ++i) {
            const Split& row = d.splits[i];
            rt::Decimal row_home = fx::booked(row.amount, rate);
            add(coaid, row.amount, row_home, lr.debit, &row);
            amount_left -= row.amount;
            home_left -= row_home;
        }
        add(coaid, amount_left, home_left, lr.debit, &d.splits.back());
    }
    // Lines converted separately need not balance in home currency. Debits of 111.11 against
    // credits of 101.01 and 10.11 leave -0.01, which becomes a debit of 0.01 on the rounding
    // account.
    rt::Decimal rest = debits - credits;
    if (!rest.is_zero()) {
        if (d.rounding == 0) {
            *why = "Entity " + d.entity + " has no rounding account for a rest of " + rest.abs().to_string() +
                   ".";
            return std::nullopt;
        }
        // The rounding line has a home amount alone; its document-currency amount stays 0, since
        // nothing is missing in that currency.
        Line l;
        l.coaid = d.rounding;
        if (rest.sign() > 0)
            l.credit = rest;
        else
            l.debit = -rest;
        j.lines.push_back(l);
    }
    // Added up again from the finished lines, independently of the running totals, so that the
    // rounding line is covered too.
    rt::Decimal total_debit, total_credit;
    for (const auto& l : j.lines) {
        total_debit += l.debit;
        total_credit += l.credit;
    }
    // A document whose amounts are all zero produces no lines and is refused here as well.
    if (total_debit != total_credit || j.lines.empty()) {
        *why = "The journal of " + d.trno + " does not balance.";
        return std::nullopt;
    }
    return j;
}

// An empty text means the state allows posting. Approval must be exactly 1, while any nonzero void
// or posted flag refuses.
std::string state_refusal(const Document& d) {
    if (d.void_ != 0) return "Document " + d.trno + " is void.";
    if (d.approved != 1) return "Document " + d.trno + " is not approved.";
    if (d.posted != 0) return "Document " + d.trno + " is already posted.";
    return {};
}

// Posting transactions take the journal numbering in turn: under this lock the
// highest journal Sys is the last one handed out. Taken before any document's
// row lock, so two runs never wait on each other crosswise.
void lock_journals(db::Connection& conn) {
    // The lock belongs to the transaction and ends with it, so each new transaction that hands out
    // numbers has to take it again.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.GLTRHDR.Sys'))");
}

// Valid only while lock_journals is held, since otherwise two postings could read the same
// maximum. An empty journal table starts at 1.
rt::LONG next_journal_sys(db::Connection& conn) {
    auto v = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    return v ? static_cast<rt::LONG>(v->as_int()) : 1;
}

// Names the header's alias alone: PostgreSQL does not allow FOR UPDATE on the nullable side of an
// outer join, and the joined tables are merely read.
std::string for_update(db::Connection& conn) {
    return conn.engine() == db::Engine::PostgreSQL ? " FOR UPDATE OF a" : "";
}

// The AR status of a period, read under a share lock that the period close's
// update waits for; nullopt when there is no such period.
std::optional<int> period_status(db::Connection& conn, rt::LONG period) {
    std::string sql = "SELECT ARStatus FROM DBA.QZPERIOD WHERE PeriodID = ?";
    // Held until the transaction ends, so the period cannot be closed between this test and the
    // writing of the journal.
    if (conn.engine() == db::Engine::PostgreSQL) sql += " FOR SHARE";
    db::Statement& st = conn.cached(sql);
    st.bind(1, rt::Value::from_int(period));
    std::optional<int> status;
    if (st.step()) status = static_cast<int>(st.column_as(0, rt::Value::Kind::Int).as_int());
    st.reset();
    return status;
}

// An empty text means the period is open, that is, its ARStatus is 0; an unknown period is refused
// too.
std::string period_refusal(db::Connection& conn, rt::LONG period) {
    auto status = period_status(conn, period);
    if (!status) return "Period " + std::to_string(period) + " not found.";
    if (*status != 0) return "Period " + std::to_string(period) + " is closed for AR.";
    return {};
}

bool batch_lists(db::Connection& conn, const std::string& batch, const std::string& login) {
    db::Statement& st = conn.cached("SELECT 1 FROM DBA.GLBATCHUSERS WHERE BatchID = ? AND LoginID = ?");
    st.bind(1, rt::Value::from_text(batch));
    st.bind(2, rt::Value::from_text(login));
    bool found = st.step();
    st.reset();
    return found;
}

// An empty text means the login may post into the batch: one must be given, and GLBATCHUSERS must
// list the login for it.
std::string batch_refusal(db::Connection& conn, const std::string& batch, const std::string& login) {
    if (batch.empty()) return "No GL batch chosen.";
    if (!batch_lists(conn, batch, login)) return "GL batch " + batch + " does not list " + login + ".";
    return {};
}

// Of several matching types the first by name is taken, so the choice does not depend on the order
// of the rows. Types flagged UFX_ are passed over; a NULL flag counts as not flagged.
std::optional<std::string> journal_type(db::Connection& conn) {
    db::Statement& st = conn.cached(
        "SELECT JournalType FROM DBA.GLJOURNALTYPE WHERE SystemType = 'AR' AND COALESCE(UFX_, 0) = 0 "
        "ORDER BY JournalType");
    std::optional<std::string> type;
    if (st.step()) type = text_at(st, 0);
    st.reset();
    return type;
}

constexpr const char* kNoJournalType = "No GL journal type of system type AR.";

// Date and time are taken once, so all the journals of one run carry the same PostDate.
struct PostContext {
    std::string login, batch, type;
    rt::LONG today = 0, now = 0;
};

constexpr const char* kJournalInsert =
    "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, Posted, "
    "PostedBy, SourceModule, SourceSiteID, SourceSys) VALUES";
// Ten placeholders; the new journal's Posted is fixed at 0 and its source module at 'RP'.
// write_posting and the bulk path in post_run both fill this row, so a changed column order has to
// be followed in both.
constexpr const char* kJournalRow = "(?, ?, ?, ?, ?, ?, ?, 0, ?, 'RP', ?, ?)";
constexpr const char* kLineInsert =
    "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID, CC_No, CC_ID) VALUES";
// Nine placeholders per line, also filled both by write_posting and by the bulk path.
constexpr const char* kLineRow = "(?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Writes the journal, its lines and the document's flags. Throws on any failure.
void write_posting(db::Connection& conn, const PostContext& ctx, const Document& d, const Journal& j,
                   rt::LONG journal_sys) {
    db::Statement& hdr = conn.cached(std::string(kJournalInsert) + " " + kJournalRow);
    hdr.bind(1, rt::Value::from_int(journal_sys));
    hdr.bind(2, rt::Value::from_text(d.trno));
    hdr.bind(3, rt::Value::from_text(ctx.type));
    hdr.bind(4, rt::Value::from_int(d.period));
    hdr.bind(5, rt::Value::from_text(d.entity));
    hdr.bind(6, rt::Value::from_text(ctx.batch));
    hdr.bind(7, rt::Value::from_datetime(ctx.today, ctx.now));
    hdr.bind(8, rt::Value::from_text(ctx.login));
    hdr.bind(9, rt::Value::from_text(d.site));
    hdr.bind(10, rt::Value::from_int(d.sys));
    // Stepping until no row is left carries the statement out; an insert returns none.
    while (hdr.step()) {
    }
    hdr.reset();
    db::Statement& dtl = conn.cached(std::string(kLineInsert) + " " + kLineRow);
    // Lines are numbered from 1 in the order build_journal made them.
    int n = 0;
    for (const auto& l : j.lines) {
        dtl.bind(1, rt::Value::from_int(journal_sys));
        dtl.bind(2, rt::Value::from_int(++n));
        dtl.bind(3, rt::Value::from_int(l.coaid));
        dtl.bind(4, rt::Value::from_decimal(l.debit));
        dtl.bind(5, rt::Value::from_decimal(l.credit));
        dtl.bind(6, rt::Value::from_decimal(l.amount));
        dtl.bind(7, rt::Value::from_text(d.currency));
        dtl.bind(8, rt::Value::from_int(l.cc_no));
        dtl.bind(9, rt::Value::from_text(l.cc_id));
        while (dtl.step()) {
        }
        dtl.reset();
    }
    // Posted = 0 in the condition is the last guard against a second posting: if the flag has been
    // set since the document was read, no row changes.
    db::Statement& flag = conn.cached(
        "UPDATE DBA.RPTRANSHDR SET Posted = 1, PostedDate = ?, PostedBy = ?, BatchID = ?, GLTrSys = ? "
        "WHERE SiteID = ? AND Sys = ? AND Posted = 0");
    flag.bind(1, rt::Value::from_date(ctx.today));
    flag.bind(2, rt::Value::from_text(ctx.login));
    flag.bind(3, rt::Value::from_text(ctx.batch));
    flag.bind(4, rt::Value::from_int(journal_sys));
    flag.bind(5, rt::Value::from_text(d.site));
    flag.bind(6, rt::Value::from_int(d.sys));
    while (flag.step()) {
    }
    // Read before the reset, while the count still belongs to this update.
    int64_t changed = flag.rows_affected();
    flag.reset();
    // The journal is already inserted at this point; throwing makes the surrounding transaction
    // take it back.
    if (changed == 0) throw Refusal("Document " + d.trno + " was posted meanwhile.");
}

// Inserts rows of `width` values each, up to 100 rows to a statement: a run's
// journals go out in a few statements per chunk rather than one per row.
void insert_rows(db::Connection& conn, const std::string& head, const std::string& row, size_t width,
                 const std::vector<rt::Value>& values) {
    constexpr size_t kRows = 100;
    // The values lie flat, row after row, so their number must be a multiple of the width.
    const size_t rows = values.size() / width;
    for (size_t first = 0; first < rows; first += kRows) {
        // 250 rows go out as 100, 100 and 50. The statement text depends only on the row count, so
        // full groups reuse one cached statement.
        const size_t n = std::min(kRows, rows - first);
        std::string sql = head;
        for (size_t i = 0; i < n; ++i) sql += (i ? ", " : " ") + row;
        db::Statement& st = conn.cached(sql);
        // Row `first` starts at first * width in the flat list, while the statement's own
        // parameters start at 1 again.
        for (size_t i = 0; i < n * width; ++i) st.bind(static_cast<int>(i) + 1, values[first * width + i]);
        while (st.step()) {
        }
        st.reset();
    }
}

// Marks posted, in one statement, the documents of a chunk of one site whose
// journals it wrote: (document Sys, journal Sys) pairs in `posted`. Throws
// unless every one of them changed.
void flag_chunk(db::Connection& conn, const PostContext& ctx, const std::string& site,
                const std::vector<std::pair<rt::LONG, rt::LONG>>& posted) {
    // Without this the reads of front() below would have no element to look at.
    if (posted.empty()) return;
    rt::LONG lo = posted.front().first, hi = lo;
    for (const auto& p : posted) lo = std::min(lo, p.first), hi = std::max(hi, p.first);
    // Both variants begin with date, login and batch; what is added below must follow the order of
    // the placeholders in the chosen text.
    std::vector<rt::Value> params{rt::Value::from_date(ctx.today), rt::Value::from_text(ctx.login),
                                  rt::Value::from_text(ctx.batch)};
    std::string sql;
    if (conn.engine() == db::Engine::PostgreSQL) {
        // The pairs travel as two arrays; each document is found through the key.
        std::string docs = "{", journals = "{";
        for (const auto& [doc, journal] : posted) {
            // Longer than the opening brace means an element is already there. Documents 5 and 9
            // with journals 101 and 102 give {5,9} and {101,102}, matched by position.
            if (docs.size() > 1) docs += ',', journals += ',';
            docs += std::to_string(doc);
            journals += std::to_string(journal);
        }
        params.push_back(rt::Value::from_text(docs + "}"));
        params.push_back(rt::Value::from_text(journals + "}"));
        params.push_back(rt::Value::from_text(site));
        params.push_back(rt::Value::from_int(lo));
        params.push_back(rt::Value::from_int(hi));
        // The chunk's Sys range bounds the scan through the key whatever the
        // planner thinks of the table: without it a hash join may read the
        // whole site's rows for every chunk.
        sql =
            "UPDATE DBA.RPTRANSHDR a SET Posted = 1, PostedDate = ?, PostedBy = ?, BatchID = ?, GLTrSys = "
            "v.j "
            "FROM unnest(CAST(? AS bigint[]), CAST(? AS bigint[])) AS v(s, j) WHERE a.SiteID = ? AND a.Sys "
            ">= "
            "? AND a.Sys <= ? AND a.Sys = v.s AND a.Posted = 0";
    } else {
        // The documents of the chunk's Sys range that now have a journal of their own,
        // found through the key (the unary + keeps the period-and-flag index out).
        const std::string journal_of =
            "FROM DBA.GLTRHDR j WHERE j.SourceModule = 'RP' AND j.SourceSiteID = RPTRANSHDR.SiteID AND "
            "j.SourceSys = RPTRANSHDR.Sys";
        params.push_back(rt::Value::from_text(site));
        params.push_back(rt::Value::from_int(lo));
        params.push_back(rt::Value::from_int(hi));
        sql =
            "UPDATE DBA.RPTRANSHDR SET Posted = 1, PostedDate = ?, PostedBy = ?, BatchID = ?, GLTrSys = "
            "(SELECT j.Sys " +
            journal_of +
            ") WHERE SiteID = ? AND Sys >= ? AND Sys <= ? AND +Posted = 0 AND EXISTS (SELECT 1 " +
            journal_of + ")";
    }
    // Planned for each chunk's values: a plan kept for any array would read the whole table.
    int64_t changed = conn.execute(sql, std::span<const rt::Value>(params));
    // One count covers the whole chunk. It does not show which document was missed, so write_chunk
    // undoes the chunk and tries its documents singly.
    if (changed != static_cast<int64_t>(posted.size()))
        throw Refusal("Documents of the chunk were posted meanwhile.");
}

bool connection_lost(const db::DbError& e) {
    return e.kind() == db::ErrorKind::LostConnection;
}

// Commits what the run has done so far when its transaction is the call's own.
void commit_chunk(db::Connection& conn) {
    // Depth 1 means no caller has a transaction around this one. At a greater depth committing is
    // the caller's decision, and the run goes on inside it. A commit releases the chunk's row and
    // journal locks, and the chunks done so far stand even if a later one fails.
    if (conn.transaction_depth() == 1) {
        conn.commit();
        conn.begin();
    }
}

// The document's journal as unposting finds it.
struct Posted {
    std::string site, trno;
    rt::LONG sys = 0, period = 0;
    int posted = 0;
    // Kept as an optional because unposting without a journal is allowed and skips the deletions.
    std::optional<rt::LONG> journal;
    int journal_posted = 0;
};

// Read by position in read_posted. The journal is found through its source columns rather than
// through the header's GLTrSys, and the LEFT JOIN keeps a document that has none.
constexpr const char* kPostedColumns =
    "SELECT a.SiteID, a.Sys, a.TrNo, a.PeriodID, a.Posted, j.Sys, j.Posted FROM DBA.RPTRANSHDR a "
    "JOIN DBA.RPTRTYPE b ON b.TrType = a.TrType "
    "LEFT JOIN DBA.GLTRHDR j ON j.SourceModule = 'RP' AND j.SourceSiteID = a.SiteID AND j.SourceSys = a.Sys ";

Posted read_posted(db::Statement& st) {
    Posted p;
    p.site = text_at(st, 0);
    p.sys = long_at(st, 1);
    p.trno = text_at(st, 2);
    p.period = long_at(st, 3);
    p.posted = static_cast<int>(long_at(st, 4));
    // Tests the raw column first, so that an absent journal stays empty and does not become number
    // 0.
    if (!st.column(5).is_null()) p.journal = long_at(st, 5);
    p.journal_posted = static_cast<int>(long_at(st, 6));
    return p;
}

// Used both by the test before the write and by the write itself when the ledger posts the journal
// in between.
constexpr const char* kLedgerPosted =
    "Error : Cannot unpost because computer generated journal in G/L has been posted.";

// Removes the journal, lines first and then header, and resets the document's flags. It must run
// inside a transaction, because a refusal can come after rows have been deleted.
void write_unposting(db::Connection& conn, const Posted& p) {
    if (p.journal) {
        db::Statement& lines = conn.cached("DELETE FROM DBA.GLTRDTL WHERE Sys = ?");
        lines.bind(1, rt::Value::from_int(*p.journal));
        while (lines.step()) {
        }
        lines.reset();
        // The condition on Posted is checked again at the moment of deletion: a journal posted in
        // the ledger since it was read stays, and the refusal below brings its lines back.
        db::Statement& hdr = conn.cached("DELETE FROM DBA.GLTRHDR WHERE Sys = ? AND COALESCE(Posted, 0) = 0");
        hdr.bind(1, rt::Value::from_int(*p.journal));
        while (hdr.step()) {
        }
        int64_t removed = hdr.rows_affected();
        hdr.reset();
        if (removed == 0) throw Refusal(kLedgerPosted);
    }
    // Clears the same five columns that posting sets. Posted = 1 in the condition reveals a
    // document that somebody else has unposted in the meantime.
    db::Statement& flag = conn.cached(
        "UPDATE DBA.RPTRANSHDR SET Posted = 0, PostedDate = NULL, PostedBy = '', BatchID = '', GLTrSys = 0 "
        "WHERE SiteID = ? AND Sys = ? AND Posted = 1");
    flag.bind(1, rt::Value::from_text(p.site));
    flag.bind(2, rt::Value::from_int(p.sys));
    while (flag.step()) {
    }
    int64_t changed = flag.rows_affected();
    flag.reset();
    if (changed == 0) throw Refusal("Document " + p.trno + " was unposted meanwhile.");
}

// An empty text means the document may be unposted. The period must be open for this too, since
// the journal disappears from it.
std::string unpost_refusal(db::Connection& conn, const Posted& p) {
    if (p.posted != 1) return "Document " + p.trno + " is not posted.";
    if (p.journal && p.journal_posted == 1) return kLedgerPosted;
    return period_refusal(conn, p.period);
}

// Writes the chunk's items at once (`write_all`) in one savepoint; when that
// fails, again item by item (`write_one`), leaving out those that fail.
// Returns the items written.
template <class Item, class WriteAll, class WriteOne>
long write_chunk(db::Connection& conn, const std::vector<Item>& items, WriteAll write_all,
                 WriteOne write_one) {
    if (items.empty()) return 0;
    try {
        // Inside an open transaction this is a savepoint, so a failure takes back this chunk and
        // leaves the earlier ones alone.
        db::Transaction chunk(conn);
        write_all();
        chunk.commit();
        return static_cast<long>(items.size());
    } catch (const db::DbError& e) {
        // Trying the items singly makes no sense without a connection, so this error ends the run.
        // Any other database error or refusal falls through to the loop below.
        if (connection_lost(e)) throw;
    } catch (const Refusal&) {
    }
    long done = 0;
    for (const auto& it : items) {
        // Each item has its own savepoint, so a failing one is undone by itself and simply not
        // counted.
        try {
            db::Transaction one(conn);
            write_one(it);
            one.commit();
            ++done;
        } catch (const db::DbError& e) {
            if (connection_lost(e)) throw;
        } catch (const Refusal&) {
        }
    }
    return done;
}

// A column in a term that must not choose an index (see run_condition's by_key).
std::string unindexed(db::Connection& conn, const char* column) {
    return (conn.engine() == db::Engine::PostgreSQL ? "" : "+") + std::string(column);
}

// A chunk's read, planned for its own values each time: the journal tables
// grow during a run, and a plan kept from its start (taken while they were
// small, or from statistics of an empty ledger) would scan them whole for
// every document of every later chunk.
std::unique_ptr<db::Statement> chunk_statement(db::Connection& conn, const std::string& sql) {
    return conn.prepare_bounded(sql);
}

// A run's documents in chunks of one site and a range of Sys: found in one
// pass, then read (and locked) chunk by chunk through the primary key.
struct Chunk {
    std::string site;
    // Both ends are inclusive.
    rt::LONG from = 0, to = 0;
};

// Declared ahead because the public runs use it, while its body relies on run_condition further
// down.
std::vector<Chunk> chunks_of(db::Connection& conn, const RunRange& range, int posted);

PostContext post_context(const std::string& login, const std::string& batch, const std::string& type) {
    return PostContext{login, batch, type, rt::today(), rt::clock_time()};
}

std::string text_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Accepts a date, a date with time, a day number or an ISO text. NULL becomes 0, and a text that
// does not parse is refused instead of being taken as some other day.
rt::LONG date_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Date || v.kind() == rt::Value::Kind::DateTime) return v.as_date();
    if (v.kind() == rt::Value::Kind::Int) return static_cast<rt::LONG>(v.as_int());
    auto d = rt::parse_iso_date(rt::clip(v.as_text()));
    if (!d) throw Refusal("Not a date: " + v.as_text());
    return *d;
}

}  // namespace

// Reads the arguments strictly by position. `batch` must be given exactly when the argument list
// contains a batch: with it the first type is argument 4, without it argument 3, and everything
// after shifts along.
RunRange run_range(std::span<const rt::Value> args, std::string* batch) {
    RunRange r;
    size_t i = 0;
    r.login = text_arg(args, i++);
    r.from_date = date_arg(args, i++);
    r.to_date = date_arg(args, i++);
    if (batch) *batch = text_arg(args, i++);
    r.from_type = text_arg(args, i++);
    r.to_type = text_arg(args, i++);
    r.from_no = text_arg(args, i++);
    r.to_no = text_arg(args, i++);
    ++i;  // always 1
    r.from_entity = text_arg(args, i++);
    r.to_entity = text_arg(args, i++);
    return r;
}

// Builds the condition shared by counting, collecting and reading, so all three select by the same
// rules. The text expects aliases a for the header and b for its type. Values are appended to
// `params` in placeholder order, so a caller has to add its own placeholders and values after
// these. All ranges include both ends.
std::string run_condition(db::Engine engine, const RunRange& r, std::vector<rt::Value>& params, bool by_key) {
    // PostgreSQL's pattern operators compare byte by byte, as SQLite's texts do.
    const bool pg = engine == db::Engine::PostgreSQL;
    const char* ge = pg ? " ~>=~ ?" : " >= ?";
    const char* le = pg ? " ~<=~ ?" : " <= ?";
    // SQLite's unary + keeps a term from choosing an index.
    const std::string a = by_key && !pg ? "+a." : "a.";
    std::string sql = a + "TrDate >= ? AND " + a + "TrDate <= ?";
    params.push_back(rt::Value::from_date(r.from_date));
    params.push_back(rt::Value::from_date(r.to_date));
    sql += " AND " + a + "TrType" + ge + " AND " + a + "TrType" + le;
    params.push_back(rt::Value::from_text(r.from_type));
    params.push_back(rt::Value::from_text(r.to_type));
    sql += " AND " + a + "TrNo" + ge + " AND " + a + "TrNo" + le;
    params.push_back(rt::Value::from_text(r.from_no));
    params.push_back(rt::Value::from_text(r.to_no));
    sql += " AND " + a + "EntityID" + ge + " AND " + a + "EntityID" + le;
    params.push_back(rt::Value::from_text(r.from_entity));
    params.push_back(rt::Value::from_text(r.to_entity));
    sql += " AND COALESCE(a.Void_, 0) = 0 AND b.RP_ = 1 AND COALESCE(b.System_, 0) = 0";
    // The same answer as DBA.QZ_CheckTrType('RP', ...) = 1, read as a join.
    sql += " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = a.TrType AND u.LoginID = ?)";
    params.push_back(rt::Value::from_text(std::string(rt::clip(r.login))));
    return sql;
}

// Counts what a run would consider. Documents that fail later, for a closed period or a missing
// account, are included.
long count_run(db::Connection& conn, const RunRange& range, int approved, int posted) {
    std::vector<rt::Value> params;
    std::string sql =
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR a JOIN DBA.RPTRTYPE b ON b.TrType = a.TrType WHERE " +
        run_condition(conn.engine(), range, params) + " AND a.Approved = ? AND a.Posted = ?";
    params.push_back(rt::Value::from_int(approved));
    params.push_back(rt::Value::from_int(posted));
    auto v = conn.query_value(sql, params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

void post_document(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string& login,
                   const std::string& batch) {
    // Comes before the row lock taken by the next query, in the same order as in post_run. The
    // caller has to hold a transaction: both locks must last until the journal is written.
    lock_journals(conn);
    std::vector<rt::Value> params{rt::Value::from_text(site), rt::Value::from_int(sys)};
    auto st = conn.prepare(kDocumentColumns + "WHERE a.SiteID = ? AND a.Sys = ?" + for_update(conn));
    for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
    if (!st->step()) throw Refusal("Document " + site + "/" + std::to_string(sys) + " not found.");
    std::vector<Document> one{read_document(*st)};
    // Closes the statement before load_sides sends its own queries; the row lock stays with the
    // transaction.
    st.reset();
    load_sides(conn, one);
    Document& d = one.front();
    // The first reason found is the one reported: state, kind, period, then batch. Later tests run
    // only while the reason is still empty.
    std::string why = state_refusal(d);
    if (why.empty() && !rule_of(d.trans_code))
        why = "Documents of transaction code " + std::to_string(d.trans_code) + " are not posted.";
    if (why.empty()) why = period_refusal(conn, d.period);
    if (why.empty()) why = batch_refusal(conn, batch, login);
    if (!why.empty()) throw Refusal(why);
    auto type = journal_type(conn);
    if (!type) throw Refusal(kNoJournalType);
    auto journal = build_journal(d, &why);
    if (!journal) throw Refusal(why);
    // The number is read last, under the lock taken at the start, so a refused document uses none.
    write_posting(conn, post_context(login, batch, *type), d, *journal, next_journal_sys(conn));
}

// Takes no journal lock, because it hands out no number. The header row is locked and the state
// tested before anything is deleted; the caller's transaction undoes a refusal that comes halfway.
void unpost_document(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string&) {
    auto st =
        conn.prepare(std::string(kPostedColumns) + "WHERE a.SiteID = ? AND a.Sys = ?" + for_update(conn));
    st->bind(1, rt::Value::from_text(site));
    st->bind(2, rt::Value::from_int(sys));
    if (!st->step()) throw Refusal("Document " + site + "/" + std::to_string(sys) + " not found.");
    Posted p = read_posted(*st);
    st.reset();
    std::string why = unpost_refusal(conn, p);
    if (!why.empty()) throw Refusal(why);
    write_unposting(conn, p);
}

long post_run(db::Connection& conn, const RunRange& range, const std::string& batch) {
    std::string login(rt::clip(range.login));
    // A run has no message to return, so a wrong batch or a missing journal type shows as 0
    // documents posted.
    if (!batch_refusal(conn, batch, login).empty()) return 0;
    auto type = journal_type(conn);
    if (!type) return 0;
    PostContext ctx = post_context(login, batch, *type);
    long done = 0;
    // The chunks are collected without locks, so each one is read again below before its documents
    // are trusted to be postable.
    for (const Chunk& c : chunks_of(conn, range, 0)) {
        // Needed for each chunk, since commit_chunk may have ended the transaction that held the
        // lock.
        lock_journals(conn);
        std::vector<rt::Value> params;
        // Repeats the whole run condition and the flags next to the chunk's key range. This drops
        // documents changed since the chunks were collected, and those that lie in the range
        // without belonging to the run.
        std::string sql = kDocumentColumns + "WHERE " + run_condition(conn.engine(), range, params, true) +
                          " AND " + unindexed(conn, "a.Approved") + " = 1 AND " +
                          unindexed(conn, "a.Posted") +
                          " = 0 AND a.SiteID = ? AND a.Sys >= ? AND a.Sys <= ? "
                          "ORDER BY a.Sys" +
                          for_update(conn);
        params.push_back(rt::Value::from_text(c.site));
        params.push_back(rt::Value::from_int(c.from));
        params.push_back(rt::Value::from_int(c.to));
        std::vector<Document> docs;
        {
            // The inner block ends the statement before load_sides and the writes use the
            // connection.
            auto st = chunk_statement(conn, sql);
            for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
            while (st->step()) docs.push_back(read_document(*st));
        }
        load_sides(conn, docs);
        std::set<rt::LONG> closed;
        // Each period is tested once for the chunk, however many documents share it; on PostgreSQL
        // the test also keeps the period from being closed until the commit.
        std::set<rt::LONG> periods;
        for (const auto& d : docs) periods.insert(d.period);
        for (rt::LONG p : periods)
            if (!period_refusal(conn, p).empty()) closed.insert(p);

        struct Entry {
            // Points into docs, which is not changed again once the entries are made.
            const Document* doc;
            Journal journal;
            rt::LONG sys;
        };
        std::vector<Entry> entries;
        // Read once and then counted up in memory; the journal lock keeps other postings from
        // taking the numbers in between.
        rt::LONG next = next_journal_sys(conn);
        std::string why;
        for (const auto& d : docs) {
            if (closed.count(d.period)) continue;
            // A document without a journal is left out, its reason is not reported, and it uses up
            // no number.
            auto j = build_journal(d, &why);
            if (j) entries.push_back(Entry{&d, std::move(*j), next++});
        }
        auto write_all = [&] {
            std::vector<rt::Value> headers, lines;
            std::vector<std::pair<rt::LONG, rt::LONG>> posted;
            for (const auto& e : entries) {
                const Document& d = *e.doc;
                // The ten values must follow the column order of kJournalInsert, as the bindings
                // in write_posting do.
                for (rt::Value v :
                     {rt::Value::from_int(e.sys), rt::Value::from_text(d.trno),
                      rt::Value::from_text(ctx.type), rt::Value::from_int(d.period),
                      rt::Value::from_text(d.entity), rt::Value::from_text(ctx.batch),
                      rt::Value::from_datetime(ctx.today, ctx.now), rt::Value::from_text(ctx.login),
                      rt::Value::from_text(d.site), rt::Value::from_int(d.sys)})
                    headers.push_back(std::move(v));
                // Line numbers start again at 1 for each journal.
                int n = 0;
                for (const auto& l : e.journal.lines)
                    for (rt::Value v :
                         {rt::Value::from_int(e.sys), rt::Value::from_int(++n), rt::Value::from_int(l.coaid),
                          rt::Value::from_decimal(l.debit), rt::Value::from_decimal(l.credit),
                          rt::Value::from_decimal(l.amount), rt::Value::from_text(d.currency),
                          rt::Value::from_int(l.cc_no), rt::Value::from_text(l.cc_id)})
                        lines.push_back(std::move(v));
                posted.emplace_back(d.sys, e.sys);
            }
            {
                // On a server the chunk's writes go out without waiting for each reply.
                db::BulkWrites all(conn);
                insert_rows(conn, kJournalInsert, kJournalRow, 10, headers);
                insert_rows(conn, kLineInsert, kLineRow, 9, lines);
                all.finish();
            }
            flag_chunk(conn, ctx, c.site, posted);
        };
        // If the chunk fails as a whole, its documents are written singly under the numbers they
        // already have. One that fails again leaves its number unused.
        done += write_chunk(conn, entries, write_all,
                            [&](const Entry& e) { write_posting(conn, ctx, *e.doc, e.journal, e.sys); });
        commit_chunk(conn);
    }
    return done;
}

long unpost_run(db::Connection& conn, const RunRange& range) {
    long done = 0;
    // Collects posted documents, the opposite of post_run, and then works through them in the same
    // way.
    for (const Chunk& c : chunks_of(conn, range, 1)) {
        std::vector<rt::Value> params;
        // Read again under lock with the full condition, so a document unposted since the chunks
        // were collected is no longer found.
        std::string sql = std::string(kPostedColumns) + "WHERE " +
                          run_condition(conn.engine(), range, params, true) + " AND " +
                          unindexed(conn, "a.Approved") + " = 1 AND " + unindexed(conn, "a.Posted") +
                          " = 1 AND a.SiteID = ? AND a.Sys >= ? AND a.Sys <= ? "
                          "ORDER BY a.Sys" +
                          for_update(conn);
        params.push_back(rt::Value::from_text(c.site));
        params.push_back(rt::Value::from_int(c.from));
        params.push_back(rt::Value::from_int(c.to));
        std::vector<Posted> docs;
        {
            auto st = chunk_statement(conn, sql);
            for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
            while (st->step()) docs.push_back(read_posted(*st));
        }
        // Documents whose journal the ledger has posted, or whose period is closed, are passed
        // over without a message.
        std::vector<Posted> takes;
        for (const auto& p : docs)
            if (unpost_refusal(conn, p).empty()) takes.push_back(p);
        auto unpost = [&](const Posted& p) { write_unposting(conn, p); };
        done += write_chunk(
            conn, takes,
            [&] {
                // Groups the deletions and updates of the chunk; finish comes before write_chunk
                // commits, so a failure still undoes all of them.
                db::BulkWrites all(conn);
                for (const auto& p : takes) unpost(p);
                all.finish();
            },
            unpost);
        commit_chunk(conn);
    }
    return done;
}

namespace {

// Finds the keys of the run in one query and cuts them into chunks, without locking anything.
// `posted` chooses between documents to post (0) and to unpost (1).
std::vector<Chunk> chunks_of(db::Connection& conn, const RunRange& range, int posted) {
    std::vector<rt::Value> params;
    std::string sql =
        "SELECT a.SiteID, a.Sys FROM DBA.RPTRANSHDR a JOIN DBA.RPTRTYPE b ON b.TrType = a.TrType WHERE " +
        run_condition(conn.engine(), range, params) + " AND a.Approved = 1 AND a.Posted = ?";
    params.push_back(rt::Value::from_int(posted));
    std::vector<std::pair<std::string, rt::LONG>> keys;
    {
        auto st = conn.prepare(sql);
        for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
        while (st->step())
            keys.emplace_back(text_at(*st, 0),
                              static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int()));
    }
    // Sorted here by site and then Sys, so each site's documents are adjacent and a chunk's first
    // and last key bound it.
    std::sort(keys.begin(), keys.end());
    std::vector<Chunk> out;
    int in_chunk = 0;
    for (const auto& [site, sys] : keys) {
        // A chunk ends when the site changes or when it holds kChunk documents. Sys values need
        // not be consecutive: keys 3, 8 and 20 of one site give the range 3 to 20, and others in
        // between are filtered out when the chunk is read.
        if (out.empty() || out.back().site != site || in_chunk == kChunk) {
            out.push_back({site, sys, sys});
            in_chunk = 0;
        }
        // Keys arrive in ascending order, so the latest one is the upper end.
        out.back().to = sys;
        ++in_chunk;
    }
    return out;
}

}  // namespace

}  // namespace suite::dbproc::gl
