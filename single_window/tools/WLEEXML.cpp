/*
 * Totals the Importe attributes of two kinds of element in an XML file and shows each sum in a
 * message. The form's read action and menu command 7 both lead to Read, which walks the file node
 * by node and lets Add check and sum each amount. The totals stay in the object for its accessors
 * and are zeroed when a reading fails.
 */
#include "single_window/tools/WLEEXML.h"

#include "runtime/core/Decimal.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/net/XmlReader.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdint>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

const FormDecl& WLEEXML::Declaration()
{
    // The action names here must match those given to OnAction in the constructor. Btn_cancel has
    // none, since it closes the form by itself.
    static const FormDecl decl{
        .object = u"WLEEXML"_s,
        .caption = u"Lee Xml"_s,
        .left = 0,
        .top = 0,
        .width = 5460,
        .height = 2370,
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"read"_s},
                    {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
                    {.name = u"Btn_help"_s, .text = u"Ayuda"_s, .action = u"help"_s}},
        .actions = {u"read"_s, u"refresh"_s, u"help"_s},
        .escapeCloses = true,
    };
    return decl;
}

WLEEXML::WLEEXML() : RequestForm(Declaration())
{
    OnAction(u"read"_s, [this] { Read(); });
    OnAction(u"refresh"_s, [] {});   // nothing to show again
    OnAction(u"help"_s, [this] {
        // sendEvent delivers the key before it returns and takes no ownership, so the event can
        // live on the stack. The button thus follows the same path as pressing F1.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &f1);
    });
}

void WLEEXML::QVMoveMnu(int n)
{
    if (n == 7)
        Read();
}

// Both limits are checked before anything is written, so a refused amount leaves last and total as
// they were. An empty result means success.
QString WLEEXML::Add(const QString& text, qv::Currency& last, qv::Currency& total)
{
    // A text that is not a number counts 0, as the amount reads it.
    bool number = false;
    const qv::Decimal d = qv::Decimal::fromText(text, &number);
    // Starts true for a text that is not a number: "abc" adds 0 and sets last to 0. For a number,
    // fromDecimal decides.
    bool fits = !number;
    const qv::Currency amount = number ? qv::Currency::fromDecimal(d, &fits) : qv::Currency();
    if (!fits)
        return u"pasa del mayor importe"_s;
    std::int64_t sum = 0;
    // The builtin reports overflow without wrapping into total, because the sum goes to a separate
    // variable first.
    if (__builtin_add_overflow(total.raw(), amount.raw(), &sum))
        return u"lleva su total más allá del mayor importe"_s;
    last = amount;
    total = qv::Currency::fromRaw(sum);
    return {};
}

bool WLEEXML::Read(const QString& fileName)
{
    // Every reading starts from zero: confirming twice shows the same totals.
    concepts_ = transfers_ = lastConcept_ = lastTransfer_ = qv::Currency();
    // Counts nodes of every type from 1, so the number in the message is the node's position in
    // the file.
    count_ = 1;
    qv::net::QVXmlReader reader;
    bool ok = reader.OpenFile(fileName);
    QString beyond;   // the amount past what an amount holds, and where
    if (ok && reader.Read() == 1) {
        root_ = reader.Name();
        do {
            const QString name = qv::Trim(reader.Name());
            // End tags carry the same name; taking start elements only keeps an amount from being
            // considered twice.
            if (reader.NodeType() == qv::net::XmlNodeType::StartElement) {
                const bool isConcept = name == u"ecc12:ConceptoEstadoDeCuentaCombustible"_s;
                if (isConcept || name == u"ecc12:Traslado"_s) {
                    const QString text = qv::Trim(reader.AttributeByName(u"Importe"_s));
                    qv::Currency& last = isConcept ? lastConcept_ : lastTransfer_;
                    qv::Currency& total = isConcept ? concepts_ : transfers_;
                    const QString why = Add(text, last, total);
                    if (!why.isEmpty()) {
                        // The four-argument arg fills all places in one pass, so a "%2" inside the
                        // file's text is not replaced.
                        beyond = u"el Importe \"%1\" del elemento %2 (%3) %4"_s.arg(text, QString::number(count_), name, why);
                        break;
                    }
                }
            }
            ++count_;
        } while (reader.Read() == 1);
    }
    // The loop stops at any result other than 1, so Sound has the last word on whether the reading
    // counts.
    ok = ok && reader.Sound();
    reader.Close();
    // Tested before ok, so an amount that is too large gets its own message rather than the
    // general one.
    if (!beyond.isEmpty()) {
        concepts_ = transfers_ = qv::Currency();
        qv::ShowMessage(u"No se leyó el archivo "_s + fileName + u": "_s + beyond + u"."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    if (!ok) {
        concepts_ = transfers_ = qv::Currency();
        qv::ShowMessage(u"No se pudo leer el archivo "_s + fileName + u"."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    qv::ShowMessage(u"Total Importe -> "_s + qv_stdfu_mod::StrNumber(concepts_, 12, 2), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    qv::ShowMessage(u"Total Traslado -> "_s + qv_stdfu_mod::StrNumber(transfers_, 12, 2), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return true;
}

} // namespace single_window
