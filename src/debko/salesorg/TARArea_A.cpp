// TARArea_A.cpp: the picker of an area E, shown with the names of its parent
// areas D to A; with "UseEntityinARAreaE" 1 only the areas of the current entity.
// Opened with SelectRecord by the customer form and the customer template.
// Writes nothing; the pick stands in ARA5 and its parents in ARA4 .. ARA.
#include "db/connection.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "TARArea_A",
    .caption = "Customer Area Structure",
    .sorts = {{"AreaID", "ARA5:AreaID"},
              {"AreaE", "ARA5:Description"},
              {"AreaD", "ARA4:Description"},
              {"AreaC", "ARA3:Decription"},
              {"AreaB", "ARA2:Decription"},
              {"AreaA", "ARA:Decription"}},
    .lists = {
        {.table = &ARAREAE,
         .format =
             "64L(2)|M~Area ID~@s15@100L(2)|M~AreaE~@s25@100L(2)|M~AreaD~@s25@100L(2)|M~AreaC~@s25@100L(2)|M~"
             "AreaB~@s25@100L(2)|M~AreaA~@s25@",
         .columns = {{"ARA5:AreaID"},
                     {"ARA5:Description"},
                     {"ARA4:Description"},
                     {"ARA3:Decription"},
                     {"ARA2:Decription"},
                     {"ARA:Decription"}},
         .carried = {"ARA4:ID", "ARA3:ID", "ARA2:ID", "ARA:ID"},
         .joins = {{&ARAREAD, {{"ARA4:ID", "ARA5:ParentID"}}},
                   {&ARAREAC, {{"ARA3:ID", "ARA4:ParentID"}}},
                   {&ARAREAB, {{"ARA2:ID", "ARA3:ParentID"}}},
                   {&ARAREAA, {{"ARA:ID", "ARA2:ParentID"}}}}}}};

}  // namespace

void TARArea_A() {
    suite::ListWindow window = kWindow;
    // Only the areas allowed in the current entity.
    if (suite::switch_on(suite::GETCONFIG("UseEntityinARAreaE", "G", "G", 0)))
        window.first().filter =
            "ARA5.AreaID IN (SELECT B.AreaID FROM DBA.ARAREAEENTITY B WHERE B.EntityID = " +
            db::quote(Glo::CurrentEntityID().get().str()) + ")";
    suite::ListProcedure list(window);
    list.on_open([](suite::ListProcedure& l) {
        // The update buttons are shown but do nothing: the picker changes no row.
        for (const char* b : {"?INSERT", "?CHANGE", "?DELETE"}) l.window()[b].unhide();
    });
    list.run();
}

}  // namespace debko
