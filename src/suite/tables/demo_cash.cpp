// demo_cash.cpp: demo rows of the cash and bank module's tables (see demo.h):
// banks, the contra-account lists of cash receipts (cash, bank and rounding of
// each entity), and the cash transaction types that collection results use.
#include <tuple>

#include "suite/tables/ca_cash.h"
#include "suite/tables/demo.h"

namespace suite {

// Writes the cash module's reference rows: banks, the accounts that receipts may be booked
// against, the module's own cash and bank accounts, and the transaction types. Accounts are given
// by code and turned into COAIDs by demo_coaid, which throws when the chart lacks one, so the
// chart of accounts has to be filled first. Each row goes through demo_insert, which leaves a row
// alone when its key is there already.
void demo_cash(db::Connection& conn) {
    for (auto [id, name] : {std::pair{"NCB", "Northern Commerce Bank"}, std::pair{"CSB", "City Savings Bank"},
                            std::pair{"HBK", "Harbour Bank"}}) {
        CABANKS_Record r;
        r.BankID = id;
        r.Description = name;
        demo_insert(conn, CABANKS_def(), &r);
    }

    auto list = [&](const char* id, const char* account, const char* name, short conn_type, short alloc,
                    short blocked) {
        CACONTRAACCLIST_Record r;
        r.ListID = id;
        r.COAID = demo_coaid(conn, account);
        r.Description = name;
        r.ConnType = conn_type;
        r.PmtAlloc_ = alloc;
        r.Blocked_ = blocked;
        demo_insert(conn, CACONTRAACCLIST_def(), &r);
    };
    list("CASH-TR", "TR-1000", "Cash on hand, Trading", 0, 1, 0);
    list("BANK-TR", "TR-1010", "Current account, Trading", 0, 1, 0);
    list("ROUND-TR", "TR-7900", "Rounding differences, Trading", 0, 0, 0);
    list("CASH-DS", "DS-1000", "Cash on hand, Distribution", 0, 1, 0);
    list("BANK-DS", "DS-1010", "Current account, Distribution", 0, 1, 0);
    list("ROUND-DS", "DS-7900", "Rounding differences, Distribution", 0, 0, 0);
    // One list may hold accounts of both entities: FEES appears twice, differing in the account,
    // so ListID alone does not identify a row.
    list("FEES", "TR-6300", "Bank charges", 1, 0, 0);
    list("FEES", "DS-6300", "Bank charges", 1, 0, 0);
    list("OLD-FX", "TR-1020", "Foreign currency account (closed)", 0, 1, 1);

    // The cash module's own cash and bank accounts (their lists are not AR accounts).
    for (auto [account, cb, name] :
         {std::tuple{"TR-1000", 1, "Cash on hand"},
          std::tuple{"TR-1010", 2, "Northern Commerce Bank current"},
          std::tuple{"DS-1000", 1, "Cash on hand"}, std::tuple{"DS-1010", 2, "City Savings Bank current"}}) {
        CACASHACCOUNTS_Record r;
        r.COAID = demo_coaid(conn, account);
        // The tuple holds a plain int, hence the cast. The cash-on-hand accounts carry 1 and the
        // current accounts 2.
        r.CB_ = static_cast<rt::SHORT>(cb);
        r.BankDescription = name;
        demo_insert(conn, CACASHACCOUNTS_def(), &r);
    }

    // The account and the entity are separate arguments and nothing here compares them, so a "TR-"
    // code has to be paired with TRADING and a "DS-" code with DISTRIB by hand.
    auto type = [&](const char* id, const char* site, const char* name, const char* doc, const char* account,
                    const char* entity) {
        CATRTYPE_Record r;
        r.TrType = id;
        r.SiteID = site;
        r.Description = name;
        r.DocType = doc;
        r.Numbering = "2";
        r.COAID = demo_coaid(conn, account);
        r.XRType = "COM";
        r.EntityID = entity;
        demo_insert(conn, CATRTYPE_def(), &r);
    };
    type("CR", "HQ", "Cash Receipt", "1", "TR-1000", "TRADING");
    type("CP", "HQ", "Cash Payment", "2", "TR-1000", "TRADING");
    type("BR", "HQ", "Bank Receipt", "3", "TR-1010", "TRADING");
    type("RC", "HQ", "Received Cheque", "5", "TR-1010", "TRADING");
    type("DCR", "SOUTH", "Cash Receipt Distribution", "1", "DS-1000", "DISTRIB");
    type("DBR", "SOUTH", "Bank Receipt Distribution", "3", "DS-1010", "DISTRIB");
}

}  // namespace suite
