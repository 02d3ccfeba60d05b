// posted_journal.h: a document marked posted the way the posting leaves it,
// for tests whose fixture has no ledger to post through: the Posted flag and
// the document's balanced journal (its net amount debited and credited),
// which the ledger has not yet posted. The books check then finds it sound.
//
//   dbtest::post_with_journal(sys);          // HQ/sys
//   dbtest::post_with_journal(sys, "NORTH");
#pragma once

#include <string>

namespace dbtest {

void post_with_journal(long sys, const std::string& site = "HQ");

}  // namespace dbtest
