// Day numbers, times of day and the runtime's clock. See date.h.
#include "runtime/date.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>

namespace rt {

namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar, shifted
// so that 1 January 1970 is 0 (the usual civil-days algorithm).
int64_t days_from_civil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, so the leap day falls at
    // the end of the counted year and shifts no later month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months from March on follow a 153-day pattern every five months. 1 March gives 0, and 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of days_from_civil: it undoes the shift, then peels off the 400-year era, the year
// within it, the day of the March-based year and the month.
Civil civil_from_days(int64_t z) {
    z += 719468;
    // Division truncates toward zero, so a negative z is moved down first to land in the era that
    // contains it.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The three corrections take out the leap days gathered so far. Without them the last days of
    // a leap year would be counted into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Day 0 of the runtime's numbering.
const int64_t kEpoch = days_from_civil(1800, 12, 28);

// Rounds toward minus infinity, where plain division rounds toward zero: floor_div(-1, 12) is -1,
// not 0. Month and clock arithmetic need this to get non-negative remainders.
inline int64_t floor_div(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days 1..3 (29..31 December 1800) are before the first date: no date.
inline bool in_range(LONG date) {
    return date >= kFirstDate && date <= kLastDate;
}

// Does no range check of its own; callers test in_range first.
Civil parts(LONG date) {
    return civil_from_days(kEpoch + date);
}

LONG day_number(int64_t y, int m, int d) {
    int64_t n = days_from_civil(y, m, d) - kEpoch;
    return (n >= kFirstDate && n <= kLastDate) ? static_cast<LONG>(n) : 0;
}

// Says how g_pinned_value is to be read. The setters store the value before the kind, so a reader
// that sees a new kind finds its value already in place.
enum PinKind { kNotPinned, kPinnedDateTime, kPinnedInstant };
std::atomic<int> g_pinned{kNotPinned};
std::atomic<int64_t> g_pinned_value{0};  // date << 32 | time, or the instant's seconds

}  // namespace

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

LONG make_date(int year, int month, int day) {
    // Months are counted from 0 so that they divide evenly into years. Month 13 becomes 12, which
    // is one year on and January; month 0 becomes -1, which is December of the year before.
    int64_t months = static_cast<int64_t>(month) - 1;
    int64_t y = static_cast<int64_t>(year) + floor_div(months, 12);
    int m = static_cast<int>(months - floor_div(months, 12) * 12) + 1;
    if (y < 1700 || y > 10100) return 0;  // far outside, whatever the day adds
    // The day is added as a plain offset from the first of the month, in 64 bits, so day 0 or day
    // 32 rolls over with no special case.
    int64_t n = days_from_civil(y, m, 1) + (static_cast<int64_t>(day) - 1) - kEpoch;
    return (n >= kFirstDate && n <= kLastDate) ? static_cast<LONG>(n) : 0;
}

bool valid_date(int year, int month, int day) {
    if (year < 1801 || year > 9999) return false;
    // A month outside 1..12 is refused here too: days_in_month gives 0 for it, and no day is both
    // at least 1 and at most 0.
    return day >= 1 && day <= days_in_month(year, month);
}

int date_year(LONG date) {
    return in_range(date) ? parts(date).year : 0;
}
int date_month(LONG date) {
    return in_range(date) ? parts(date).month : 0;
}
int date_day(LONG date) {
    return in_range(date) ? parts(date).day : 0;
}

int day_of_week(LONG date) {
    // Works without an offset because day 0, 28 December 1800, was a Sunday. 1 January 2000 is day
    // 72687, which leaves 6, a Saturday.
    return in_range(date) ? date % 7 : 0;
}

int week_of_year(LONG date) {
    if (!in_range(date)) return 0;
    LONG first = day_number(parts(date).year, 1, 1);
    // 1 January 2000 has weekday 6, so 2 January gives (1 + 6) / 7 + 1 = week 2.
    return (date - first + day_of_week(first)) / 7 + 1;
}

LONG add_months(LONG date, int months) {
    if (!in_range(date)) return 0;
    Civil c = parts(date);
    // Year and month become one running count of months. 31 January 2000 plus 1 gives 24001, which
    // splits into year 2000 and month 2, and the day is clipped to 29.
    int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int64_t y = floor_div(total, 12);
    int m = static_cast<int>(total - y * 12) + 1;
    if (y < 1801 || y > 9999) return 0;
    int d = std::min(c.day, days_in_month(static_cast<int>(y), m));
    return day_number(y, m, d);
}

bool valid_time(int hour, int minute, int second, int hundredths) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           hundredths >= 0 && hundredths <= 99;
}

LONG make_time(int hour, int minute, int second, int hundredths) {
    if (!valid_time(hour, minute, second, hundredths)) return 0;
    // The added 1 keeps 0 free for "no time". 13:05:09.25 becomes 4680000 + 30000 + 900 + 25 + 1 =
    // 4710926; the part functions take the 1 off again before dividing.
    return hour * 360000 + minute * 6000 + second * 100 + hundredths + 1;
}

namespace {
inline bool time_ok(LONG t) {
    return t >= 1 && t <= kLastTime;
}
}  // namespace

int time_hour(LONG time) {
    return time_ok(time) ? (time - 1) / 360000 : 0;
}
int time_minute(LONG time) {
    return time_ok(time) ? (time - 1) / 6000 % 60 : 0;
}
int time_second(LONG time) {
    return time_ok(time) ? (time - 1) / 100 % 60 : 0;
}
int time_hundredths(LONG time) {
    return time_ok(time) ? (time - 1) % 100 : 0;
}

void Clock::set_for_test(LONG date, LONG time) {
    // The time goes through uint32_t so that a negative value cannot spread its sign bits over the
    // date in the upper half. Neither value is range-checked.
    g_pinned_value.store((static_cast<int64_t>(date) << 32) | static_cast<uint32_t>(time));
    g_pinned.store(kPinnedDateTime);
}

void Clock::set_instant_for_test(int64_t unix_seconds) {
    g_pinned_value.store(unix_seconds);
    g_pinned.store(kPinnedInstant);
}

void Clock::reset() {
    // The old value stays in g_pinned_value, but it is not read while the kind is kNotPinned.
    g_pinned.store(kNotPinned);
}

bool Clock::pinned() {
    return g_pinned.load() != kNotPinned;
}

namespace {
struct Now {
    LONG date, time;
};

// The zone is the C library's TZ; changing it and reading local time are
// kept apart by one lock.
struct Zone {
    std::mutex mu;
    std::string name;  // "" for the machine's
    // saved marks that TZ has been captured, and had_tz tells an unset TZ from one set to an empty
    // string, since the two are restored differently.
    bool saved = false, had_tz = false;
    std::string machine_tz;  // TZ as the process started
};
Zone& zone() {
    static Zone z;
    return z;
}

// Accepts a name only if each part between slashes is plain and a zone file of that name exists,
// so the path built below stays inside the zone directory.
bool known_zone(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.size() > 200) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash yields one last empty part and the name is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+'))
                return false;
        start = end + 1;
    }
    const char* dir = std::getenv("TZDIR");
    std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + std::string(name);
    std::ifstream f(path, std::ios::binary);
    char magic[4] = {};
    // A short or unreadable file fails the read; a directory or some other file fails the
    // comparison with the zone file signature.
    return f.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

Now local(int64_t secs, int hundredths) {
    std::tm tm{};
    std::time_t t = static_cast<std::time_t>(secs);
    {
        std::lock_guard lock(zone().mu);
        localtime_r(&t, &tm);
    }
    // The C library counts years from 1900 and months from 0. A leap second reported as 60 is held
    // at 59, because make_time would otherwise return 0, no time.
    return {make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
            make_time(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), hundredths)};
}

Now now() {
    int pin = g_pinned.load();
    if (pin == kPinnedDateTime) {
        int64_t v = g_pinned_value.load();
        return {static_cast<LONG>(v >> 32), static_cast<LONG>(static_cast<uint32_t>(v))};
    }
    if (pin == kPinnedInstant) return local(g_pinned_value.load(), 0);
    auto tp = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count();
    // Rounding down keeps the hundredths non-negative before 1970: -1 ms is second -1 plus 999 ms,
    // so 99 hundredths.
    int64_t secs = floor_div(ms, 1000);
    return local(secs, static_cast<int>((ms - secs * 1000) / 10));
}
}  // namespace

bool set_time_zone(std::string_view name) {
    // Checked before anything is touched, so a refused name leaves TZ and the stored name alone.
    if (!name.empty() && !known_zone(name)) return false;
    Zone& z = zone();
    std::lock_guard lock(z.mu);
    // Captured only on the first call. Later calls would find a TZ set here, not the machine's.
    if (!z.saved) {
        const char* tz = std::getenv("TZ");
        z.had_tz = tz != nullptr;
        if (tz) z.machine_tz = tz;
        z.saved = true;
    }
    if (!name.empty())
        setenv("TZ", std::string(name).c_str(), 1);
    else if (z.had_tz)
        setenv("TZ", z.machine_tz.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library take up the new TZ. It runs under the lock that local() holds while
    // converting.
    tzset();
    z.name = std::string(name);
    return true;
}

std::string time_zone() {
    std::lock_guard lock(zone().mu);
    return zone().name;
}

LONG today() {
    return now().date;
}
LONG clock_time() {
    return now().time;
}

std::string iso_date(LONG date) {
    if (!in_range(date)) return {};
    Civil c = parts(date);
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
    return std::string(buf, static_cast<size_t>(n));
}

namespace {
std::string_view strip(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Exactly n digits at s[pos].
bool digits_at(std::string_view s, size_t pos, size_t n, int& out) {
    // On failure out is left untouched, so callers must not read it unless the result is true.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::optional<LONG> parse_iso_date(std::string_view text) {
    std::string_view s = strip(text);
    if (s.empty()) return 0;
    int y, m, d;
    // The length test comes before s[4] and s[7] are read; the || order keeps each index inside
    // the text.
    if (!digits_at(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits_at(s, 5, 2, m) || s[7] != '-' ||
        !digits_at(s, 8, 2, d))
        return std::nullopt;
    if (s.size() > 10 && s[10] != ' ' && s[10] != 'T') return std::nullopt;
    if (!valid_date(y, m, d)) return std::nullopt;
    return day_number(y, m, d);
}

std::string iso_time(LONG time) {
    if (!time_ok(time)) return {};
    char buf[16];
    int n;
    int h = time_hundredths(time);
    if (h)
        n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%02d", time_hour(time), time_minute(time),
                          time_second(time), h);
    else
        n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time_hour(time), time_minute(time),
                          time_second(time));
    return std::string(buf, static_cast<size_t>(n));
}

std::optional<LONG> parse_iso_time(std::string_view text) {
    std::string_view s = strip(text);
    if (s.empty()) return 0;
    int h, m, sec = 0, hh = 0;
    if (!digits_at(s, 0, 2, h) || s.size() < 5 || s[2] != ':' || !digits_at(s, 3, 2, m)) return std::nullopt;
    size_t pos = 5;
    if (pos < s.size()) {
        if (s[pos] != ':' || !digits_at(s, pos + 1, 2, sec)) return std::nullopt;
        pos += 3;
        if (pos < s.size()) {
            if (s[pos] != '.' || pos + 1 >= s.size()) return std::nullopt;
            // Each digit is worth a tenth of the one before, and from the third on nothing: ".5"
            // gives 50 and ".257" gives 20 + 5 + 0 = 25. Later digits are still checked to be
            // digits.
            int scale = 100;
            for (size_t i = pos + 1; i < s.size(); ++i) {
                if (s[i] < '0' || s[i] > '9') return std::nullopt;
                scale /= 10;
                hh += (s[i] - '0') * scale;
            }
        }
    }
    // Tested here because make_time answers 0 for a bad part, which the caller would take for "no
    // time".
    if (!valid_time(h, m, sec, hh)) return std::nullopt;
    return make_time(h, m, sec, hh);
}

}  // namespace rt
