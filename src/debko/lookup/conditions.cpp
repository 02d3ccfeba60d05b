// conditions.cpp: the shared pieces of the pickers' list conditions.
#include "debko/lookup/conditions.h"

#include "db/connection.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/value.h"
#include "suite/config.h"
#include "suite/globals.h"

namespace debko::lookup {

std::string text(std::string_view value) {
    return db::quote(value);
}

std::string date(rt::LONG day) {
    if (day == 0) return "NULL";
    return db::quote(rt::format_picture(rt::Value::from_date(day), "@D10-"));
}

std::string login() {
    // Both engines keep the login without its padding; so does the quote.
    return text(Glo::CurrentLogin().str());
}

std::string login_has_entity(std::string_view entity_column) {
    return "EXISTS (SELECT 1 FROM DBA.LoginEntities LGEX WHERE LGEX.EntityID = " +
           std::string(entity_column) + " AND LGEX.LoginID = " + login() + ")";
}

std::string item_user_limit(std::string_view gl_group_column) {
    // The setting is compared as a number; a text that is no number lets nothing through.
    std::string v(rt::clip(suite::GETCONFIG("RVQ_Item_UserLimited", "G", "G", "0")));
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    if (!rt::is_numeric(v)) return "1 = 0";
    rt::Decimal n = rt::text_to_decimal(v);
    if (n == rt::Decimal(0)) return "1 = 1";
    if (n != rt::Decimal(1)) return "1 = 0";
    return "EXISTS (SELECT 1 FROM DBA.INGLGroupDtl ING2X WHERE ING2X.ID = " + std::string(gl_group_column) +
           " AND EXISTS (SELECT 1 FROM DBA.LoginEntities LGEX WHERE LGEX.EntityID = ING2X.EntityID"
           " AND LGEX.LoginID = " +
           login() + "))";
}

std::string counter_account_user_limit(std::string_view entity_column) {
    const std::string setting = "DBA.GetConfig('RVQ_CounterAcc_UserLimited', 'G', 'G', '0')";
    return "(" + setting + " = '0' OR (" + setting + " = '1' AND " + login_has_entity(entity_column) + "))";
}

}  // namespace debko::lookup
