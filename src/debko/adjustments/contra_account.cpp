// contra_account.cpp: the contra account of an adjustment form: chosen by
// code or from the login's AR contra-account lists, checked against the
// account's state and the document's entity, replaced together with the
// document's cost-centre split, and the "Cost Center" button. Part of
// AdjustmentForm (document_form.h); writes RPTRANSHDR and deletes RPTRCCDTL rows.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::adjustments {

namespace {

// Turns a view into a text value for binding to a "?" parameter. The view is copied into an owned
// string first, so the value does not depend on the caller's buffer.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

db::Connection& conn() {
    return af::connection();
}

// Loads the account with this number into the shared GLC7 record. Account 0 means none and is not
// looked up. On a miss the record is cleared, so a caller that goes on to read GLC7.FixedCcy or
// GLC7.Code does not see the account read before.
bool read_account(rt::LONG coaid) {
    GLC7.COAID = coaid;
    if (coaid != 0 && GLCOA.fetch("KEY1")) return true;
    GLCOA.clear();
    return false;
}

// The same contract as read_account, but keyed by the code as typed. A blank code counts as not
// found without a fetch.
bool account_by_code(std::string_view code) {
    GLC7.Code = code;
    if (!rt::clip(code).empty() && GLCOA.fetch("CODE_")) return true;
    GLCOA.clear();
    return false;
}

// The entity test of an account for a document entity; setting values other
// than 0 and 1 refuse every account.
bool entity_fits(std::string_view account_entity, std::string_view document_entity) {
    // Setting "1" wants the account's entity equal to the document's. Setting "0" ignores the
    // document and wants it inside the login's range Entity1 to Entity2, both ends included,
    // compared as text: with a range of A to M, an account of entity HQ fits and one of TRADING
    // does not.
    std::string setting(rt::clip(suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0")));
    std::string e(rt::clip(account_entity));
    if (setting == "1") return e == rt::clip(document_entity);
    if (setting == "0") return e >= rt::clip(Glo::Entity1().str()) && e <= rt::clip(Glo::Entity2().str());
    return false;
}

}  // namespace

// Sets the remembered account and list, the state contra_rule falls back to when it refuses a
// change. A new document remembers account 0, which later marks the first choice of an account as
// opposed to a replacement.
void AdjustmentForm::contra_at_open() {
    if (request == suite::InsertRecord) {
        remembered.COAID = 0;
        remembered.ContraListID = "";
        LOC_Code = "";
    } else {
        remembered.COAID = RPT.COAID;
        remembered.ContraListID = RPT.ContraListID;
        LOC_Code = read_account(RPT.COAID) ? GLC7.Code.view() : std::string_view();
        // Relies on read_account having just filled or cleared GLC7: an account tied to one
        // currency locks the currency field.
        if (GLC7.FixedCcy == 1) c(ui::kCurrency).disable();
    }
    contra_editable_rule();
}

// Works out two different things. contra_editable says whether the document's state permits a
// change, and the contra field and its lookup button also need the Chg_Approve right. On an
// unapproved draft a login without that right gets contra_editable 1, yet both controls stay
// disabled.
void AdjustmentForm::contra_editable_rule() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // A current period with no QZPERIOD row counts as closed, the same as one whose ARStatus is
    // not 0.
    bool open = QZPERIOD.fetch("KEY1") && QZP.ARStatus == 0;
    bool chg_approve = declared_rights() && declared_rights()->has("Chg_Approve");
    bool fixed = is_void() || RPT.Posted == 1 || !open || rt::clip(RPT.Remarks.view()) == "*TaxAdj*" ||
                 (rt::clip(RPT.TrManualRef2.view()) == "Couple Transaction" && RPT.Approved == 1) ||
                 contra_held();
    if (fixed)
        contra_editable = 0;
    else if (!chg_approve && (RPT.Approved == 1 || detail_approved()))
        contra_editable = 0;
    else
        contra_editable = 1;
    bool off = contra_editable == 0 || !chg_approve;
    c(ui::kContra).disable(off);
    c(ui::kContraLookup).disable(off);
}

// Whether the account of LOC:Code may stay under a new entity; clears it or
// refuses (from the entity field, when cost-centre rows exist) otherwise.
bool AdjustmentForm::contra_entity_ok(std::string_view entity, bool from_entity_field) {
    // Must come first, since the entity test below reads GLC7. A blank code has nothing to check
    // and passes.
    bool found = account_by_code(LOC_Code.trimmed());
    std::string setting(rt::clip(suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0")));
    if (!found && LOC_Code.trimmed().empty()) return true;
    // entity_fits refuses everything for settings other than 0 and 1, so those values are let
    // through here explicitly: under them a change of entity leaves the account alone.
    if (found && (entity_fits(GLC7.EntityID.view(), entity) || (setting != "0" && setting != "1")))
        return true;
    // One cost-centre row is enough to refuse, because clearing the account would leave a split
    // that belongs to it. False tells the caller that the entity may not change.
    if (from_entity_field && found &&
        conn().query_value("SELECT 1 FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ?",
                           {text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)})) {
        rt::message("Cannot change entity. This transaction has cost center details", "Warning",
                    rt::Icon::Exclamation);
        return false;
    }
    // Both the document and the remembered state are emptied. With remembered.COAID at 0 the next
    // account goes through the first-choice branch of contra_rule, which asks no question and
    // deletes any split left behind. The result is still true: the entity may change, only the
    // account is gone.
    RPT.COAID = 0;
    remembered.COAID = 0;
    LOC_Code = "";
    RPT.ContraListID = "";
    remembered.ContraListID = "";
    GLCOA.clear();
    window().display();
    window().select(number_of(ui::kContra));
    return true;
}

int AdjustmentForm::contra_lookup_pressed() {
    if (in_accept_all() || request == suite::ViewRecord) return af::ResultGoOn;
    // The flag tells contra_rule that the list comes from the pick and need not be searched for.
    // It is set before the list runs, withdrawn if nothing was selected, and reset by contra_rule
    // once used.
    contra_lookup = true;
    UPDATE();
    INRP.Code = LOC_Code;
    if (RUN(3, suite::SelectRecord) == suite::RequestCompleted) {
        LOC_Code = INRP.Code;
        RPT.COAID = INRP.COAID;
        RPT.ContraListID = INRP.ListID;
    } else {
        contra_lookup = false;
    }
    RESET(1);
    // A pick is checked by the same route as a typed code: the posted Accepted event stands in for
    // the user leaving the field.
    if (!in_accept_all() && contra_lookup) window().post(rt::event::Accepted, number_of(ui::kContra));
    return af::ResultGoOn;
}

// Checks run from the list row to the login, the account and the entity, and nothing is written
// until all have passed. A refusal calls restore and answers ResultStay, which keeps the user on
// the field.
int AdjustmentForm::contra_rule() {
    if (in_accept_all()) return af::ResultGoOn;
    // Undoes a refused entry from the remembered values. It also reloads GLC7, so the shared
    // record again matches the account on screen.
    auto restore = [this] {
        RPT.COAID = remembered.COAID;
        RPT.ContraListID = remembered.ContraListID;
        LOC_Code = read_account(remembered.COAID) ? GLC7.Code.view() : std::string_view();
        window().display();
        window().select(number_of(ui::kContra));
    };
    // Decides which amount is typed and which follows from it. With tax included ("I") the net is
    // entered and the taxable amount is locked; otherwise the reverse. An amount copied from the
    // allocation locks both, and the tax itself is not open to entry in either case.
    auto amounts = [this] {
        if (locked()) {
            for (const char* use : {ui::kTaxable, ui::kTax, ui::kNet}) c(use).disable();
            return;
        }
        bool included = rt::clip(RPT.TaxCalc.view()) == "I";
        bool copied = kind.copy_allocation && Glo::ARCACopyAllocation() != 0;
        c(ui::kTaxable).disable(included || copied || allocated());
        c(ui::kTax).disable();
        c(ui::kNet).disable(!included || copied);
    };
    // 1. The list row: the pick's, or the list that offers the typed code to the login.
    std::string list;
    if (contra_lookup) {
        list = RPT.ContraListID.trimmed();
        contra_lookup = false;
    } else {
        suite::SqlReply q({"TextResult"});
        bool sent =
            contra_by_login()
                ? q.send(
                      "SELECT ListID FROM DBA.INRP_CONTRAACCLIST WHERE Code = ? AND Module_ LIKE '%AR%' "
                      "AND DBA.IsValidLimitAdjByUser(ListID, ?) = 1 ORDER BY ListID",
                      {text(LOC_Code.trimmed()), text(Glo::CurrentLogin().get().view())})
                : q.send(
                      "SELECT ListID FROM DBA.INRP_CONTRAACCLIST WHERE Code = ? AND Module_ LIKE '%AR%' "
                      "ORDER BY ListID",
                      {text(LOC_Code.trimmed())});
        if (!sent) {
            rt::stop(af::FILEERROR());
            restore();
            return af::ResultStay;
        }
        // The first row in ListID order wins, so a code offered by lists A10 and B20 gets A10. No
        // row leaves the list empty, which is refused below.
        if (q.next()) list = DUM.TextResult.trimmed();
    }
    bool coded = account_by_code(LOC_Code.trimmed());
    INRP.ListID = list;
    // The list row is read by list and account together. An unknown code falls back on the account
    // already in the document.
    INRP.COAID = coded ? GLC7.COAID : RPT.COAID;
    if (list.empty() || !INRP_CONTRAACCLIST.fetch("INRP_ContraAccList")) {
        restore();
        amounts();
        return af::ResultStay;
    }
    // 2. and 3. The login, the account and the entity.
    bool allowed = true;
    // A row in INRP_CONTRAACCLISTUSERS for this list and login is the permission; without the
    // switch every login passes this step.
    if (suite::switch_on(suite::GETCONFIG("LimitAdjCoaByUser", "G", "G", "0"))) {
        INRU.ListID = list;
        INRU.LoginID = Glo::CurrentLogin().get();
        allowed = INRP_CONTRAACCLISTUSERS.fetch("KEY1");
    }
    // The order matters: account_by_code loads GLC7 from the list row's code, and the tests after
    // it read that record. If it fails, the short circuit keeps them from running.
    bool ok = allowed && account_by_code(INRP.Code.trimmed()) && GLC7.Blocked != 1 && GLC7.SystemAcc_ == 0 &&
              INRP.Module_.view().find("AR") != std::string_view::npos &&
              entity_fits(GLC7.EntityID.view(), RPT.EntityID.view());
    if (!ok) {
        restore();
        amounts();
        return af::ResultStay;
    }
    // 4. Accepted.
    rt::LONG account = GLC7.COAID;
    bool fixed = GLC7.FixedCcy == 1;
    std::string fixed_ccy(GLC7.CurrencyID.trimmed());
    auto take = [&] {
        LOC_Code = INRP.Code;
        RPT.COAID = account;
        RPT.ContraListID = list;
    };
    // The same account reached again, perhaps through another list: only the list changes, so the
    // cost-centre split stays and no question is asked.
    if (account == remembered.COAID) {
        RPT.COAID = account;
        remembered.ContraListID = list;
        RPT.ContraListID = list;
        write_header();
    } else if (remembered.COAID == 0) {
        remembered.COAID = account;
        remembered.ContraListID = RPT.ContraListID;
        take();
        if (fixed) {
            RPT.CurrencyID = fixed_ccy;
            c(ui::kCurrency).disable();
        }
        // A split left by an account the type's entity cleared is no split of this one.
        try {
            db::Transaction tx(conn());
            conn().execute("DELETE FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ?",
                           {text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)});
            // The deletion is committed only if the header was written too.
            if (write_header()) tx.commit();
        } catch (const db::DbError& e) {
            rt::message(e.driver_message().empty() ? std::string(e.what()) : e.driver_message(), "File Error",
                        rt::Icon::Hand);
        }
    } else {
        // An approved document keeps its currency, so an account fixed to EUR cannot replace one
        // on an approved USD document. The cost-centre query runs only when the currency has
        // passed.
        if (RPT.Approved == 1) {
            const char* refusal = nullptr;
            if (fixed && fixed_ccy != rt::clip(RPT.CurrencyID.view()))
                refusal =
                    "Cannot replace because this COAID has fixed currency which is different with "
                    "transaction's currency.";
            else if (auto n = conn().query_value(
                         "SELECT COUNT(*) FROM DBA.GLCOACC WHERE CC_ID = '0' AND COAID = ?",
                         {rt::Value::from_int(account)});
                     n && !n->is_null() && n->as_int() > 0)
                refusal = "Cannot replace because this COAID has default \"0\" Cost Center ID.";
            if (refusal) {
                rt::message(refusal, "Warning", rt::Icon::Exclamation);
                restore();
                return af::ResultStay;
            }
        }
        // Read once and used twice: to refuse a change of currency on an allocated document, and
        // further down to decide whether the currency field may open again.
        bool paid = allocated();
        if (paid && fixed && fixed_ccy != rt::clip(RPT.CurrencyID.view())) {
            rt::message(
                "Cannot replace because this COAID's currency is different with transaction's currency "
                "and transaction has been allocated.",
                "Warning", rt::Icon::Exclamation);
            restore();
            return af::ResultStay;
        }
        // Asked last, after every refusal, so the user is not asked about a change that would be
        // turned down anyway. No is the default button.
        if (rt::message("Changing Account code will automatically replace cost center details|and cannot be "
                        "cancelled. Do you want to continue?",
                        "Question", rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes) {
            restore();
            amounts();
            return af::ResultStay;
        }
        take();
        remembered.COAID = account;
        remembered.ContraListID = list;
        if (fixed) {
            RPT.CurrencyID = fixed_ccy;
            c(ui::kCurrency).disable();
        } else if (RPT.Approved != 1 && !paid) {
            // The previous account may have locked the currency; a free account opens it again,
            // but only while the document is neither approved nor allocated.
            c(ui::kCurrency).disable(false);
        }
        // The split of the old account goes with the header's new account, all or nothing.
        try {
            db::Transaction tx(conn());
            conn().execute("DELETE FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ?",
                           {text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)});
            // A failed update is turned into an exception so that control leaves before the commit
            // and the deleted split is not lost on its own. For a void copy the header is not
            // updated here.
            if (!void_copy && RPTRANSHDR.try_update() != af::Level::Benign)
                throw db::DbError(db::ErrorKind::Other, af::FILEERROR());
            tx.commit();
        } catch (const db::DbError& e) {
            rt::message(e.driver_message().empty() ? std::string(e.what()) : e.driver_message(), "File Error",
                        rt::Icon::Hand);
        }
    }
    bool split = conn()
                     .query_value("SELECT 1 FROM DBA.GLCOACCDTL WHERE COAID = ?",
                                  {rt::Value::from_int(remembered.COAID)})
                     .has_value();
    // The button needs an account with cost centres defined in GLCOACCDTL and an amount to split;
    // a zero taxable amount keeps it off.
    c(ui::kCostCentre).disable(!split || rt::Decimal(RPT.Taxable).is_zero());
    // Brings GLC7 back to the accepted account after the queries and fetches above.
    GLC7.COAID = RPT.COAID;
    GLCOA.fetch("KEY1");
    amounts();
    RESET(1);
    return af::ResultGoOn;
}

// Passes contra_editable and not the state of the contra field, so the split follows the
// document's state even where the login lacks Chg_Approve.
void AdjustmentForm::cost_centre_pressed() {
    UPDATE();
    RPTrCCDtl(contra_editable);
    RESET(1);
}

}  // namespace debko::adjustments
