// qz_rates.cpp: declarations of the exchange-rate tables (see qz_rates.h).
#include "suite/tables/qz_rates.h"

namespace suite {

// Each exchange-rate table gets its dictionary definition from a function that builds it on the
// first call and returns that same object afterwards. The registration objects at the end call
// these functions during static initialisation, so the definitions come into being before any
// other code here asks for them.
const af::TableDef& QZXRTYPE_def() {
    using R = QZXRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZXRTYPE", "QZX2");
        d.AF_FIELD(XRType).AF_FIELD(Description).key("KEY1", {"XRType"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// The two period tables differ only in name and prefix, so a field or key added here reaches both
// the commercial and the tax table.
af::TableDef rate_period(const char* name, const char* prefix) {
    using R = QZXRPERIOD_Record;
    auto d = af::TableDef::of<R>(name, prefix);
    d.AF_FIELD(XRPeriod)
        .AF_DATE(Date1)
        .AF_DATE(Date2)
        .AF_FIELD(XRType)
        .AF_FIELD(Description)
        .key("KEY1", {"XRPeriod"}, af::kPrimary)
        // The forms read the periods of one rate type in this order.
        .key("FK_QZXRPERIOD_REF_QZXRTYPE", {"XRType"})
        .key("KEY_Date1", {"Date1"})
        .key("KEY_Date2", {"Date2"});
    return d;
}
}  // namespace

const af::TableDef& QZXRPERIOD_def() {
    static const af::TableDef def = rate_period("QZXRPERIOD", "QZX3");
    return def;
}

const af::TableDef& QZXRPERIODTAX_def() {
    static const af::TableDef def = rate_period("QZXRPERIODTAX", "PTAX");
    return def;
}

const af::TableDef& QZXRATE_def() {
    using R = QZXRATE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZXRATE", "QZX4");
        // The key admits one rate per period and ordered pair; the reversed pair would be a
        // separate row.
        d.AF_FIELD(XRPeriod).AF_FIELD(Ccy1).AF_FIELD(Ccy2).AF_FIELD(Rate).key(
            "KEY1", {"XRPeriod", "Ccy1", "Ccy2"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_type(QZXRTYPE_def());
const af::Register r_period(QZXRPERIOD_def());
const af::Register r_period_tax(QZXRPERIODTAX_def());
const af::Register r_rate(QZXRATE_def());
}  // namespace

}  // namespace suite
