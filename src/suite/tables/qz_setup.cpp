// qz_setup.cpp: declarations of the suite's setup row and automatic numbers
// (see qz_setup.h).
#include "suite/tables/qz_setup.h"

namespace suite {

// The setup row, the automatic numbering set-up and the two lists of extra fields per document
// kind are described to the dictionary here. Each definition is built once inside its function and
// handed out by reference. The registration objects at the end trigger the building at program
// start, in the order they are written.
const af::TableDef& QZSETUP_def() {
    using R = QZSETUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSETUP", "QZS");
        // The lookup switches have gaps on purpose: Hdr5Name, Dtl2Name and Hdr14Name caption
        // numbers, which take no code list, so no switch 5, 2 or 14 exists. The dates have none
        // either. Fields 6 to 14 and HdrDate2 follow the line fields, in the same order as in the
        // record.
        d.AF_FIELD(ID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Description)
            .AF_FIELD(Hdr1Name)
            .AF_FIELD(Hdr2Name)
            .AF_FIELD(Hdr3Name)
            .AF_FIELD(Hdr4Name)
            .AF_FIELD(Hdr5Name)
            .AF_FIELD(HdrDate1)
            .AF_FIELD(Hdr1Lookup)
            .AF_FIELD(Hdr2Lookup)
            .AF_FIELD(Hdr3Lookup)
            .AF_FIELD(Hdr4Lookup)
            .AF_FIELD(HdrCCMode)
            .AF_FIELD(Dtl1Name)
            .AF_FIELD(Dtl2Name)
            .AF_FIELD(Dtl3Name)
            .AF_FIELD(Dtl4Name)
            .AF_FIELD(Dtl5Name)
            .AF_FIELD(DtlLookup1)
            .AF_FIELD(DtlLookup3)
            .AF_FIELD(DtlLookup4)
            .AF_FIELD(DtlLookup5)
            .AF_FIELD(InstalmentMode)
            .AF_FIELD(NoARSalesAccounts)
            .AF_FIELD(Hdr6Name)
            .AF_FIELD(Hdr7Name)
            .AF_FIELD(Hdr8Name)
            .AF_FIELD(Hdr9Name)
            .AF_FIELD(Hdr10Name)
            .AF_FIELD(Hdr11Name)
            .AF_FIELD(Hdr12Name)
            .AF_FIELD(Hdr13Name)
            .AF_FIELD(Hdr14Name)
            .AF_FIELD(HdrDate2)
            .AF_FIELD(Hdr6Lookup)
            .AF_FIELD(Hdr7Lookup)
            .AF_FIELD(Hdr8Lookup)
            .AF_FIELD(Hdr9Lookup)
            .AF_FIELD(Hdr10Lookup)
            .AF_FIELD(Hdr11Lookup)
            .AF_FIELD(Hdr12Lookup)
            .AF_FIELD(Hdr13Lookup)
            .key("KEY1", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZSETUPAUTOMATICID_def() {
    using R = QZSETUPAUTOMATICID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSETUPAUTOMATICID", "QZSID");
        // masterID is the whole key, so a kind of master record has one numbering rule at most;
        // its five segments are columns of that row, not rows of their own.
        d.AF_FIELD(masterID)
            .AF_FIELD(Autonumber)
            .AF_FIELD(SegmentName1)
            .AF_FIELD(SegmentName2)
            .AF_FIELD(SegmentName3)
            .AF_FIELD(SegmentName4)
            .AF_FIELD(SegmentName5)
            .AF_FIELD(SegmentLength1)
            .AF_FIELD(SegmentLength2)
            .AF_FIELD(SegmentLength3)
            .AF_FIELD(SegmentLength4)
            .AF_FIELD(SegmentLength5)
            .key("KEY1", {"masterID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Both columns form the key, so a row simply states that one field is used by one kind of
// document. A text used by three kinds takes three rows, and a missing row means the kind does not
// use it.
const af::TableDef& QZHEADERTRANSACTION_def() {
    using R = QZHEADERTRANSACTION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZHEADERTRANSACTION", "QZHT");
        d.AF_FIELD(ID).AF_FIELD(Transcode).key("PK", {"ID", "Transcode"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZDETAILTRANSACTION_def() {
    using R = QZDETAILTRANSACTION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZDETAILTRANSACTION", "QZDT");
        d.AF_FIELD(ID).AF_FIELD(Transcode).key("PK", {"ID", "Transcode"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// Without its line here a table would still have a definition function, but nothing in this file
// would register it.
const af::Register r_setup(QZSETUP_def());
const af::Register r_detail_transaction(QZDETAILTRANSACTION_def());
const af::Register r_automatic(QZSETUPAUTOMATICID_def());
const af::Register r_header_transaction(QZHEADERTRANSACTION_def());
}  // namespace

}  // namespace suite
