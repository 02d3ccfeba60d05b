// demo_settings.cpp: demo configuration values. Remembered settings are kept
// per login, so that the browser users of one host do not share one ".\ar.ini".
#include "host/demo.h"
#include "suite/config.h"

namespace host {

void demo_settings(db::Connection&, const DemoOptions&) {
    suite::SETCONFIG("RVQ_UserLimited", "G", "G", "1");
    suite::SETCONFIG("AR_MustAllocate", "G", "G", "0");
}

}  // namespace host
