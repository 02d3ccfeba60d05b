// tables.h: every table of the receivables module's dictionary in one include:
// documents, lines and tax rows, customers, GL integration groups, transaction
// types with their users and counters, collectors, collection runs and their
// lines, extra-field code lists, legal-document codes and loyalty points,
// document remarks, the tax invoice numbering, and the views of open invoices,
// statement movements, advance lines and line quantities.
// Each registers itself with the dictionary (the module library is linked
// whole, so none is dropped).
#pragma once

#include "debko/dict/arcollection.h"
#include "debko/dict/arcollectiondtl.h"
#include "debko/dict/arcustcollateral.h"
#include "debko/dict/arcustextfields.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/arcustomerbank.h"
#include "debko/dict/arcustsides.h"
#include "debko/dict/arglgroup.h"
#include "debko/dict/collection_views.h"
#include "debko/dict/legaldoc.h"
#include "debko/dict/open_invoices.h"
#include "debko/dict/posloyalty.h"
#include "debko/dict/qztempccid.h"
#include "debko/dict/remarks.h"
#include "debko/dict/rpinvoicetoprocess.h"
#include "debko/dict/rppayment.h"
#include "debko/dict/rptransdtl.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrccdtl.h"
#include "debko/dict/rptrhdrapproval.h"
#include "debko/dict/rptaxtoprocess.h"
#include "debko/dict/rptrtype.h"
#include "debko/dict/taxinvoiceno.h"
#include "debko/dict/varadvance.h"
#include "debko/dict/varcollectiondtladd.h"
#include "debko/dict/varmov.h"
#include "debko/dict/vccdtl.h"
#include "debko/dict/vordertoadvance.h"
#include "debko/dict/vreturndtl.h"
#include "debko/dict/vrpinvoice2return.h"
#include "debko/dict/vrptransdtlqtycalc.h"
#include "debko/dict/vsumrpccdtl.h"
#include "debko/dict/vsumrptransdtl.h"
