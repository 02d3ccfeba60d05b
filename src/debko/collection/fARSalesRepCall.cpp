// fARSalesRepCall.cpp: the short twin of the collection run form: entity,
// collection date and days ahead only, no backdated check. Opened by the
// host. Writes ARCOLLECTION and the days-ahead log line as fCollection does.
#include "debko/collection/collection.h"
#include "debko/collection/run_form.h"

namespace debko {

void fARSalesRepCall() {
    run_form::run({.procedure = "fARSalesRepCall",
                   .full_window = false,
                   .prime_entity = false,
                   .read_order_no = false,
                   .refuse_backdated = false});
}

}  // namespace debko
