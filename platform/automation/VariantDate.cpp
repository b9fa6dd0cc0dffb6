/*
 * Converts between variant date serials (whole days from 1899-12-30, time of day as the fraction)
 * and text. DaysFromCivil and CivilFromDays map a Gregorian year, month and day to a day count
 * from 1970-01-01 and back, and DateEpoch shifts those counts to the 1899 origin. FormatDate
 * splits a serial into a day and rounded seconds. ParseDate reads a date, a time or both, and
 * checks the day by converting it back.
 */
#include "platform/automation/VariantDate.h"

#include <cmath>
#include <cstdio>

namespace automation::conversion {

namespace {

// Days from 1970-01-01 to the given Gregorian date, negative before it. Years are counted from
// March so the leap day falls last: January and February belong to the previous year, and doy is
// the day within that March-based year. Eras of 400 years (146097 days) keep the cycle arithmetic
// right for negative years too.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

// Inverse of DaysFromCivil. It shifts the count to start at 0000-03-01, splits it into 400-year
// eras, and recovers the year of the era, the day in the March-based year and the month. January
// and February then move back into the following civil year.
void CivilFromDays(LONGLONG z, LONGLONG& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<LONGLONG>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// 1899-12-30 counted from 1970-01-01.
const LONGLONG DateEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

std::string FormatDate(double date)
{
    // The day is split off by truncation toward zero and the time is taken from the absolute
    // fraction. So -1.25 is day -1 at 06:00:00, keeping the rule that the fraction counts forward
    // even before 1899-12-30.
    double whole = std::trunc(date);
    LONGLONG seconds = std::llround(std::fabs(date - whole) * 86400.0);
    // Rounding to seconds can reach a full day; for example 0.999999999 gives 86400 seconds. That
    // carries into the next day, away from zero.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += date < 0 ? -1 : 1;
    }
    LONGLONG year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(static_cast<LONGLONG>(whole) + DateEpoch, year, month, day);
    char text[48];
    const int h = static_cast<int>(seconds / 3600);
    const int mi = static_cast<int>(seconds / 60 % 60);
    const int s = static_cast<int>(seconds % 60);
    // A serial with a time but no whole day prints the time alone, a whole day prints the date
    // alone, and anything else prints both. A serial of 0 prints the date 1899-12-30.
    if (whole == 0 && seconds != 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, mi, s);
    else if (seconds == 0)
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(year), month, day);
    else
        std::snprintf(
            text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(year), month, day, h, mi, s);
    return text;
}

std::optional<double> ParseDate(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    double days = 0;
    std::size_t timeStart = 0;
    // The date part must use the same separator twice, either - or /. The year takes up to four
    // digits.
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &year, &sep1, &month, &sep2, &day, &used) == 5 && sep1 == sep2
        && (sep1 == '-' || sep1 == '/')) {
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        const LONGLONG serial = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
        LONGLONG checkYear = 0;
        unsigned checkMonth = 0, checkDay = 0;
        // An out-of-range day rolls into the next month, so comparing the day after the round trip
        // rejects such dates. For example 2023-02-30 comes back as March 2.
        CivilFromDays(serial, checkYear, checkMonth, checkDay);
        if (checkDay != static_cast<unsigned>(day))
            return std::nullopt;
        days = static_cast<double>(serial - DateEpoch);
        timeStart = static_cast<std::size_t>(used);
        // Blanks or a T may separate the date from the time. A date with nothing after it is
        // midnight.
        while (timeStart < text.size() && (text[timeStart] == ' ' || text[timeStart] == 'T'))
            ++timeStart;
        if (timeStart == text.size())
            return days;
    }
    // When no date was found, timeStart is still 0 and the whole text must be a time.
    const std::string time = text.substr(timeStart);
    used = 0;
    // used ends up after the minutes, or after the seconds when they were read. Comparing it with
    // the size therefore rejects trailing text.
    const int fields = std::sscanf(time.c_str(), "%2d:%2d%n:%2d%n", &hour, &minute, &used, &second, &used);
    if (fields < 2 || static_cast<std::size_t>(used) != time.size() || hour > 23 || minute > 59 || second > 59
        || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // For negative days the time is subtracted, so the fraction counts forward in magnitude;
    // FormatDate reads this form back.
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace automation::conversion
