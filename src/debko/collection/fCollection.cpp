// fCollection.cpp: the collection run form ("Determine Collection Date").
// Opened by TCollection for insert, change, delete and view. Writes
// ARCOLLECTION (a new run's row from the moment the form opens) and a line of
// the exception log when the days ahead differ from the configured ones.
#include "debko/collection/collection.h"
#include "debko/collection/run_form.h"

namespace debko {

void fCollection() {
    run_form::run({.procedure = "fCollection",
                   .full_window = true,
                   .prime_entity = true,
                   .read_order_no = true,
                   .refuse_backdated = true});
}

}  // namespace debko
