// demo_settings.cpp: demo configuration values. Remembered settings are kept
// per login, so that the browser users of one host do not share one ".\ar.ini".
// Each value is one the settings windows' drop lists offer on the demo rows.
#include "host/demo.h"
#include "suite/config.h"

namespace host {

namespace {

struct Remembered {
    const char* name;
    const char* value;
};

// The sales invoice as the default journal type, the credit note, a freight
// contra account and 5 % for credit adjustments, prices with two decimals,
// and customer groups 0 to 99, which hold every demo customer.
constexpr Remembered kRemembered[] = {
    {"Glo:DefaultJournalType", "SI"}, {"Glo:ARCrType", "CN"},
    {"Glo:ARCounterAcc", "TR-6400"},  {"Glo:ARMaxOS", "5"},
    {"Glo:ARAdjValue", "5"},          {"Glo:ARPicturePrice", "2"},
    {"Glo:FromCustGroup", "0"},       {"Glo:ToCustGroup", "99"},
};

}  // namespace

void demo_settings(db::Connection&, const DemoOptions&) {
    suite::SETCONFIG("RVQ_UserLimited", "G", "G", "1");
    suite::SETCONFIG("AR_MustAllocate", "G", "G", "0");
    suite::SETCONFIG("AR_DefaultBatchID", "G", "G", "AR-MAIN");
    suite::SETCONFIG("AR_DefaultEntityTax", "G", "G", "TRADING");
}

void demo_remembered(Accounts& accounts) {
    for (const UserInfo& u : accounts.users())
        for (const Remembered& r : kRemembered)
            if (suite::GETPRESERVED(suite::kModuleAR, u.login, r.name, "", suite::kPreservedSection).empty())
                suite::SETPRESERVED(suite::kModuleAR, u.login, r.name, r.value, suite::kPreservedSection);
}

}  // namespace host
