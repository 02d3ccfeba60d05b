// INCopy_PriorityItem.cpp: DBA.INCopy_PriorityItem(source entity, source
// version, target entity, target version) copies the items of one focus-item
// version into another version, of the same or another entity, that exists
// already. All or nothing, in the caller's transaction: a missing source or
// target version, a copy onto its own source, or an item the target has
// already refuses the whole copy, naming the first such item. Two copies into
// one version run one after the other, so the second finds the first one's
// items. Called by the focus-item copy dialog.
#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

int64_t number_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}

std::string version_text(const std::string& entity, int64_t version) {
    return "Entity ID = " + entity + " and Version No = " + std::to_string(version);
}

Reply copy_items(db::Connection& conn, std::span<const rt::Value> args) {
    std::string from_entity = text_of(args, 0), to_entity = text_of(args, 2);
    int64_t from_version = number_of(args, 1), to_version = number_of(args, 3);
    if (from_entity == to_entity && from_version == to_version)
        throw Refusal("Cannot copy focus items onto itself");
    rt::Value fe = rt::Value::from_text(from_entity), fv = rt::Value::from_int(from_version);
    rt::Value te = rt::Value::from_text(to_entity), tv = rt::Value::from_int(to_version);

    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute(
            "SELECT pg_advisory_xact_lock(hashtext(?))",
            {rt::Value::from_text("INPriorityItem:" + to_entity + ":" + std::to_string(to_version))});
    constexpr const char* kVersion =
        "SELECT COUNT(*) FROM DBA.INPRIORITYMASTER WHERE EntityID = ? AND VersionNo = ?";
    auto source = conn.query_value(kVersion, {fe, fv});
    if (!source || source->as_int() == 0)
        throw Refusal("Focus items of " + version_text(from_entity, from_version) + " are not found.");
    auto target = conn.query_value(kVersion, {te, tv});
    if (!target || target->as_int() == 0)
        throw Refusal("Cannot copy focus items because destination is not found.");

    auto clash = conn.query_value(
        "SELECT MIN(s.ItemID) FROM DBA.INPRIORITYITEM s JOIN DBA.INPRIORITYITEM t ON t.ItemID = s.ItemID "
        "AND t.EntityID = ? AND t.VersionNo = ? WHERE s.EntityID = ? AND s.VersionNo = ?",
        {te, tv, fe, fv});
    auto refused = [&](const std::string& item) {
        return Refusal("Item ID = " + item + " already exists in " + version_text(to_entity, to_version) +
                       ".");
    };
    if (clash && !clash->is_null()) throw refused(std::string(rt::clip(clash->as_text())));
    try {
        int64_t copied = conn.execute(
            "INSERT INTO DBA.INPRIORITYITEM (EntityID, VersionNo, ItemID) SELECT ?, ?, s.ItemID FROM "
            "DBA.INPRIORITYITEM s WHERE s.EntityID = ? AND s.VersionNo = ?",
            {te, tv, fe, fv});
        return Reply{{rt::Value::from_int(copied)}};
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::Constraint)
            throw Refusal("Focus items of the source already exist in " +
                          version_text(to_entity, to_version) + ".");
        throw;
    }
}

}  // namespace

void register_INCopy_PriorityItem() {
    define("INCopy_PriorityItem", copy_items);
}

}  // namespace suite::dbproc
