#pragma once
// WSELECCIONACANAL, "Buscar Canal ": picks one sales channel of
// CATALOGOS.CANAL and returns its key and description (0 and an empty text
// when closed without a choice). The channels are listed by description from
// the key filter up, a page at a time; the description filter keeps the
// channels whose description contains the typed text, whatever the letter
// case ("%" and "_" act as wildcards). No buttons: Enter or a double click
// chooses, Esc closes; a changed filter takes effect when the grid gets the
// focus or on F5.
//
//   revenue::WSELECCIONACANAL prompt;
//   prompt.QVObjDsp(channel, description);   // short&, QString&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QRegularExpression>
#include <QString>

class QKeyEvent;

namespace revenue {

class WSELECCIONACANAL : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WSELECCIONACANAL();
    ~WSELECCIONACANAL() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV5CveCan = 0;
    QString frAV6DescCan;
    QV_SCREEN_PARAMS(frAV5CveCan, frAV6DescCan)

    void Reload();
    void Choose();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // True when the filters typed differ from those of the list shown.
    bool filtersChanged();

    QRegularExpression pattern_;   // the description test of the list under way
    QString loadedFilter_;
    short loadedKey_ = -1;
};

} // namespace revenue
