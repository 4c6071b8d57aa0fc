#pragma once
// The panel "Imprimir contra recibo" of a supplier: its contra-recibos by
// status, their draft ("CR   Previo") and definitive ("CR   Definitivo") print.
//
// The clerk types the contra-recibo number, chooses who prepared and who
// authorised it, the paying level and an observation, and asks for a print.
// "CR   Previo" first checks that the lines of the number add up to the CFDI
// linked to them (each UUID counted once per UUID column, an income of kind 4
// or an expense of kind 2 adding, the opposite subtracting); "CR   Definitivo"
// prints without that check. The panel itself writes nothing.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <QString>

#include <cstdint>

namespace payables {

class WCPIMPOCR : public qv::screens::RequestForm {
    Q_OBJECT
public:
    // Opens the panel and returns when it closes; a call while it is open
    // returns at once. status: "C", "I" or "P", the caller's status filter.
    static void QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum, const QString& status);

    static const qv::screens::FormDecl& Declaration();
    static const QString kNumber, kPago, kElab, kAuto, kOb, kImpFactura, kObserv;

    WCPIMPOCR();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    struct Person {
        short number = 0;
        QString name, post;
    };
    QList<Person> people(const QString& cursor, bool withoutZero) const;
    static QList<qv::screens::FormEntry> elabEntries(const qv::screens::DeclaredForm& form);
    static QList<qv::screens::FormEntry> autoEntries(const qv::screens::DeclaredForm& form);
    void previo();
    void definitivo();
    void signatories();
    void print(bool draft);

    short branch_ = 0, unit_ = 0, provcls_ = 0;
    std::int32_t provnum_ = 0;
    QString status_, provNom_;
    QString elabName_, elabPost_, autoName_, autoPost_;
};

} // namespace payables
