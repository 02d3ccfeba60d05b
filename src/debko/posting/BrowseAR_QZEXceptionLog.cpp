// BrowseAR_QZEXceptionLog.cpp: "Exception Log", the list of one session's copy
// of the exception log (QZTEMPEXCEPTIONLOG), with sorts and printing.
// Opened by AR_ExceptionLog with the session id, which deletes the rows when
// the list closes; writes nothing itself.
#include <string>

#include "debko/posting/posting.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/qz_exception_temp.h"

namespace debko {

namespace {

const suite::RightsList kRights{"BrowseAR_QZEXceptionLog",
                                "Access|Print||||||||||||||||||||||||||||||",
                                {suite::without("Print").hide("?PRINT")}};

suite::ListWindow window_for(rt::LONG session_id) {
    suite::ListWindow w{
        .procedure = "BrowseAR_QZEXceptionLog",
        .caption = "Exception Log",
        .sorts = {{"Date", "QZE2:EventDate_DATE"},
                  {"Time", "QZE2:EventDate_TIME"},
                  {"Menu", "QZE2:Menu"},
                  {"Submenu", "QZE2:Submenu"},
                  {"Status", "QZE2:EventStatus"},
                  {"Event", "QZE2:EventStr"}},
        .lists = {{.table = &QZTEMPEXCEPTIONLOG,
                   .format = "45L(2)|M~Date~@d6-@36L(2)|M~Time~@t7@65L(2)|M~Menu~@s25@80L(2)|M~Submenu~@s25@"
                             "28R(2)|M~Status~@n-7@1020L(2)|M~Event~@s255@",
                   .columns = {{"QZE2:EventDate_DATE"},
                               {"QZE2:EventDate_TIME"},
                               {"QZE2:Menu"},
                               {"QZE2:Submenu"},
                               {"QZE2:EventStatus"},
                               {"QZE2:EventStr"}},
                   // The id is the database's number, never typed.
                   .filter = "QZE2.SessionID = " + std::to_string(session_id)}},
        .update_buttons = false,
        .select_use = "",
        .print = {"1510061", "Report AR Exception Log", "?PRINT"},
        .rights = &kRights};
    return w;
}

}  // namespace

void BrowseAR_QZEXceptionLog(rt::LONG session_id) {
    const suite::ListWindow w = window_for(session_id);
    suite::ListProcedure list(w);
    // The print's parameter rows may name the session.
    rt::LONG session = session_id;
    list.on_open(
        [&session](suite::ListProcedure& l) { l.window().names().bind("QZE2:SessionID", &session); });
    list.run();
}

}  // namespace debko
