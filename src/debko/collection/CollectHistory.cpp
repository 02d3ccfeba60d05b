// CollectHistory.cpp: the collection history of the document in RPT (every
// collection run its instalments stood on). Until the collection runs are
// built it is a read-only window with its caption, the document's number, no
// rows and "E&xit". Opened by the payment-schedule lists; writes nothing and
// answers RequestCancelled; "Access" under its own name opens it.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/request.h"

namespace debko {

namespace {

const suite::RightsList kRights{"CollectHistory", "Access" + std::string(31, '|')};

suite::ListWindow history_window() {
    suite::ListWindow w;
    w.procedure = "CollectHistory";
    w.caption = "Browse Collection History Records...";
    w.head = {rt::prompt("Invoice No:"), rt::string("?RPT:TrNo", "@s15")};
    w.locator = false;
    w.sort = false;
    w.update_buttons = false;
    w.select_use = "";
    w.exit_answer = suite::RequestCancelled;
    w.rights = &kRights;
    auto& l = w.first();
    l.table = &ARCOLLECTIONDTL;
    l.format = "50L(2)|M~Date~@d6-@100L(2)|M~Collector Name~@s25@";
    l.columns = {"ARC14:ReturnDate", "ARC14:CollectorID"};
    // Nothing to list until the history is built.
    l.filter = "1 = 0";
    return w;
}

const suite::ListWindow kWindow = history_window();

}  // namespace

void CollectHistory() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
