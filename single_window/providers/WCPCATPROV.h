#pragma once
// WCPCATPROV, the provider catalog panel of one group ("Catálogo de
// proveedores de bienes y servicios" or "... de maíz y servicios
// inherentes"). It lists nothing until the clerk gives an RFC, a number or a
// name (any of them matching lists a provider), within the chosen status.
// From here providers are added (WCPINSERTAPROV), changed and deleted
// (TCPPROVEEDORES), picked as filters (WCPLISTAPROV) and, by branch-1 users,
// the group's catalog exported as a spreadsheet (RVUCATALOGO_MOD).

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"

#include <QDate>

namespace single_window {

class WCPCATPROV : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WCPCATPROV();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short frAV5SucCve = 0;   // the user's branch
    short frAV6UopCve = 0;   // the user's operative unit
    QString frAV7Usuario;    // the user's account
    short frAV8Grupo = 0;    // provider group: 1 goods and services, 2 maize
    QV_SCREEN_PARAMS(frAV5SucCve, frAV6UopCve, frAV7Usuario, frAV8Grupo)

    bool Qv_Enter_exec() override;
    // The export file's name for a day: BIENES_S1_U5_150324.XLS.
    static QString ExportName(short group, short branch, short unit, const QDate& day);

protected:
    void QVPrepare() override;
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void add();
    void change(const QString& mode);
    void prompt();
    void exportCatalog();
};

} // namespace single_window
