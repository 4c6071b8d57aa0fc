#pragma once
// WSELECCIONACANAL, "Buscar Canal ": picks one sales channel of
// CATALOGOS.CANAL and returns its key and description (0 and an empty text
// when closed without a choice). The channels are listed by description from
// the key filter up; the description filter keeps the channels whose
// description contains the typed text, whatever the letter case ("%" and "_"
// act as wildcards). No buttons: Enter or a double click chooses, Esc closes;
// a changed filter takes effect when the grid gets the focus or on F5.
//
//   revenue::WSELECCIONACANAL prompt;
//   prompt.QVObjDsp(channel, description);   // short&, QString&

#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

class QTableView;

namespace revenue {

class WSELECCIONACANAL : public qv::QVScreen {
    Q_OBJECT
public:
    WSELECCIONACANAL();
    ~WSELECCIONACANAL() override;
    static const qv::screens::FormDecl& Filters();

    short frAV5CveCan = 0;
    QString frAV6DescCan;
    QV_SCREEN_PARAMS(frAV5CveCan, frAV6DescCan)

    QTableView* Grid() const { return grid_; }
    qv::screens::PanelGridModel* Model() const { return model_; }
    void Reload();
    void Choose();

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qv::screens::DeclaredForm* filters_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QString loadedFilter_;
    short loadedKey_ = -1;
};

} // namespace revenue
