#pragma once
// WGENERANAFINSA, "Cadenas productivas - Nafinsa": the single window's file
// exchange with the factoring platform. The user types a publication folio;
// the send date is the server's date at the opening. "Exportar Contra
// Recibos" writes the publication file of that folio and date (proposed as
// FB<folio>.txt in the output folder) and opens it; the two update buttons
// apply the platform's answers, discounted and not discounted, chosen as a
// workbook (.xlsx, .xls) or a pipe text (.txt).
//
//   single_window::WGENERANAFINSA panel;
//   panel.QVObjDsp(id, user, branch, company);   // int&, QString&, short&, short&

#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WGENERANAFINSA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WGENERANAFINSA();
    ~WGENERANAFINSA() override;
    static const qv::screens::FormDecl& Declaration();

    int frAV19Id = 0;
    QString frAV18Usuari;
    short frAV20SucCve = 0;
    short frAV21NoEmp = 1;
    QV_SCREEN_PARAMS(frAV19Id, frAV18Usuari, frAV20SucCve, frAV21NoEmp)

    // The contra-recibos the export of the typed folio would write.
    int ExportableCount();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void exportFile();
    void importDiscounted();
    void importNotDiscounted();
    QString askAnswer(const QString& title);

    short type_ = 0;
    qv::Date sendDate_;
    QString exportPath_;
    QString answerPath_;
};

void RegisterNafinFilesScreens();

} // namespace single_window
