// qz_setup.cpp: declarations of the suite's setup row and automatic numbers
// (see qz_setup.h).
#include "suite/tables/qz_setup.h"

namespace suite {

const af::TableDef& QZSETUP_def() {
    using R = QZSETUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSETUP", "QZS");
        d.field<&R::ID>("ID")
            .field<&R::CurrencyID>("CurrencyID")
            .field<&R::Description>("Description")
            .field<&R::Hdr1Name>("Hdr1Name")
            .field<&R::Hdr2Name>("Hdr2Name")
            .field<&R::Hdr3Name>("Hdr3Name")
            .field<&R::Hdr4Name>("Hdr4Name")
            .field<&R::Hdr5Name>("Hdr5Name")
            .field<&R::HdrDate1>("HdrDate1")
            .field<&R::Hdr1Lookup>("Hdr1Lookup")
            .field<&R::Hdr2Lookup>("Hdr2Lookup")
            .field<&R::Hdr3Lookup>("Hdr3Lookup")
            .field<&R::Hdr4Lookup>("Hdr4Lookup")
            .field<&R::HdrCCMode>("HdrCCMode")
            .field<&R::Dtl1Name>("Dtl1Name")
            .field<&R::Dtl2Name>("Dtl2Name")
            .field<&R::Dtl3Name>("Dtl3Name")
            .field<&R::Dtl4Name>("Dtl4Name")
            .field<&R::Dtl5Name>("Dtl5Name")
            .field<&R::DtlLookup1>("DtlLookup1")
            .field<&R::DtlLookup3>("DtlLookup3")
            .field<&R::DtlLookup4>("DtlLookup4")
            .field<&R::DtlLookup5>("DtlLookup5")
            .field<&R::InstalmentMode>("InstalmentMode")
            .field<&R::NoARSalesAccounts>("NoARSalesAccounts")
            .field<&R::Hdr6Name>("Hdr6Name")
            .field<&R::Hdr7Name>("Hdr7Name")
            .field<&R::Hdr8Name>("Hdr8Name")
            .field<&R::Hdr9Name>("Hdr9Name")
            .field<&R::Hdr10Name>("Hdr10Name")
            .field<&R::Hdr11Name>("Hdr11Name")
            .field<&R::Hdr12Name>("Hdr12Name")
            .field<&R::Hdr13Name>("Hdr13Name")
            .field<&R::Hdr14Name>("Hdr14Name")
            .field<&R::HdrDate2>("HdrDate2")
            .field<&R::Hdr6Lookup>("Hdr6Lookup")
            .field<&R::Hdr7Lookup>("Hdr7Lookup")
            .field<&R::Hdr8Lookup>("Hdr8Lookup")
            .field<&R::Hdr9Lookup>("Hdr9Lookup")
            .field<&R::Hdr10Lookup>("Hdr10Lookup")
            .field<&R::Hdr11Lookup>("Hdr11Lookup")
            .field<&R::Hdr12Lookup>("Hdr12Lookup")
            .field<&R::Hdr13Lookup>("Hdr13Lookup")
            .key("KEY1", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZSETUPAUTOMATICID_def() {
    using R = QZSETUPAUTOMATICID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSETUPAUTOMATICID", "QZSID");
        d.field<&R::masterID>("masterID")
            .field<&R::Autonumber>("Autonumber")
            .field<&R::SegmentName1>("SegmentName1")
            .field<&R::SegmentName2>("SegmentName2")
            .field<&R::SegmentName3>("SegmentName3")
            .field<&R::SegmentName4>("SegmentName4")
            .field<&R::SegmentName5>("SegmentName5")
            .field<&R::SegmentLength1>("SegmentLength1")
            .field<&R::SegmentLength2>("SegmentLength2")
            .field<&R::SegmentLength3>("SegmentLength3")
            .field<&R::SegmentLength4>("SegmentLength4")
            .field<&R::SegmentLength5>("SegmentLength5")
            .key("KEY1", {"masterID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_setup(QZSETUP_def());
const af::Register r_automatic(QZSETUPAUTOMATICID_def());
}  // namespace

}  // namespace suite
