// gl_ledger.h: the general ledger's tables that the module reads: the chart of
// accounts (GLCOA, with its further buffers GLCOA2 .. GLCOA7 and GLCOA_GIT for
// lists that show several accounts of one row), cost centres and their names,
// journal types with their counters, posting batches with their users, and
// the journals with their lines. The
// GL group accounts, adjustments, postings and pickers read them; the ledger
// keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct GLCOA_Record {
    rt::LONG COAID = 0;
    rt::CSTRING<101> Code;  // unique over the chart, across entities
    rt::CSTRING<11> EntityID;
    rt::CSTRING<101> LongDesc;
    rt::CSTRING<2> AccType;  // "A" asset, "L" liability, "E" equity, "R" revenue, "X" expense
    rt::SHORT Blocked = 0;   // 1 blocked
    // Class the ledger gives an account: 2 AR and sales postings, 1 inventory,
    // 0 contra accounts of adjustments and cash, 9 rounding.
    rt::SHORT SystemAcc_ = 0;
    rt::SHORT FixedCcy = 0;  // 1: the account is held in CurrencyID only
    rt::STRING<3> CurrencyID;
    rt::SHORT OneCurrency_ = 0;  // the cash module's copy of FixedCcy
};
const af::TableDef& GLCOA_def();

struct GLCOSTCENTERNAMES_Record {
    rt::LONG No_ = 0;  // the cost-centre dimension
    rt::CSTRING<26> Description;
};
const af::TableDef& GLCOSTCENTERNAMES_def();

struct GLCOSTCENTER_Record {
    rt::LONG CC_No = 0;  // a GLCOSTCENTERNAMES No_
    rt::CSTRING<11> CC_ID;
    rt::CSTRING<41> Description;
    rt::BYTE Closed = 0;  // not 0: closed
};
const af::TableDef& GLCOSTCENTER_def();

struct GLJOURNALTYPE_Record {
    rt::CSTRING<6> JournalType;
    rt::CSTRING<11> AppSetID;
    rt::CSTRING<41> Description;
    rt::STRING<1> Numbering;    // the kinds of RPTRTYPE
    rt::LONG CL = 0;            // counter length
    rt::SHORT System_ = 0;      // 1: journals the modules create
    rt::SHORT Budget_ = 0;      // 1: budget journals
    rt::CSTRING<4> SystemType;  // the module whose postings use the type ("AR")
    rt::SHORT UFX_ = 0;         // 1: the type of unrealised exchange differences
};
const af::TableDef& GLJOURNALTYPE_def();

struct GLNUMBERING_Record {
    rt::STRING<5> JournalType;
    rt::STRING<4> SeqSet;  // four blanks for continuous numbering
    rt::LONG NextNo = 0;
};
const af::TableDef& GLNUMBERING_def();

struct GLBATCH_Record {
    rt::CSTRING<11> BatchID;
    rt::CSTRING<51> Description;
};
const af::TableDef& GLBATCH_def();

// The logins that may post into a batch.
struct GLBATCHUSERS_Record {
    rt::CSTRING<11> BatchID;
    rt::CSTRING<13> LoginID;
};
const af::TableDef& GLBATCHUSERS_def();

// A journal of the ledger. The journals the modules post carry their source
// document (module, site, sys), unique, so a document is never posted twice;
// journals made in the ledger itself, by allocations or by exchange
// differences leave the source NULL and any number of them coexist. Posted 1:
// the ledger has posted the journal, which the modules may then not remove.
struct GLTRHDR_Record {
    rt::LONG Sys = 0;
    rt::STRING<15> JournalNo;
    rt::CSTRING<6> JournalType;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> BatchID;
    rt::DateTimePair PostDate;  // PostDate_DATE, PostDate_TIME
    rt::SHORT Posted = 0;
    rt::CSTRING<13> PostedBy;
    rt::CSTRING<3> SourceModule;  // "RP" for AR documents
    rt::CSTRING<11> SourceSiteID;
    rt::LONG SourceSys = 0;
};
const af::TableDef& GLTRHDR_def();

// Journal lines: home-currency debit or credit, the document-currency amount beside.
struct GLTRDTL_Record {
    rt::LONG Sys = 0;   // GLTRHDR Sys
    rt::LONG Line = 0;  // from 1
    rt::LONG COAID = 0;
    rt::DECIMAL<19, 4> Debit;
    rt::DECIMAL<19, 4> Credit;
    rt::DECIMAL<19, 4> Amount;  // in CurrencyID, signed as debit positive
    rt::STRING<3> CurrencyID;
    rt::LONG CC_No = 0;     // the cost centre of a document's split row: its number (GLCOSTCENTERNAMES)
    rt::CSTRING<11> CC_ID;  // and its id; 0 and empty for a line without one
};
const af::TableDef& GLTRDTL_def();

// The cost-centre numbers an account must be split over (GLCOACC), and the
// cost centres of each number the account may take (GLCOACCDTL).
struct GLCOACC_Record {
    rt::LONG COAID = 0;
    rt::LONG CC_No = 0;  // a GLCOSTCENTERNAMES No_
};
const af::TableDef& GLCOACC_def();

struct GLCOACCDTL_Record {
    rt::LONG COAID = 0;
    rt::LONG CC_No = 0;
    rt::CSTRING<11> CC_ID;
};
const af::TableDef& GLCOACCDTL_def();

}  // namespace suite

DEBKO_TABLE(GLCOA, suite::GLCOA_Record, GLC7, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA2, suite::GLCOA_Record, GLC72, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA3, suite::GLCOA_Record, GLC73, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA4, suite::GLCOA_Record, GLC74, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA5, suite::GLCOA_Record, GLC75, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA6, suite::GLCOA_Record, GLC76, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA7, suite::GLCOA_Record, GLC77, suite::GLCOA_def);
DEBKO_ALIAS(GLCOA_GIT, suite::GLCOA_Record, GLC7G, suite::GLCOA_def);
DEBKO_TABLE(GLCOSTCENTERNAMES, suite::GLCOSTCENTERNAMES_Record, GLC5, suite::GLCOSTCENTERNAMES_def);
DEBKO_TABLE(GLCOSTCENTER, suite::GLCOSTCENTER_Record, GLC8, suite::GLCOSTCENTER_def);
DEBKO_TABLE(GLJOURNALTYPE, suite::GLJOURNALTYPE_Record, GLJ, suite::GLJOURNALTYPE_def);
DEBKO_TABLE(GLNUMBERING, suite::GLNUMBERING_Record, GLN, suite::GLNUMBERING_def);
DEBKO_TABLE(GLBATCH, suite::GLBATCH_Record, GLB2, suite::GLBATCH_def);
DEBKO_TABLE(GLBATCHUSERS, suite::GLBATCHUSERS_Record, GLBU, suite::GLBATCHUSERS_def);
DEBKO_TABLE(GLTRHDR, suite::GLTRHDR_Record, GLT6, suite::GLTRHDR_def);
DEBKO_TABLE(GLTRDTL, suite::GLTRDTL_Record, GLT7, suite::GLTRDTL_def);
DEBKO_TABLE(GLCOACC, suite::GLCOACC_Record, GLCA, suite::GLCOACC_def);
DEBKO_TABLE(GLCOACCDTL, suite::GLCOACCDTL_Record, GLCAD, suite::GLCOACCDTL_def);
