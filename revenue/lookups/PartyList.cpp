/*
 * Carries a pick list from filters to result: QVPrepare blanks the result, bindParameters turns
 * the filter values into statement parameters, and confirming copies the current row into the
 * result before asking to close. One list differs from another by the declaration, result field
 * names and work area flag given to the constructor.
 */
#include "revenue/lookups/PartyList.h"

#include "runtime/data/Cursor.h"

#include <QKeyEvent>

using namespace qv::screens;

namespace revenue {

PartyList::PartyList(const ListDecl& decl, QStringList resultFields, bool byWorkArea)
    : ListScreen(decl), resultFields_(std::move(resultFields)), byWorkArea_(byWorkArea)
{
}

QString PartyList::ContainsPattern(const QString& filter)
{
    // " perez " becomes "%PEREZ%" and a blank filter "%%".
    return QLatin1Char('%') + filter.trimmed().toUpper() + QLatin1Char('%');
}

void PartyList::QVPrepare()
{
    // The caller's RFC, number and name are not used.
    AV8V2028.clear();
    AV9vprovnu = 0;
    AV10vrazon.clear();
}

void PartyList::bindParameters(qv::data::Cursor& c)
{
    // With the work area the number is parameter 3 and the patterns are 4 and 5; without it they
    // are 1, 2 and 3.
    int pos = 1;
    if (byWorkArea_) {
        c.SetShort(pos++, AV11SucCve);
        c.SetShort(pos++, AV12UniCve);
    }
    // The number filter, then the RFC and name patterns.
    QString rfc, name;
    int number = 0;
    for (int i = 0; i < decl_.filters.size(); ++i) {
        const QString w = decl_.filters[i].widget;
        if (w == QLatin1String("edtQVVCprovnum"))
            number = FilterValue(i).toInt();
        else if (w == QLatin1String("edtQVVC2028"))
            rfc = FilterValue(i).toString();
        else
            name = FilterValue(i).toString();
    }
    c.SetLong(pos++, number);
    c.SetText(pos++, ContainsPattern(rfc));
    c.SetText(pos++, ContainsPattern(name));
}

bool PartyList::Qv_Enter_exec()
{
    readCurrentRow();
    // A null number means there is no row to take, so the result stays as it was and the list
    // still closes.
    if (!RowValue(resultFields_.value(1)).isNull()) {
        AV8V2028 = RowValue(resultFields_.value(0)).toString();
        AV9vprovnu = RowValue(resultFields_.value(1)).toInt();
        AV10vrazon = RowValue(resultFields_.value(2)).toString();
    }
    RequestClose();
    return true;
}

bool PartyList::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return ListScreen::QVKeyDown(e);
}

} // namespace revenue
