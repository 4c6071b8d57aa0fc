#pragma once
// WXCONSULTA, "Consultas a Movimientos de CODI": the request lines of funds
// dispersion, narrowed by optional ranges (branch, unit, payment-request date,
// payment date, budget item, amount) and single values (authorisation letter
// number, the request's unique folio, procedure level), listed page by page
// in a grid ordered by branch, unit, folio, year, request date, budget item
// and area. "Enviar Consulta a Excel" (menu id "rptexcel") writes the same
// selection to "CONSULTACODI.XLS" in the output folder and opens it. A user
// of a branch above 1 queries only the own branch. The panel writes nothing
// to the database and is shown without waiting.
//
//   WXCONSULTA panel; panel.QVObjDsp(branch, unit);

#include "treasury/reports/MovementQuery.h"

#include "runtime/screens/WorkPanel.h"

#include <QString>
#include <utility>

namespace treasury::reports {

class WXCONSULTA : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WXCONSULTA();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short branch = 0;   // the working branch (back unchanged)
    short unit = 0;     // not used (back unchanged)
    QV_SCREEN_PARAMS(branch, unit)

    // The filter values as last taken from the fields.
    MovementFilters Filters() const;
    // The statement of the grid for these filters: cursor name and text.
    static std::pair<QString, QString> Statement(const MovementFilters& filters);

    // "Enviar Consulta a Excel": the file of the filters, then the desktop opens it.
    void Export();
    bool Qv_Enter_exec() override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void QVStart() override;
    void QVActivated() override;
    void EnterButton() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void takeFilters();
};

// Puts the panel's declarations in the screen registry.
void RegisterMovementQueryScreens();

} // namespace treasury::reports
