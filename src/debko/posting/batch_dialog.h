// batch_dialog.h: the batch posting and unposting dialogs, one window told as
// data for each of ARPre_BatchPost and ARPre_BatchUnPost.
#pragma once

namespace suite {
class RightsList;
}

namespace debko::posting {

struct BatchDialog {
    const char* procedure;
    const char* caption;
    const char* intro;
    bool batch;  // posting: the destination batch is asked
    const suite::RightsList* rights;
    int posted_before;        // the flag the counts read: 0 posting, 1 unposting
    const char* run;          // the database procedure
    const char* done_text;    // " Journal(s) posted successfully.|"
    const char* failed_text;  // " Journal(s) failed to be posted."
};

void run_batch_dialog(const BatchDialog& d);

}  // namespace debko::posting
