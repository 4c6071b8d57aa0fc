#pragma once
// WWKREIMPRESIONCFDI, "Reimpresión de Comprobante Fiscal Digital por Internet":
// the user types the series, number and UUID of a stamped document of the
// branch and unit and presses "Imprimir CFDI"; when ZEP.FACT holds the
// document with exactly that fiscal folio, its print page is opened. Reads
// only; no web service.
//
// Opened from the revenue menu ("Reimpresión CFDI", Id_reimpresion_cfdi):
//     revenue::WWKREIMPRESIONCFDI screen; screen.environment = self.Environment;
//     screen.QVObjDsp(branch, unit);

#include "runtime/ui/QVScreen.h"

#include <memory>

class CFD;
class QLineEdit;
class QPushButton;

namespace revenue {

class WWKREIMPRESIONCFDI : public qv::QVScreen {
    Q_OBJECT
public:
    WWKREIMPRESIONCFDI();
    ~WWKREIMPRESIONCFDI() override;

    short frSucCve = 0;
    short frUopCve = 0;
    QV_SCREEN_PARAMS(frSucCve, frUopCve)

    QString environment;   // chooses the print page (set by the caller)

    // "Imprimir CFDI"; true when the document was found and sent to print.
    bool Print();
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    void QVMoveMnu(int n) override;

    QLineEdit* SeriesField() const { return series_; }
    QLineEdit* NumberField() const { return number_; }
    QLineEdit* UuidField() const { return uuid_; }
    QPushButton* PrintButton() const { return print_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeFields();
    void showFields();

    QLineEdit* series_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* uuid_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString seriesValue_, numberValue_, uuidValue_;
    std::shared_ptr<CFD> cfd_;
    bool busy_ = false;
};

} // namespace revenue
