#pragma once
// WSELEC01, "Selección de contra recibos para su pago": the contra-recibos of
// a year and a range of weekly periods (narrowed to a branch, a unit, a
// supplier, a status, a kind of payment and a programme), with five running
// totals and three marks per row: to pay ("S/N"), as paper ("Papel") and for
// publication at Nacional Financiera ("Publicación"). A click on a mark goes
// through its marking procedure, and the row is read again afterwards, the
// totals changing by what it adds to them (a selection read again while
// nothing was written to the database shows the totals it had, without adding
// them up again); the mass pay marking and its
// removal read the list again; "Publicacion parcial" opens the publication
// dialog beside the panel. The panel writes nothing itself. It stays open
// beside the menu; one copy at a time.
//
//   payables::WSELEC01::Open(branch, unit, {.account = u"CAPTURA"_s, .homeBranch = 0, .homeUnit = 0});

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"

#include "payables/selection/SelectionKey.h"

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstdint>

namespace qv::data {
class Cursor;
}

namespace payables {

class WSELEC01 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    // The logged user as the panel uses it, and the accounts that may use
    // the mass marking whatever their supplier.
    struct User {
        QString account;
        short homeBranch = 0, homeUnit = 0;
        QStringList privileged;
    };

    WSELEC01();
    ~WSELEC01() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV28SucCve = 0;   // the session's branch
    short frAV27UopCve = 0;   // the session's unit
    QV_SCREEN_PARAMS(frAV28SucCve, frAV27UopCve)

    // Shows the panel beside the menu and returns at once; an open panel only
    // comes to the front.
    static void Open(short branch, short unit, const User& user);
    // What the panel reads on opening and once shown (see warm), for a user
    // of that home branch and unit: the opening's selection, its totals and
    // the look for suppliers missing from the catalog, planned ahead
    // (qv::data::Cursor::PlanAhead): the program's first readings.
    static void PlanFirstReadings(short homeBranch, short homeUnit);
    static WSELEC01* Current();

    enum Column {
        ColProvnum, ColProvnom, ColEmprempr, ColSucDesc, ColEmprsuc, ColUopRazon, ColPeriodo, ColCorefolio,
        ColCorenume, ColCorepaga, ColCorepapel, ColCoreselec, ColCorefrxs, ColCorefeve, ColCorevennafin,
        ColCorefpago, ColCoreiden, ColCoreimpc, ColCoreieps, ColCoreiva, ColCoreajufolio, ColCoreimpa,
        ColCoreimpaiva, ColCoreimpbon, ColCoreivabon, ColCoreimtot, ColCorepublicado, ColCoredescontado,
        ColCorefpagobco, ColCorenuche, ColCoreimche, ColCorectaque, ColCorenucta, ColCorenubco, ColCorebanco,
        ColAnio, ColCorestat, ColProvcls, ColCorefacto, ColCorerecurso, ColCoresolicitud
    };

    // The filters of a reading.
    struct Filters {
        short year = 0, branch = 0, unit = 0, from = 0, to = 0, cls = 0, programme = 0;
        std::int32_t number = 0;
        QString status, iden;
        bool operator==(const Filters&) const = default;
    };

    // The list read again with the filters shown (its first page), and its
    // totals over the whole list (taken in a step of their own right after
    // the grid is shown, or at once when something needs them first).
    void Reload();
    qv::Currency Total(int which);
    bool TotalsPending() const { return totalsPending_; }

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    void customEvent(QEvent* e) override;

private:
    // What a row adds to each of the five totals.
    using Share = std::array<qv::Currency, 5>;

    Filters filters() const;
    // The list read again, at least `atLeast` rows of it.
    void reload(int atLeast);
    void showTotals();
    // The totals sent ahead by the last reading, taken and shown.
    void takeTotals();
    void warm();
    void dropTotals();
    void keepTotals();
    static Share shareOf(qv::data::Cursor& c);
    static QVariantList rowValues(qv::data::Cursor& c);
    void addRow(qv::data::Cursor& c);
    bool refreshRow(qv::screens::Bookmark bm, const payables::selection::ContraReciboKey& key);
    void readOn();
    void fieldChanged(const QString& field);
    void fieldLeft(const QString& field);
    void lookupSupplier();
    void markClicked(int row, int column);
    void mass(const QString& action);
    void refreshAccess();
    bool privileged() const;

    User user_;
    qv::Currency totals_[5];
    QHash<qv::screens::Bookmark, Share> shares_;   // each row's share of the totals
    Filters read_;                                 // the filters of the last reading
    payables::selection::ContraReciboKey lastRead_;   // the last row read of it
    qint32 nextLine_ = 0;
    bool blocked_ = false;
    bool stale_ = false;
    bool loading_ = false;
    bool massOpen_ = false;   // the supplier lookup opened the mass marking
    bool totalsPending_ = false;   // the totals statement sent ahead, not taken yet
    QString totalsCursor_;         // its cursor
    QByteArray lookedAt_;          // the mark it looked for missing suppliers at ("" when it did not)
    QByteArray readAt_;            // the mark the last reading's totals were added up at
    bool sendTotals_ = false;      // the totals go out with the first row of the reading
};

} // namespace payables
