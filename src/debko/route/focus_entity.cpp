// focus_entity.cpp: the entity rule of the focus-item windows (see focus_entity.h).
#include "debko/route/focus_entity.h"

#include <string>

#include "appframe/errors.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::route {

// Decides whether the current login may work with an entity. The local tests come first: a blank
// or unknown code, or one outside Entity1 to Entity2 (both ends included), is refused without the
// LoginEntities query. QZE.EntityID is overwritten even when the answer is no.
bool focus_entity_usable(std::string_view entity) {
    std::string e(entity);
    QZE.EntityID = e;
    if (e.empty() || !QZENTITY.fetch("KEY1")) return false;
    if (e < Glo::Entity1().str() || e > Glo::Entity2().str()) return false;
    suite::SqlReply q;
    if (!q.send("SELECT 1 WHERE EXISTS (SELECT 1 FROM DBA.LoginEntities WHERE EntityID = ? AND LoginID = ?)",
                {rt::Value::from_text(e), rt::Value::from_text(Glo::CurrentLogin().str())})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return false;
    }
    return q.next() && DUM.LongResult == 1;
}

}  // namespace debko::route
