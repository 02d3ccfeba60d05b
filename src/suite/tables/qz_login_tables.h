// qz_login_tables.h: the suite's reference tables of sites, entities, accounting
// periods and currencies. The module reads them; the host chooses the login's
// site, entity and period from them and fills them with demo data.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite_tables {

struct QZSITE_Record {
    rt::CSTRING<11> SiteID;
    rt::CSTRING<26> Description;
};
const af::TableDef& QZSITE_def();

struct QZENTITY_Record {
    rt::CSTRING<11> EntityID;
    rt::CSTRING<51> Description;
    rt::LONG SysErrorAccount = 0;  // GL account for system errors
    rt::STRING<3> Ccy1;            // home currency
    rt::STRING<3> Ccy2;            // second currency
    rt::LONG RoundingAccount = 0;  // GL account of rounding differences (GLCOA COAID)
    rt::CSTRING<6> AR_UFXType;     // journal type of the AR exchange differences
    rt::CSTRING<11> BatchID;       // GL batch of the journals the system posts
    // What the entity's documents print as their sender.
    rt::CSTRING<101> Address;
    rt::CSTRING<31> City;
    rt::CSTRING<26> Phones;
    rt::CSTRING<31> TaxID;
};
const af::TableDef& QZENTITY_def();

struct QZPERIOD_Record {
    rt::LONG PeriodID = 0;
    rt::CSTRING<26> Description;
    rt::SHORT PeriodYear = 0;
    rt::SHORT PeriodMonth = 0;
    rt::LONG StartDate = 0;
    rt::LONG EndDate = 0;
    rt::SHORT GLClosed = 0;  // 0 open, 1 closed, 2 closed permanently
    rt::SHORT ARStatus = 0;
    rt::SHORT INStatus = 0;
    rt::SHORT OpeningPeriod = 0;    // 1 for the period of the opening balances
    rt::SHORT TransferBalance = 0;  // 1: the AR balance transfer is allowed
    rt::LONG ClosingRateID = 0;     // closing exchange-rate period, 0 for none
};
const af::TableDef& QZPERIOD_def();

struct QZCURRENCY_Record {
    rt::STRING<3> CurrencyID;
    rt::CSTRING<31> Description;
};
const af::TableDef& QZCURRENCY_def();

// Makes sure the declarations are in the dictionary before the schema is
// built (a static library drops files nothing refers to).
void declare();

}  // namespace suite_tables

DEBKO_TABLE(QZSITE, suite_tables::QZSITE_Record, QZS1, suite_tables::QZSITE_def);
DEBKO_TABLE(QZENTITY, suite_tables::QZENTITY_Record, QZE, suite_tables::QZENTITY_def);
DEBKO_TABLE(QZPERIOD, suite_tables::QZPERIOD_Record, QZP, suite_tables::QZPERIOD_def);
DEBKO_TABLE(QZCURRENCY, suite_tables::QZCURRENCY_Record, QZC, suite_tables::QZCURRENCY_def);
