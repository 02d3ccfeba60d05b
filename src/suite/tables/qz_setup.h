// qz_setup.h: the suite's setup row (QZSETUP, the one row with ID 1) and its
// set-up of automatic master numbers (QZSETUPAUTOMATICID). Read by the document
// forms for the captions, code-list switches and cost-centre mode of their extra
// fields, by the allocation choosers for the instalment mode, by the GL group
// accounts form and the price-list item picker; written only by the suite.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZSETUP_Record {
    rt::SHORT ID = 0;             // always 1
    rt::STRING<3> CurrencyID;     // the setup currency of price lists
    rt::CSTRING<51> Description;  // the installation's company name
    // Extra header fields of documents: captions of the four texts, the number
    // and the date, and whether each text takes its values from QZHEADERn.
    rt::CSTRING<26> Hdr1Name;
    rt::CSTRING<26> Hdr2Name;
    rt::CSTRING<26> Hdr3Name;
    rt::CSTRING<26> Hdr4Name;
    rt::CSTRING<26> Hdr5Name;
    rt::CSTRING<26> HdrDate1;
    rt::SHORT Hdr1Lookup = 0;
    rt::SHORT Hdr2Lookup = 0;
    rt::SHORT Hdr3Lookup = 0;
    rt::SHORT Hdr4Lookup = 0;
    rt::CSTRING<2> HdrCCMode;  // "2": the four header texts hold cost-centre ids
    // Extra line fields: Dtl2Name captions the number, the others the texts.
    rt::CSTRING<26> Dtl1Name;
    rt::CSTRING<26> Dtl2Name;
    rt::CSTRING<26> Dtl3Name;
    rt::CSTRING<26> Dtl4Name;
    rt::CSTRING<26> Dtl5Name;
    rt::SHORT DtlLookup1 = 0;
    rt::SHORT DtlLookup3 = 0;
    rt::SHORT DtlLookup4 = 0;
    rt::SHORT DtlLookup5 = 0;
    rt::CSTRING<2> InstalmentMode;    // "1": allocations split principal and interest
    rt::SHORT NoARSalesAccounts = 0;  // 1: GL groups keep no sales or discount accounts
    // Extra fields of a sales call: eight texts, a number and a date.
    rt::CSTRING<26> Hdr6Name;
    rt::CSTRING<26> Hdr7Name;
    rt::CSTRING<26> Hdr8Name;
    rt::CSTRING<26> Hdr9Name;
    rt::CSTRING<25> Hdr10Name;
    rt::CSTRING<26> Hdr11Name;
    rt::CSTRING<26> Hdr12Name;
    rt::CSTRING<26> Hdr13Name;
    rt::CSTRING<26> Hdr14Name;
    rt::CSTRING<26> HdrDate2;
    rt::SHORT Hdr6Lookup = 0;
    rt::SHORT Hdr7Lookup = 0;
    rt::SHORT Hdr8Lookup = 0;
    rt::SHORT Hdr9Lookup = 0;
    rt::SHORT Hdr10Lookup = 0;
    rt::SHORT Hdr11Lookup = 0;
    rt::SHORT Hdr12Lookup = 0;
    rt::SHORT Hdr13Lookup = 0;
};
const af::TableDef& QZSETUP_def();

// One row per kind of master record ("ARCustomer" for customers).
struct QZSETUPAUTOMATICID_Record {
    rt::CSTRING<31> masterID;
    rt::SHORT Autonumber = 0;  // 1: codes are drawn automatically
    rt::CSTRING<41> SegmentName1;
    rt::CSTRING<41> SegmentName2;
    rt::CSTRING<41> SegmentName3;
    rt::CSTRING<41> SegmentName4;
    rt::CSTRING<41> SegmentName5;
    rt::SHORT SegmentLength1 = 0;  // characters segment n may take, 0 for no limit
    rt::SHORT SegmentLength2 = 0;
    rt::SHORT SegmentLength3 = 0;
    rt::SHORT SegmentLength4 = 0;
    rt::SHORT SegmentLength5 = 0;
};
const af::TableDef& QZSETUPAUTOMATICID_def();

// Which extra header fields ("HT1".."HT4" the texts, "NHT" the number, "DHT"
// the date) each kind of document uses; Transcode holds the kind's name
// ("Sales Invoice", "Sales Return Invoice", "AR Credit Adjustment", ...).
struct QZHEADERTRANSACTION_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<41> Transcode;
};
const af::TableDef& QZHEADERTRANSACTION_def();

// The same for the extra line fields ("DT1", "DT3".."DT5" the texts, "NDT" the number).
struct QZDETAILTRANSACTION_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<41> Transcode;
};
const af::TableDef& QZDETAILTRANSACTION_def();

}  // namespace suite

DEBKO_TABLE(QZSETUP, suite::QZSETUP_Record, QZS, suite::QZSETUP_def);
DEBKO_TABLE(QZSETUPAUTOMATICID, suite::QZSETUPAUTOMATICID_Record, QZSID, suite::QZSETUPAUTOMATICID_def);
DEBKO_TABLE(QZHEADERTRANSACTION, suite::QZHEADERTRANSACTION_Record, QZHT, suite::QZHEADERTRANSACTION_def);
DEBKO_TABLE(QZDETAILTRANSACTION, suite::QZDETAILTRANSACTION_Record, QZDT, suite::QZDETAILTRANSACTION_def);
