// runnumber.cpp: max + 1 with a placeholder row, retried when another run won.
#include "appframe/runnumber.h"

#include "db/connection.h"
#include "db/error.h"

namespace af {

// Reads the highest number and inserts a placeholder with the next one in a single transaction.
// When another run got there first, the unique key refuses the insert and the loop reads the
// maximum again, up to 200 times. An unknown field throws, and so does a lost connection.
rt::LONG take_run_number(const TableBase& table, std::string_view field, const std::function<void()>& prime) {
    auto& fm = table.access();
    const auto& def = fm.def();
    const FieldDef* f = def.find_field(field);
    if (!f) throw std::invalid_argument("table " + def.name() + " has no field " + std::string(field));
    for (int attempt = 0; attempt < 200; ++attempt) {
        auto& conn = connection();
        try {
            db::Transaction tx(conn);
            auto max = conn.query_value("SELECT MAX(" + f->column + ") FROM " + def.qualified_name());
            // A highest number of 41 gives 42; a query without a value counts as 0 and gives 1.
            rt::LONG n = static_cast<rt::LONG>((max ? max->as_int() : 0) + 1);
            fm.clear();
            if (prime) prime();
            // Set after prime, so that prime cannot overwrite the number.
            f->set(fm.buffer(), rt::Value::from_int(n));
            if (fm.try_insert() == Level::Benign) {
                tx.commit();
                return n;
            }
            if (ERRORCODE() != errc::kDuplicateKey) return 0;
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::LostConnection)
                throw;  // the whole event gives way, its window stays
            // Another writer held the database; try again.
            if (e.kind() != db::ErrorKind::Other && e.kind() != db::ErrorKind::Constraint) {
                ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
                return 0;
            }
        }
    }
    return 0;
}

}  // namespace af
