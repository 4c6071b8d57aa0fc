#pragma once
// WCONSULTACRPUBLICA, "Consutla de contra recibos listos para su
// publicación": the single-window contra-recibos of the user's type that are
// current ("C"), carry a ZAVOD and are neither exported nor published. A tick
// in "Publicar" is written to the contra-recibo at once; "Marcar Todo" and
// "Desmarcar Todo" tick or clear the panel's rows only; "Enviar para su
// Publicación" gives every ticked row the folio, the publication date (the
// server's date at the panel's start) and its Nafin due date, as not
// negotiable or negotiable, and lists the rest again.
//
// The user's type: 3 for the accounts of the setting PublicationType3Users
// of [UPELDORIX], 0 for every other.

#include "single_window/nafin/PublicationPanel.h"

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WCONSULTACRPUBLICA : public PublicationPanel {
    Q_OBJECT
public:
    WCONSULTACRPUBLICA();
    ~WCONSULTACRPUBLICA() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6Id = 0;
    QString frAV5Usuario;
    QV_SCREEN_PARAMS(frAV6Id, frAV5Usuario)

    short ContraReciboType() const { return type_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    qv::data::Cursor& ListCursor() override;

private:
    void send();

    short type_ = 0;
    qv::Date published_;
};

} // namespace single_window
