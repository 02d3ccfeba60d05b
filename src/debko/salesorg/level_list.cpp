// level_list.cpp: the list of one tree level (see level_list.h).
#include "debko/salesorg/level_list.h"

namespace debko {

void LevelList::put_highlighted() {
    if (const QueueRow* q = queue_row(selected()))
        view().put(q->row);
    else
        view().primary().clear();
}

int LevelList::FETCHQUEUE(long row) {
    if (row < 1 || row > records()) view().primary().clear();
    return VXMSQL1::FETCHQUEUE(row);
}

void LevelList::DELETE() {
    RESETQUEUE();
    VXMSQL1::DELETE();
}

rt::BYTE LevelList::CALLUPDATE(rt::BYTE request) {
    if (before_call_) before_call_(request);
    rt::BYTE response = VXMSQL1::CALLUPDATE(request);
    if (master_) master_->put_highlighted();
    return response;
}

void LevelList::BROWSERECORDSFOUND() {
    VXMSQL1::BROWSERECORDSFOUND();
    if (on_rows_) on_rows_(true);
}

void LevelList::BROWSENORECORDSFOUND() {
    VXMSQL1::BROWSENORECORDSFOUND();
    if (on_rows_) on_rows_(false);
}

}  // namespace debko
