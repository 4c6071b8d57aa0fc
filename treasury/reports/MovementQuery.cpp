/*
 * Turns the filters of a movement search into SQL conditions, the values to bind to them and a
 * code telling which alternative each filter took. The constructor adds to all three in one pass,
 * and Bind later replays the stored binders on a cursor. Binders must therefore stay in the order
 * of the question marks in the text. The conditions name columns by the aliases L and H, which the
 * statement they are added to has to define. LevelName is separate and only gives the text of a
 * processing level.
 */
#include "treasury/reports/MovementQuery.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace treasury::reports {

namespace {

using Binder = std::function<void(Cursor&, int, bool from)>;

} // namespace

MovementConditions::MovementConditions(const MovementFilters& f)
{
    // A range: which of its four alternatives applies decides the condition.
    const auto range = [this](const QString& column, bool hasFrom, bool hasTo, bool exactAlone, const Binder& bind) {
        // Every filter adds exactly one digit, even when it is not given, so a digit's position
        // identifies its filter. Branches 3 to 5 with level 2 and nothing else give 000300001.
        if (!hasFrom && !hasTo) {
            code_ += u'0';
        } else if (hasFrom && !hasTo) {
            // A from value alone means equality, not an open-ended range.
            code_ += u'1';
            text_ += u" AND "_s + column + u" = ?"_s;
            binds_ << [bind](Cursor& c, int p) { bind(c, p, true); };
        } else if (!hasFrom) {
            code_ += u'2';
            // An amount to of 500 alone matches exactly 500, whereas an item to of 500 alone
            // becomes BETWEEN 0 AND 500.
            if (exactAlone) {
                text_ += u" AND "_s + column + u" = ?"_s;
                binds_ << [bind](Cursor& c, int p) { bind(c, p, false); };
            } else {
                // From the empty value (0, the empty date) up to the to value.
                text_ += u" AND "_s + column + u" BETWEEN ? AND ?"_s;
                binds_ << [bind](Cursor& c, int p) { bind(c, p, true); };
                binds_ << [bind](Cursor& c, int p) { bind(c, p, false); };
            }
        } else {
            code_ += u'3';
            text_ += u" AND "_s + column + u" BETWEEN ? AND ?"_s;
            binds_ << [bind](Cursor& c, int p) { bind(c, p, true); };
            binds_ << [bind](Cursor& c, int p) { bind(c, p, false); };
        }
    };
    const auto dates = [](const qv::Date& from, const qv::Date& to) {
        // The values are captured by copy because the binders run after the constructor has
        // returned, when the filters may be gone.
        return [from, to](Cursor& c, int p, bool isFrom) { c.SetDate(p, isFrom ? from : to); };
    };
    const auto shorts = [](short from, short to) {
        return [from, to](Cursor& c, int p, bool isFrom) { c.SetShort(p, isFrom ? from : to); };
    };
    range(u"L.fecha_solpago"_s, !f.requestFrom.isEmptyDay(), !f.requestTo.isEmptyDay(), false,
          dates(f.requestFrom, f.requestTo));
    range(u"L.fecha_pago1"_s, !f.paymentFrom.isEmptyDay(), !f.paymentTo.isEmptyDay(), false,
          dates(f.paymentFrom, f.paymentTo));
    range(u"L.ppartida"_s, f.itemFrom != 0, f.itemTo != 0, false,
          [from = f.itemFrom, to = f.itemTo](Cursor& c, int p, bool isFrom) { c.SetLong(p, isFrom ? from : to); });
    range(u"L.SucCve"_s, f.branchFrom != 0, f.branchTo != 0, false, shorts(f.branchFrom, f.branchTo));
    range(u"L.UopCve"_s, f.unitFrom != 0, f.unitTo != 0, false, shorts(f.unitFrom, f.unitTo));
    range(u"L.importedis"_s, !f.amountFrom.isZero(), !f.amountTo.isZero(), true,
          [from = f.amountFrom, to = f.amountTo](Cursor& c, int p, bool isFrom) {
              c.SetCurrency(p, isFrom ? from : to);
          });
    // A letter of blanks only counts as not given. Leading blanks of a real one are kept, and at
    // most 20 characters are bound.
    const QString letter = qv::RTrim(f.letter);
    const auto single = [this](bool given, const QString& column, std::function<void(Cursor&, int)> bind) {
        code_ += given ? u'1' : u'0';
        if (!given)
            return;
        text_ += u" AND "_s + column + u" = ?"_s;
        binds_ << std::move(bind);
    };
    single(!letter.trimmed().isEmpty(), u"L.oficioautorizacion"_s,
           [letter](Cursor& c, int p) { c.SetText(p, letter.left(20)); });
    single(f.folio != 0, u"H.foldis2"_s, [folio = f.folio](Cursor& c, int p) { c.SetLong(p, folio); });
    single(f.level != 0, u"L.nivel_tramite"_s, [level = f.level](Cursor& c, int p) { c.SetShort(p, level); });
}

// Returns the first position still free, so the caller can go on binding there. With branches 3 to
// 5, level 2 and first 1, it binds 3, 5 and 2 at positions 1 to 3 and returns 4.
int MovementConditions::Bind(Cursor& c, int first) const
{
    int p = first;
    for (const auto& b : binds_)
        b(c, p++);
    return p;
}

QString LevelName(int level, LevelTexts texts)
{
    // Only levels 1 and 2 depend on the kind of text; a level outside 1 to 4 gives an empty name.
    switch (level) {
    case 1:
        return texts == LevelTexts::Export ? u"TESORERIA"_s : u"TESORERÍA"_s;
    case 2:
        return texts == LevelTexts::Report ? u"ÁREA SOLICITANTE"_s : u"AREA DE SOL."_s;
    case 3:
        return u"BANCOS"_s;
    case 4:
        return u"ENVIADO"_s;
    default:
        return {};
    }
}

} // namespace treasury::reports
