/*
 * Checks the date type and the functions that turn dates into text and text into dates. ymd builds
 * the expected values and iso prints results, so a failing case shows a readable date. Everything
 * rests on a day count whose zero is 1899-12-30, and on an empty date that sits at 100-01-01 but
 * is written as 0001-01-01. Where a picture, a language or an error flag is passed by reference,
 * the tests also check what comes back in it.
 */
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using qv::Date;
using namespace qvdtfun_mod;

namespace {
Date ymd(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return Date::fromYmd(y, m, d, h, n, s); }
QString iso(const Date& d) { return ToIsoDateTime(d); }
} // namespace

TEST(Date, DayCountsAndTheEmptyDate) {
    // The empty date is a real point on the scale, so callers must ask isEmpty and not compare
    // with zero: zero is 1899-12-30.
    EXPECT_EQ(Date().toDayCount(), -657434.0);
    EXPECT_TRUE(Date().isEmpty());
    EXPECT_EQ(ymd(100, 1, 1), Date());
    EXPECT_EQ(ymd(1899, 12, 30).toDayCount(), 0.0);
    EXPECT_EQ(ymd(2024, 1, 31).toDayCount(), 45322.0);
    EXPECT_EQ(ymd(2024, 1, 31, 18).toDayCount(), 45322.75);
    // Before 1899-12-30 the time is subtracted.
    EXPECT_EQ(ymd(1899, 12, 29, 6).toDayCount(), -1.25);
    // Day -1 plus a quarter of a day after its midnight. Read as plain elapsed time, -1.25 would
    // be 1899-12-28 18:00.
    EXPECT_EQ(Date::fromDayCount(-1.25), ymd(1899, 12, 29, 6));
    // Round trip of a date-time through the double form is exact to the second.
    const Date t = ymd(2024, 2, 29, 23, 59, 59);
    // One second is 1/86400 of a day, which a double cannot hold exactly, so the way back has to
    // round to the nearest second; cutting could give 23:59:58.
    EXPECT_EQ(Date::fromDayCount(t.toDayCount()), t);
    EXPECT_EQ(t.weekday(), 5);  // Thursday
    // Weekdays count from Sunday as 1, so a Tuesday is 3.
    EXPECT_EQ(ymd(2024, 3, 5).weekday(), 3);
    EXPECT_EQ(ymd(2024, 1, 1).addSeconds(-1), ymd(2023, 12, 31, 23, 59, 59));
    EXPECT_LT(ymd(2024, 1, 1), ymd(2024, 1, 1, 0, 0, 1));
    EXPECT_LT(Date(), ymd(1900, 1, 1));
}

TEST(Date, FromPartsWithTheTwoDigitYearRule) {
    struct Case { int y, m, d; const char* want; };
    // Two-digit years turn at 40: 39 is 2039, 40 is 1940. A day or month out of range gives the
    // empty date, with one exception: 29 February of a common year moves on to 1 March.
    const Case cases[] = {
        {39, 1, 15, "2039-01-15"}, {40, 1, 15, "1940-01-15"}, {0, 6, 1, "2000-06-01"},
        {100, 1, 1, "0001-01-01"},  // the empty date
        {2024, 2, 30, "0001-01-01"}, {2024, 4, 31, "0001-01-01"}, {2024, 0, 1, "0001-01-01"},
        {2024, 13, 1, "0001-01-01"}, {2024, 1, 32, "0001-01-01"},
        {2023, 2, 29, "2023-03-01"}, {2024, 2, 29, "2024-02-29"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToIsoDate(YmdToDate(c.y, c.m, c.d)), c.want) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(iso(YmdhmsToDateTime(2024, 1, 31, 25, 0, 0)), "2024-02-01 01:00:00");  // carries over
}

TEST(Date, IsoTexts) {
    struct Case { const char* text; const char* want; };
    // Years written with leading zeros follow the two-digit rule too, so 0025 reads as 2025. A
    // time after the date is dropped.
    const Case dates[] = {
        {"0001-01-01", "0001-01-01"}, {"0100-01-01", "0001-01-01"}, {"2024-02-30", "0001-01-01"},
        {"2023-02-29", "2023-03-01"}, {"0025-05-06", "2025-05-06"}, {"", "0001-01-01"},
        {"2024-01-31 10:30:00", "2024-01-31"},
    };
    for (const Case& c : dates) EXPECT_EQ(ToIsoDate(IsoToDate(c.text)), c.want) << c.text;

    const Date onEmpty = IsoToDateTime("0001-01-01 10:30:00");
    EXPECT_LT(onEmpty.toDayCount(), -657434.0);
    // 10:30 is 10.5/24 = 0.4375 of a day. The count is negative, so the time is subtracted, and
    // the result lies below the empty date as a number although it is later in time.
    EXPECT_EQ(onEmpty.toDayCount(), -657434.4375);
    EXPECT_EQ(ToIsoDateTime(onEmpty), "0001-01-01 10:30:00");
    EXPECT_EQ(ToIsoDateTime(Date()), "0001-01-01 00:00:00");
    EXPECT_EQ(ToIsoDate(Date()), "0001-01-01");
    EXPECT_EQ(ToIsoDateTime(ymd(1899, 12, 29, 6)), "1899-12-29 06:00:00");  // not lost as a time alone
    // A count far out of range gives the empty date, not an arbitrary one.
    EXPECT_TRUE(Date::fromDayCount(1e12).isEmpty());
    // Round trips, to the second.
    for (const char* s : {"2024-01-31 00:00:00", "1999-12-31 23:59:59", "2039-06-15 12:00:01", "0001-01-01 00:00:00"})
        EXPECT_EQ(ToIsoDateTime(IsoToDateTime(s)), s);
    EXPECT_EQ(ToIsoDate(CompactToDate("20240131")), "2024-01-31");
    EXPECT_EQ(iso(CompactToDateTime("20240131103000")), "2024-01-31 10:30:00");
    EXPECT_EQ(DateToCompact(ymd(2024, 1, 31)), "20240131");
}

TEST(Date, ArithmeticAndComparison) {
    EXPECT_EQ(iso(EndOfMonth(ymd(2024, 2, 15))), "2024-02-29 23:59:59");
    EXPECT_TRUE(EndOfMonth(Date()).isEmpty());
    // Month 0 marks the empty date, although its day count falls in January.
    EXPECT_EQ(Month(Date()), 0);
    EXPECT_EQ(Month(ymd(2024, 7, 4)), 7);
    // Month and year steps keep the day if the target month has it and otherwise stop at that
    // month's last day; they do not spill into the next month.
    EXPECT_EQ(DateAdd("m", 1, ymd(2024, 1, 31)), ymd(2024, 2, 29));
    EXPECT_EQ(DateAdd("yyyy", 1, ymd(2024, 2, 29)), ymd(2025, 2, 28));
    EXPECT_EQ(DateAdd("d", -1, ymd(2024, 3, 1)), ymd(2024, 2, 29));
    EXPECT_EQ(DateAdd("ww", 2, ymd(2024, 3, 1)), ymd(2024, 3, 15));
    EXPECT_EQ(DateAdd("h", 25, ymd(2024, 3, 1)), ymd(2024, 3, 2, 1));
    // Adding to the bare count would turn the empty date into 100-01-06, which would then pass for
    // a real date.
    EXPECT_TRUE(DateAdd("d", 5, Date()).isEmpty());
    EXPECT_EQ(DateOnly(ymd(2024, 3, 1, 10)), ymd(2024, 3, 1));

    // A time after midnight is greater than its date, also on the empty date.
    const Date emptyAt1030 = IsoToDateTime("0001-01-01 10:30:00");
    // Comparing the day counts directly would say the opposite, since -657434.4375 < -657434.
    // DateCompare has to order by day first and then by time.
    EXPECT_TRUE(DateCompare(emptyAt1030, ">", Date()));
    EXPECT_TRUE(DateCompare(ymd(2024, 3, 1, 10), ">", ymd(2024, 3, 1)));
    EXPECT_TRUE(DateCompare(ymd(2024, 3, 1), "<=", ymd(2024, 3, 1)));
    EXPECT_TRUE(DateCompare(ymd(2024, 3, 1), " <> ", ymd(2024, 3, 2)));
    // An operator it does not know gives false, even for equal dates.
    EXPECT_FALSE(DateCompare(ymd(2024, 3, 1), "=>", ymd(2024, 3, 1)));
    // Age counts completed years: 2024 - 1980 = 44, less one until the birthday is reached.
    EXPECT_EQ(qv_stdfu_mod::Age(ymd(1980, 6, 15), ymd(2024, 6, 14)), 43);
    EXPECT_EQ(qv_stdfu_mod::Age(ymd(1980, 6, 15), ymd(2024, 6, 15)), 44);
}

TEST(Date, Pictures) {
    const Date d = ymd(2024, 3, 5, 22, 7, 9);
    struct Case { const char* pic; const char* want; };
    // mm is the month, but minutes when it follows hh. AM/PM switches hh to the twelve-hour clock,
    // so 22 prints as 10. Quoted text is copied, so the letters of Day are not read as fields.
    const Case cases[] = {
        {"dd/mm/yyyy", "05/03/2024"}, {"dd/mm/yy", "05/03/24"}, {"hh:nn:ss", "22:07:09"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 22:07:09"}, {"yyyy-MM-dd hh:nn:ss", "2024-03-05 22:07:09"},
        {"d/m/yy", "5/3/24"}, {"hh:mm", "22:07"}, {"hh:nn AM/PM", "10:07 PM"}, {"dddd d mmmm", "Tuesday 5 March"},
        {"yyyymmdd", "20240305"}, {"\"Day\" d", "Day 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::FormatDateTime(d, c.pic), c.want) << c.pic;

    EXPECT_EQ(FormatDate(Date(), "dd/mm/yyyy"), "");
    // The empty date still has a time, midnight, which FormatDate shows under a time picture.
    // FormatDateValue leaves it blank.
    EXPECT_EQ(FormatDate(Date(), "hh:nn"), "00:00");
    EXPECT_EQ(FormatDateValue(Date(), "hh:nn"), "");
    // Letters become blanks and separators stay, so the text is as wide as a filled-in date.
    EXPECT_EQ(FormatDateOrPicture(Date(), "dd/mm/yyyy"), "  /  /    ");
    EXPECT_EQ(FormatDateOrPicture(d, "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(BlankPicture("dd/mm/yyyy"), "  /  /    ");

    QString pic = "dd/mm/yy hh:nn";
    QString datePic, timePic;
    // The picture is cut at the blank, and the date half gets a four-digit year both with length
    // 10 here and with 0 below.
    SplitPicture(d, 10, 0, pic, datePic, timePic);
    EXPECT_EQ(datePic, "dd/mm/yyyy");
    EXPECT_EQ(timePic, "hh:nn");
    pic = "dd/mm/yy";
    SplitPicture(d, 0, 0, pic, datePic, timePic);
    EXPECT_EQ(datePic, "dd/mm/yyyy");
    // With no time in the picture and no length given, the time picture falls back to hours,
    // minutes and seconds.
    EXPECT_EQ(timePic, "hh:nn:ss");
    pic = "yy/mm/dd";
    EXPECT_EQ(FormatDateTimePicture(d, 10, 5, pic), "2024/03/05 22:07");
    // The picture is changed in place: the year is widened and a five-character time is added, so
    // the caller holds the picture really used.
    EXPECT_EQ(pic, "yyyy/mm/dd hh:nn");
    pic = "dd/mm/yyyy";
    EXPECT_EQ(FormatDateTimeOrBlank(Date(), 8, 5, pic), "  /  /     00:00");
}

TEST(Date, TextToDate) {
    using qv_stdfu_mod::TextToDate;
    struct Case { const char* text; const char* pic; const char* want; short invalid; };
    // Blank text, or separators alone, is an empty date and no error; text that cannot be a date
    // gives the same empty date with the flag at -1. The flag is therefore the one way to tell
    // them apart.
    const Case cases[] = {
        {"5/3/24", "dd/mm/yy", "2024-03-05 00:00:00", 0},
        {"5/3/40", "dd/mm/yy", "1940-03-05 00:00:00", 0},
        {"5/3/39", "dd/mm/yy", "2039-03-05 00:00:00", 0},
        {"31/02/2024", "dd/mm/yyyy", "0001-01-01 00:00:00", -1},
        {"31/02/2024", "dd/mm/yy", "0001-01-01 00:00:00", -1},  // four-digit year under a two-digit picture
        {"31/02/24", "dd/mm/yy", "0001-01-01 00:00:00", -1},
        {"  ", "dd/mm/yy", "0001-01-01 00:00:00", 0},
        {" / / ", "dd/mm/yy", "0001-01-01 00:00:00", 0},
        {"32/01/24", "dd/mm/yy", "0001-01-01 00:00:00", -1},
        {"05/13/24", "dd/mm/yy", "0001-01-01 00:00:00", -1},
        {"ab/03/24", "dd/mm/yy", "0001-01-01 00:00:00", -1},
        {"12:15 AM", "hh:nn", "0001-01-01 00:15:00", 0},
        {"10:30 PM", "hh:nn", "0001-01-01 22:30:00", 0},
        {"25:00", "hh:nn", "0001-01-01 00:00:00", -1},
        {"2024-01-31", "yyyy-mm-dd", "2024-01-31 00:00:00", 0},
        {"05/03/2024 9:30", "dd/mm/yyyy hh:nn", "2024-03-05 09:30:00", 0},
        {"05/03/2024", "dd/mm/yyyy hh:nn", "2024-03-05 00:00:00", 0},   // date without its time
        {"5/3/24", "dd/mm/yyyy", "2024-03-05 00:00:00", 0},            // two-digit year under a four-digit picture
        {"05/03/xx", "dd/mm/yy", "0001-01-01 00:00:00", -1},
    };
    for (const Case& c : cases) {
        // 99 is neither outcome, so a call that leaves the flag unset fails the test.
        short invalid = 99;
        const Date r = TextToDate(c.text, c.pic, invalid);
        EXPECT_EQ(iso(r), c.want) << c.text << " " << c.pic;
        EXPECT_EQ(invalid, c.invalid) << c.text << " " << c.pic;
    }
    // A known date keeps its century.
    short invalid = 0;
    // The century is kept because day, month and two-digit year all match the known date. One day
    // off, as in the next line, and 24 becomes 2024 again.
    EXPECT_EQ(TextToDate("05/03/24", "dd/mm/yy", ymd(1924, 3, 5), invalid), ymd(1924, 3, 5));
    EXPECT_EQ(TextToDate("05/03/24", "dd/mm/yy", ymd(1924, 3, 6), invalid), ymd(2024, 3, 5));
}

TEST(Date, TextToDateTimeAdaptsThePicture) {
    using qv_stdfu_mod::TextToDateTime;
    short invalid = 99;
    QString pic = "dd/mm/yy";
    EXPECT_EQ(TextToDateTime("5/3/2024", pic, invalid), ymd(2024, 3, 5));
    EXPECT_EQ(invalid, 0);
    // The text has a four-digit year, so the picture comes back widened, and in capitals.
    EXPECT_EQ(pic, "DD/MM/YYYY");

    pic = "dd/mm/yy hh:nn";
    EXPECT_EQ(TextToDateTime("05/03/2024 10:30 PM", pic, invalid), ymd(2024, 3, 5, 22, 30));
    EXPECT_EQ(invalid, 0);

    // Set again before the call, because the previous one may have rewritten it.
    pic = "dd/mm/yy hh:nn";
    EXPECT_EQ(TextToDateTime("05/03/24 10:30", pic, invalid), ymd(2024, 3, 5, 10, 30));
    EXPECT_EQ(invalid, 0);

    pic = "dd/mm/yy";
    // A time alone is accepted under a date picture: the time goes onto the empty date and the
    // picture turns into a time picture.
    EXPECT_EQ(TextToDateTime("10:45", pic, invalid), Date().plusTimeBySign(10 * 3600 + 45 * 60));
    EXPECT_EQ(pic, "hh:nn");

    pic = "ddmmyy";
    // Without separators the number of digits decides: eight leave four for the year.
    EXPECT_EQ(TextToDateTime("05032024", pic, invalid), ymd(2024, 3, 5));
    EXPECT_EQ(pic, "DDMMYYYY");

    EXPECT_EQ(TextToDateTime("5/3/2024", QStringLiteral("dd/mm/yy"), invalid), ymd(2024, 3, 5));
    EXPECT_TRUE(qv_stdfu_mod::IsValidDate("29/02/2024", "dd/mm/yyyy"));
    EXPECT_FALSE(qv_stdfu_mod::IsValidDate("29/02/2023", "dd/mm/yyyy"));

    // One field for each part between colons, after trimming; an am or pm mark also makes a lone
    // number a time.
    EXPECT_EQ(qv_stdfu_mod::TimePicture(" 10:30:00 "), "hh:nn:ss");
    EXPECT_EQ(qv_stdfu_mod::TimePicture("10:30"), "hh:nn");
    EXPECT_EQ(qv_stdfu_mod::TimePicture("10 pm"), "hh");
    EXPECT_EQ(qv_stdfu_mod::TimePicture("10A"), "hh");
    EXPECT_EQ(qv_stdfu_mod::TimePicture("05/03"), "");
}

TEST(Date, Names) {
    struct Case { short mode; const char* lang; const char* want; };
    const Date d = ymd(2024, 3, 5);  // a Tuesday
    // Mode 1 names the weekday, mode 2 the month. The language code is matched in any case, and an
    // empty one gives English.
    const Case cases[] = {
        {1, "spa", "Martes"}, {2, "SPA", "Marzo"}, {1, "ita", "Martedí"}, {2, "por", "Março"},
        {1, "por", "Terça feira"}, {2, "CHS", "三月"}, {1, "cht", "星期二"}, {1, "ENG", "Tuesday"}, {2, "", "March"},
    };
    for (const Case& c : cases) {
        QString lang = QString::fromUtf8(c.lang);
        EXPECT_EQ(qv_stdfu_mod::DateName(c.mode, d, lang), QString::fromUtf8(c.want)) << c.lang;
        // The code is put into capitals in the caller's own string.
        EXPECT_EQ(lang, QString::fromUtf8(c.lang).toUpper());
    }
    QString lang = "spa";
    EXPECT_EQ(qv_stdfu_mod::DateName(1, Date(), lang), "");
    EXPECT_EQ(qv_stdfu_mod::DateName(2, d, "spa"), "Marzo");
    EXPECT_EQ(qv_stdfu_mod::NowText().size(), 19);
}
