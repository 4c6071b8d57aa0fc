#include "revenue/collections/ListedDocuments.h"

#include "revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.h"
#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"
#include "revenue/collections/PPRCCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURA_MOD.h"
#include "revenue/collections/PQUITAREVISION_MOD.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/PanelGrid.h"

#include <QDate>
#include <QLatin1Char>
#include <QVariant>

namespace revenue::collections {

QString ListedDocument::Label() const
{
    return ownKey.series.trimmed() + QLatin1Char('-') + ownKey.folio.trimmed();
}

ListedDocument DocumentOfRow(const qv::screens::GridStore& store, qv::screens::Bookmark row)
{
    const auto v = [&](const char* f) { return store.value(row, QString::fromLatin1(f)); };
    ListedDocument d;
    d.own = IsOwnSystem(v("SISNOM_V01").toString());
    const short branch = short(v("SUCCVE_V01").toInt()), unit = short(v("UOPCVE_V01").toInt());
    const short warehouse = short(v("NUMALM_V01").toInt());
    const QString series = v("SERIE_V01").toString(), folio = v("FOLIO_V01").toString();
    d.ownKey = {.branch = branch, .unit = unit, .warehouse = warehouse, .series = series, .folio = folio,
                .tipcte = short(v("TIPCTE_V01").toInt()), .tipdoc = short(v("TIPDOC_V01").toInt())};
    d.copyKey = {.branch = branch, .unit = unit, .warehouse = warehouse, .series = series, .folio = FolioNumber(folio)};
    d.date = qv::Date::fromQDate(QDate::fromString(v("FECHA_V01").toString().left(10), Qt::ISODate));
    d.total = qv::screens::PanelGridModel::Money(v("TOTAL_V01"));
    return d;
}

QStringList ApplyCollection(const QList<ListedDocument>& documents, const CollectionData& data,
                            const std::function<bool()>& stop, const std::function<void()>& applied)
{
    QStringList skipped;
    for (const ListedDocument& d : documents) {
        if (stop && stop())
            break;
        const PPRCCOBRAFACTURA_MOD::Result r = d.own ? PPRCCOBRAFACTURA_MOD::Execute(d.ownKey, data, d.date, d.total)
                                                     : PPRCCOBRAFACTURAKELD_MOD::Execute(d.copyKey, data);
        if (r == PPRCCOBRAFACTURA_MOD::Result::Applied && d.own && applied)
            applied();
        else if (r == PPRCCOBRAFACTURA_MOD::Result::AlreadyCollected)
            skipped << d.Label();
    }
    return skipped;
}

void UndoCollection(const QList<ListedDocument>& documents)
{
    qv::data::UnitOfWork work;
    for (const ListedDocument& d : documents) {
        if (d.own)
            PPRCUNDOCOBRAFACTURA_MOD::Execute(d.ownKey);
        else
            PPRCUNDOCOBRAFACTURAKELD_MOD::Execute(d.copyKey);
    }
    work.Commit();
}

void ClearReview(const ListedDocument& document)
{
    if (document.own)
        PQUITAREVISION_MOD::Execute(document.ownKey);
    else
        PQUITAREVISION_MOD::Execute(document.copyKey);
}

void AssignReview(const ListedDocument& document, const qv::Date& reviewDate)
{
    if (document.own)
        PPASIGNAFECHAREVISIONZEP_MOD::Execute(document.ownKey, reviewDate);
    else
        PPASIGNAFECHAREVISION_MOD::Execute(document.copyKey, reviewDate);
}

} // namespace revenue::collections
