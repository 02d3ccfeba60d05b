// taxinvoiceno.h: the tax invoice numbering of the entities. QZTAXINVOICENO
// (QZT4): one counter row per entity and branch, the branch "0" counting the
// numbers with a fixed prefix and the others the old composed numbers;
// QZTAXINVOICESET (QZTIS): which transaction types draw on which rows;
// QZTAXINVOICECODE (QZTC): a batch of serials issued to an entity and branch
// for one year; QZNEWTAXINVOICENO (QZNT): the serials of a batch with their use
// counters. The invoice form reads them and moves the counters; the tax
// processes keep them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct QZTAXINVOICENO_Record {
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> SiteID;  // of the login that last saved the row on the form
    rt::CSTRING<16> PrefixStr;
    rt::LONG LastNo = 0;  // the next number to issue
    rt::CSTRING<41> AuthorLine1;
    rt::CSTRING<41> AuthorLine2;
    rt::CSTRING<41> TaxRegNo;
    rt::LONG TaxRegDate = 0;
    rt::CSTRING<41> TaxID;
    rt::CSTRING<101> CompanyName;
    rt::CSTRING<500> CompanyAddress;
    rt::LONG SimpleLastNo = 0;
    rt::CSTRING<4> BranchCode;
};
const af::TableDef& QZTAXINVOICENO_def();

struct QZTAXINVOICESET_Record {
    rt::CSTRING<11> EntityID;
    rt::CSTRING<4> BranchCode;
    rt::CSTRING<6> TrType;
};
const af::TableDef& QZTAXINVOICESET_def();

struct QZTAXINVOICECODE_Record {
    rt::LONG No_ = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<4> BranchCode;
    rt::SHORT Year = 0;
    rt::CSTRING<41> Reference;  // the letter that issued the serials
};
const af::TableDef& QZTAXINVOICECODE_def();

struct QZNEWTAXINVOICENO_Record {
    rt::LONG No_ = 0;  // the issuing QZTAXINVOICECODE
    rt::CSTRING<11> EntityID;
    rt::CSTRING<4> BranchCode;
    rt::CSTRING<16> TaxInvNo;  // the serial
    rt::SHORT Used_ = 0;       // invoices holding the serial; null counts as 0
    rt::DateTimePair Last_Modified;
};
const af::TableDef& QZNEWTAXINVOICENO_def();

}  // namespace debko

DEBKO_TABLE(QZTAXINVOICENO, debko::QZTAXINVOICENO_Record, QZT4, debko::QZTAXINVOICENO_def);
DEBKO_TABLE(QZTAXINVOICESET, debko::QZTAXINVOICESET_Record, QZTIS, debko::QZTAXINVOICESET_def);
DEBKO_TABLE(QZTAXINVOICECODE, debko::QZTAXINVOICECODE_Record, QZTC, debko::QZTAXINVOICECODE_def);
DEBKO_TABLE(QZNEWTAXINVOICENO, debko::QZNEWTAXINVOICENO_Record, QZNT, debko::QZNEWTAXINVOICENO_def);
