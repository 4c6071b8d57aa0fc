#pragma once
// The grid, marks and send shared by the two panels that publish
// single-window contra-recibos on the productive-chains platform (the
// selection for publication and the conversion of expired contra-recibos to
// negotiable): one row per contra-recibo with its supplier, its "Publicar"
// mark and its publication data; a rule that keeps out of the grid the rows
// already published or due at Nafin; a tick that writes the contra-recibo's
// mark at once (PMARCASELEPUBLICAR_MOD); and the send, which gives every
// ticked row its publication data (PASIGNANAFIN_MOD, the rows read locked and
// written by set) in one unit of work and
// lists the contra-recibos again. A row that another program changed
// meanwhile is left as that program left it, and the user is told.
//
//   class WPANEL : public PublicationPanel {
//       WPANEL() : PublicationPanel(Declaration(), {...menu...}, {...tick...}) {}
//       qv::data::Cursor& ListCursor() override;   // declared and bound
//   };

#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/AccountList.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::data {
class Cursor;
}

namespace single_window {

class PublicationPanel : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    enum Column { ColProvnume, ColProvNom, ColNumCore, ColPublicar, ColStatus, ColFecha, ColVence, ColTotal,
                  ColZavod, ColFolio, ColPublicado, ColVenNafin, ColSucCve, ColUopCve, ColRfc };

    // The contra-recibos listed again from the database.
    void Reload();

    // The columns every statement of these panels reads, in the grid's order
    // after its four first (type, mark, RFC, unit): T1 is ZEP.CONTRAR1, T2
    // ZEP.CPPROVEEDORES.
    static QString ListColumns();
    // The accounts of a setting of section [UPELDORIX] (comma-separated; an
    // account compared trimmed).
    static qv::AccountList Accounts(const QString& setting);
    // The date part of the database server's date and time.
    static qv::Date ServerToday();

protected:
    PublicationPanel(const qv::screens::FormDecl& form, QList<qv::screens::PanelMenuEntry> menu,
                     qv::screens::PanelTickDecl tick);
    ~PublicationPanel() override;

    // The panel's list statement, declared and bound for this load.
    virtual qv::data::Cursor& ListCursor() = 0;
    // Every ticked row given its publication data; nothing without a folio.
    void Send(int folio, const qv::Date& published, short mode, const qv::Date& conversion);
    // The panels' hooks: refresh and confirm read the list again, a tick
    // marks its contra-recibo, published rows stay out. A panel changes the
    // ones it has its own of.
    qv::screens::DeclaredPanelHooks PublicationHooks();

private:
    void mark(qv::screens::Bookmark row, bool on);
};

} // namespace single_window
