// RP_CheckTaxNoExist2.cpp: DBA.RP_CheckTaxNoExist2(tax date, entity, tax id,
// number, standard) answers 1 when a live sales invoice already carries the
// tax invoice number, else 0 (an empty number is never taken). The batch
// numbering window asks it before it saves a number typed by hand.
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

void register_RP_CheckTaxNoExist2() {
    define("RP_CheckTaxNoExist2", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{rt::Value::from_int(tax::number_taken(conn, tax::text_arg(args, 3)) ? 1 : 0)}};
    });
}

}  // namespace suite::dbproc
