#pragma once
// The payment-request letter of the single window's payment requests: one
// output per run holding one or two letters (the cheque letter, then the
// transfer letter on a new page), each with the page header of its title,
// number and date on every page.
//
//   single_window::PaymentLetterOutput out;
//   if (!out.Open(u"Envío de contra-recibos de servicios para su pago"_s)) return;
//   out.Print(chequeLetter);
//   out.Print(transferLetter);
//   out.Close();

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <array>
#include <memory>

namespace qv::report {
class ReportRun;
}

namespace single_window {

struct LetterSignature {
    QString name;
    QString post;
};

struct PaymentRequestLetter {
    enum class Variant { Maize, Services };
    Variant variant = Variant::Services;
    QString title;
    std::int32_t number = 0;
    qv::Date date;
    QString addressee;
    QString request;
    QString observation;   // maize only
    qv::Currency amount;
    QString amountInWords;
    QString paragraph;   // maize: the concept paragraph; services: paragraph 1
    QString listHeading;
    QString list;
    QString closing;
    // Maize: left and right; services: left, middle and right.
    std::array<LetterSignature, 3> signatures;
};

// "Fecha: 7 de Septiembre de 2026".
QString LetterDateText(const qv::Date& date);
// The list cut into printed lines of at most 105 characters, broken at blanks
// where there are any.
QStringList LetterListLines(const QString& list);

class PaymentLetterOutput {
public:
    PaymentLetterOutput();
    ~PaymentLetterOutput();
    PaymentLetterOutput(const PaymentLetterOutput&) = delete;
    PaymentLetterOutput& operator=(const PaymentLetterOutput&) = delete;

    // The viewer, maximised, letter paper portrait. False when the engine
    // refuses the document: nothing is drawn.
    bool Open(const QString& documentName);
    // One letter from a new page.
    void Print(const PaymentRequestLetter& letter);
    void Close();

private:
    int header(qv::report::ReportRun& run);
    std::unique_ptr<qv::report::ReportRun> run_;
    const PaymentRequestLetter* current_ = nullptr;
};

} // namespace single_window
