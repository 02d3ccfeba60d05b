// run_form.h: the collection run form and its short twin, which differ only in
// data: which fields they show, whether they read the order number and whether
// they refuse a backdated run.
#pragma once

namespace debko::run_form {

struct Variant {
    const char* procedure;  // "fCollection", "fARSalesRepCall"
    bool full_window;       // manual reference, note and order number shown
    bool prime_entity;      // the entity primed from the login before the window opens
    bool read_order_no;
    bool refuse_backdated;
};

void run(const Variant& v);

}  // namespace debko::run_form
