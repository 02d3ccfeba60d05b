// posting_fixture.h: what the posting tests share, on top of the transaction
// type fixture (login "ANN" with every right, entities, periods): a ledger
// (accounts, a journal type of system type AR, batch "B1" listing ANN), a
// customer whose GL group has every posting account, one AR type per kind
// that ANN may use, period 20 open with a closing rate in period 19, and
// documents made to order. The ledger's own posting of a journal is a routine
// here (ledger_posts), as is a journal made in the ledger (ledger_journal).
//
//   rt::LONG sys = add_doc({.trno = "SI0001", .net = "110", .tax = "10"});
//   post(sys);  // DBA.RP_CreateGL_No as PostBatch calls it
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/trtypes_fixture.h"

namespace posting_test {

struct DocRow {
    std::string trno = "SI0001";
    int trans_code = 3;
    std::string type;  // the kind's type when empty
    std::string site = "HQ";
    std::string entity = "TRADING";
    std::string customer = "C1";
    std::string currency = "IDR";
    long xrperiod = 0;
    std::string net = "110";
    std::string tax = "10";
    int approved = 1;
    int posted = 0;
    int void_ = 0;
    long period = 20;
    int day = 15;  // of August 2017
    long coaid = 300;
};

struct JournalLine {
    long coaid;
    std::string debit, credit;
    friend bool operator==(const JournalLine&, const JournalLine&) = default;
};
void PrintTo(const JournalLine& l, std::ostream* os);

class PostingTest : public trtypes_test::TrTypesTest {
  protected:
    void SetUp() override;

    // The type of each kind: SI 3, SR 4, DA 13, PM 14, CA 34.
    static std::string type_of(int trans_code);
    static long add_doc(const DocRow& d);
    // DBA.RP_CreateGL_No / DBA.RP_BatchUnPost_NO as the windows call them; "" or the refusal.
    static std::string post(long sys, const std::string& batch = "B1", const std::string& site = "HQ");
    static std::string unpost(long sys, const std::string& site = "HQ");
    static int posted(long sys);
    static long journals_of(const std::string& trno);
    // The journal's lines in order, amounts as plain numbers ("110.00" -> "110").
    static std::vector<JournalLine> lines_of(const std::string& trno);
    // True when every journal balances to the cent and each posted document has exactly one.
    static bool ledger_is_sound();
    static void ledger_posts(const std::string& trno);
    static void ledger_journal(const std::string& journal_no);
    static rt::LONG aug(int day);
    // Makes the document current in this thread's RPTRANSHDR buffer, as the lists do.
    static void load(long sys, const std::string& site = "HQ");
    // Answers every open message box with OK; their texts, oldest first.
    static std::vector<std::string> messages(headless::Ui& ui);
};

}  // namespace posting_test
