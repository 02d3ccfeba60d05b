// RP_DuplicateInv4Tax.cpp: DBA.RP_DuplicateInv4Tax(site, sys, login) voids an
// invoice's registered tax invoice number by keeping it as a previous number:
// the setting AR_PrevNoPrefix is put in front of it (cut to 50 characters)
// and the changing login is stamped. Refused without a prefix.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_DuplicateInv4Tax() {
    define("RP_DuplicateInv4Tax", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::LONG sys = arg(args, 1).is_null() ? 0 : static_cast<rt::LONG>(arg(args, 1).as_int());
        auto prefix = conn.query_value(
            "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = 'AR_PrevNoPrefix' AND Code1 = 'G' AND "
            "Code2 = "
            "'G'");
        std::string p = prefix && !prefix->is_null() ? std::string(rt::clip(prefix->as_text())) : "";
        if (p.empty()) throw Refusal("Missing Prefix for previous invoice no");
        std::string site = clipped_arg(args, 0);
        auto no = conn.query_value("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
                                   {rt::Value::from_text(site), rt::Value::from_int(sys)});
        if (!no || no->is_null() || rt::clip(no->as_text()).empty()) return Reply{};
        std::string kept = p + std::string(rt::clip(no->as_text()));
        if (kept.size() > 50) kept.resize(50);
        std::string login =
            arg(args, 2).is_null() ? std::string() : std::string(rt::clip(arg(args, 2).as_text()));
        if (login.size() > 12) login.resize(12);
        conn.execute(
            "UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = ?, Changed_by = ? WHERE SiteID = ? AND Sys = ?",
            {rt::Value::from_text(kept), rt::Value::from_text(login), rt::Value::from_text(site),
             rt::Value::from_int(sys)});
        return Reply{};
    });
}

}  // namespace suite::dbproc
