// context.cpp: the site, entity and period a login works in (see context.h).
#include "host/context.h"

#include <algorithm>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"

namespace host {

namespace {

// The remembered choices live in the host's own INI file of the working directory.
constexpr const char* kIni = "debkohost.ini";

// Bounds are inclusive and compared as text, case-sensitively: "HQ" to "NORTH" takes in both ends
// but not "SOUTH", and "10" sorts before "9".
bool in_range(const std::string& v, const std::string& low, const std::string& high) {
    // An empty bound leaves that side open.
    return (low.empty() || v >= low) && (high.empty() || v <= high);
}

std::vector<Choice> read_choices(const std::string& sql) {
    std::vector<Choice> out;
    auto st = af::connection().prepare(sql);
    while (st->step()) out.push_back({st->column(0).as_text(), st->column(1).as_text()});
    return out;
}

// Keeps the order of the rows read, so the SQL's ORDER BY decides what the user sees and which
// choice comes first. An empty allowed list offers nothing.
std::vector<Choice> filter(std::vector<Choice> all, const std::vector<std::string>& allowed,
                           const std::string& low, const std::string& high) {
    std::vector<Choice> out;
    for (auto& c : all) {
        // The login's own list is matched without regard to case or trailing blanks, while the
        // range test takes the id as it is stored.
        bool listed = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
            return rt::upper(rt::clip(a)) == rt::upper(c.id);
        });
        // Both tests must pass: with HQ and SOUTH listed and a range of HQ to NORTH, only HQ
        // stays.
        if (listed && in_range(c.id, low, high)) out.push_back(std::move(c));
    }
    return out;
}

// Exact match. The pointer leads into v and holds only while v lives unchanged; null means the id
// is not offered.
const Choice* find(const std::vector<Choice>& v, const std::string& id) {
    for (const Choice& c : v)
        if (c.id == id) return &c;
    return nullptr;
}

// Upper case lets one login typed as "clerk" or "Clerk" share the section "Last CLERK".
std::string section_of(const UserInfo& user) {
    return "Last " + rt::upper(user.login);
}

}  // namespace

// Sites and entities are narrowed to the login's rights, periods are not. choose_context calls
// this too, so what is offered and what is accepted follow the same rule.
ContextChoices context_choices(const UserInfo& user) {
    ContextChoices c;
    c.sites = filter(read_choices("SELECT SiteID, Description FROM DBA.QZSITE ORDER BY SiteID"), user.sites,
                     user.site1, user.site2);
    c.entities = filter(read_choices("SELECT EntityID, Description FROM DBA.QZENTITY ORDER BY EntityID"),
                        user.entities, user.entity1, user.entity2);
    c.periods = read_choices("SELECT PeriodID, Description FROM DBA.QZPERIOD ORDER BY PeriodID");
    std::string section = section_of(user);
    // A remembered id counts only while it is still offered, then the fallback under the same
    // test, then the first row. If SOUTH was remembered but only HQ and NORTH are left, and the
    // fallback is not among them, HQ is picked. An empty list gives an empty id.
    auto pick = [&](const std::vector<Choice>& v, const char* entry, const std::string& fallback) {
        std::string remembered = rt::ini_get(kIni, section, entry);
        if (find(v, remembered)) return remembered;
        if (find(v, fallback)) return fallback;
        return v.empty() ? std::string() : v.front().id;
    };
    c.site = pick(c.sites, "Site", "");
    // Without a remembered entity the one of most documents is the likely choice.
    std::string busiest;
    // With one entity or none, pick needs no hint, so the count over all document headers is
    // spared.
    if (c.entities.size() > 1) {
        auto most = af::connection().prepare(
            "SELECT EntityID FROM DBA.RPTRANSHDR GROUP BY EntityID ORDER BY COUNT(*) DESC, EntityID");
        // Rows come with the most documents first, ties by EntityID, and the first one this login
        // may use wins: with DISTRIB at 50 and TRADING at 20, a login without DISTRIB gets
        // TRADING.
        while (most->step())
            if (find(c.entities, std::string(rt::clip(most->column(0).as_text())))) {
                busiest = std::string(rt::clip(most->column(0).as_text()));
                break;
            }
    }
    c.entity = pick(c.entities, "Entity", busiest);
    // Without a remembered period the one of today is the likely choice.
    std::string current;
    // Both dates are inclusive. If periods overlap, the lowest PeriodID wins; if none covers
    // today, pick falls back to the first period.
    auto st = af::connection().prepare(
        "SELECT PeriodID FROM DBA.QZPERIOD WHERE StartDate <= ? AND EndDate >= ? ORDER BY PeriodID");
    st->bind(1, rt::Value::from_date(rt::today()));
    st->bind(2, rt::Value::from_date(rt::today()));
    if (st->step()) current = st->column(0).as_text();
    c.period = pick(c.periods, "Period", current);
    return c;
}

std::optional<LoginValues> choose_context(const UserInfo& user, const std::string& site,
                                          const std::string& entity, const std::string& period,
                                          std::string* error) {
    // The lists are read anew, so a choice offered earlier but withdrawn since is refused. On
    // refusal error is written without a test, so it must not be null.
    ContextChoices offered = context_choices(user);
    if (!find(offered.sites, site)) {
        *error = "The site \"" + site + "\" is not one of the login's sites.";
        return std::nullopt;
    }
    if (!find(offered.entities, entity)) {
        *error = "The entity \"" + entity + "\" is not one of the login's entities.";
        return std::nullopt;
    }
    if (!find(offered.periods, period)) {
        *error = "There is no period \"" + period + "\".";
        return std::nullopt;
    }
    // Only the values known from the choice are set here; offer_pdf, suite_context and row_holder
    // stay empty for the caller to fill.
    LoginValues v;
    v.login = user.login;
    v.user_group = rt::upper(user.group);
    v.level = user.level;
    v.site = site;
    v.entity = entity;
    v.period = static_cast<rt::LONG>(rt::text_to_int(period));
    v.site1 = user.site1;
    v.site2 = user.site2;
    v.entity1 = user.entity1;
    v.entity2 = user.entity2;
    auto st = af::connection().prepare("SELECT Ccy1, Ccy2 FROM DBA.QZENTITY WHERE EntityID = ?");
    st->bind(1, rt::Value(entity));
    // Without a row the two currencies simply stay empty; the choice still succeeds.
    if (st->step()) {
        v.ccy1 = std::string(rt::clip(st->column(0).as_text()));
        v.ccy2 = std::string(rt::clip(st->column(1).as_text()));
    }
    v.date = rt::today();
    std::string section = section_of(user);
    // Reached only after all three checks, so a refused choice leaves the remembered one as it
    // was. pick reads these same entries.
    rt::ini_put(kIni, section, "Site", site);
    rt::ini_put(kIni, section, "Entity", entity);
    rt::ini_put(kIni, section, "Period", period);
    return v;
}

}  // namespace host
