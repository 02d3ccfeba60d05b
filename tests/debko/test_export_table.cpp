// The module's export table: every procedure the module is said to export
// can be opened by the other modules under its decorated name, the name in
// upper case, "@F" and one code per parameter. The list is the module's
// documented exports, not a copy of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/exports.h"

namespace {

const char* const kDocumented[] = {
    // Transaction types, their users and counters, the numbering functions.
    "TRPTRTYPE@F",
    "FRPTRTYPE@F",
    "FRPTRTYPEUSERS@F",
    "PRECOPYARTYPEUSER@Fsb",
    "TRPNUMBERING@F",
    "FRPNUMBERING@F",
    "ARTRTYPEGETNEWTRNO@Fsbl",
    "RPGETNEWTRNO1@Fsbl",
    "OLD_RPTRTYPEGETNEWTRNO@Fsbl",
    "ARGLGETNEWTRNO@Fsbl",
    // GL integration groups and their accounts per entity.
    "TARGLGROUP@F",
    "FARGLGROUP@F",
    "SELECTARGLGROUP@F",
    "TARGLGROUPDTL@F",
    "FARGLGROUPDTL2@F",
    // The customer form and list, the side lists of one customer, the pickers.
    "FARCUSTOMER@F",
    "TARCUSTOMER@F",
    "TCOLLATERAL@F",
    "TARTOP@F",
    "SELECTARCUSTOMER@F",
    "SELECTARCUSTOMERNOBLOCKED@Fsbss",
    "SELECTARCUSTOMERFORARCOLL@F",
    "SELECTARCUSTOMER2_UNBLOCKAR@F",
    "SELECTTAXTOCUSTOMER@F",
    "SELECTTAXTOCUSTOMER_PROCESS@F",
    // Legal documents, loyalty points, extra fields, the template.
    "TDOCSTATUS@F",
    "TLEGALDOCTYPE@F",
    "TBALANCEPOINT@F",
    "TPOINTHISTORY@Fsbl",
    "CUSTEXTRA1FIELDS@F",
    "CUSTEXTRA2FIELDS@F",
    "CUSTEXTRA3FIELDS@F",
    "CUSTEXTRA4FIELDS@F",
    "FARCUSTEXTRAFIELDS@Fs",
    "AR_CUSTTEMPLATE@F",
    // Credit adjustments for open invoices, the tax adjustments' invoice picker.
    "PRE_CREATEARCRADJ@F",
    "SELECTINVTOCREDITADJ@Fbdsbsbd",
    "SELECT_ARINVOICENO_TAXADJ@F",
    // Invoicing from shipments, tax invoices.
    "PRE_INVOICETOPROCESS@F",
    "PRE_TAXTOPROCESS@F",
    "TSALESTOTAX2@F",
};

TEST(ExportTable, EveryDocumentedProcedureIsFoundByItsDecoratedName) {
    std::vector<std::string> missing;
    for (const char* name : kDocumented)
        if (!suite::find_export(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const auto& m : missing) all += m + " ";
        return all;
    }();
}

}  // namespace
