/*
 * Compares what the lines of a contra-recibo add up to with the electronic invoices behind them,
 * and hands a matching draft, or a definitive copy without that comparison, to the print routines.
 * QVObjDsp stores the branch, unit and supplier before the form runs, and the queries on notes,
 * lines and persons bind them as keys. Both print buttons end in print, which first calls
 * signatories so that names and posts follow the current list choice. The ticks and the
 * observation are read from the screen at that moment, and the ticks are cleared afterwards.
 */
#include "payables/contra_recibo_print/WCPIMPOCR.h"

#include "payables/contra_recibo_print/PRECIBO_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"


using namespace Qt::StringLiterals;
using namespace qv::screens;
using qv::data::Cursor;

namespace payables {

// The same constant names a field in Declaration and reads it through Values(), so both sides stay
// in step. Declaration copies these strings on its first call, which therefore has to come after
// the static objects of this file are initialised.
const QString WCPIMPOCR::kNumber = u"edtQVVRecibo"_s;
const QString WCPIMPOCR::kPago = u"cmbQVVPago"_s;
const QString WCPIMPOCR::kElab = u"cmbQVVElab"_s;
const QString WCPIMPOCR::kAuto = u"cmbQVVAuto"_s;
const QString WCPIMPOCR::kOb = u"chkQVVOb"_s;
const QString WCPIMPOCR::kImpFactura = u"chkQVVImpfactura"_s;
const QString WCPIMPOCR::kObserv = u"edtQVVObserv"_s;

namespace {

// Returns a reference to one flag shared by the whole process, so QVObjDsp can both test and set
// it. It is a yes or no, not a count.
bool& panelOpen()
{
    static bool open = false;
    return open;
}

} // namespace

const FormDecl& WCPIMPOCR::Declaration()
{
    // The list keys carry meaning outside this declaration: in Pago, key 1 becomes "C" in print,
    // and in Elaboro and Autorizo key 0 is the "-" entry that stands for nobody. The action names
    // here must match those bound in the constructor.
    static const FormDecl decl{
        .object = u"WCPIMPOCR"_s,
        .caption = u"Imprimir contra recibo"_s,
        .helpTopic = u"HLP_WCPImpoCR.htm"_s,
        .left = 45,
        .top = 375,
        .width = 7965,
        .height = 3705,
        .fields = {{.name = kNumber, .caption = u"Contra recibo:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = u"#####0;-####0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
                   {.name = kPago, .caption = u"Pago:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = u"Central"_s}, {.key = 2, .caption = u"Local"_s}},
                    .newRow = false},
                   {.name = kElab, .caption = u"Elaboro:"_s, .kind = FormFieldKind::List,
                    .source = {.read = WCPIMPOCR::elabEntries}, .initial = 2},
                   {.name = kAuto, .caption = u"Autorizo:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = 0, .caption = u"-"_s}}, .source = {.read = WCPIMPOCR::autoEntries},
                    .initial = 1},
                   {.name = kOb, .caption = u"  Guardar observación"_s, .kind = FormFieldKind::Tick},
                   {.name = kImpFactura, .caption = u"  Generar factura"_s, .kind = FormFieldKind::Tick,
                    .newRow = false},
                   {.name = kObserv, .caption = u"Observación:"_s, .kind = FormFieldKind::Text, .chars = 60,
                    .length = 255, .lines = 3}},
        .buttons = {{.name = u"Btn_enter"_s, .text = u"CR   Previo"_s, .action = u"previo"_s},
                    {.name = u"Btn_cr_historico"_s, .text = u"CR   Definitivo"_s, .action = u"definitivo"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"previo"_s, u"definitivo"_s},
        .escapeCloses = true,
    };
    return decl;
}

WCPIMPOCR::WCPIMPOCR() : RequestForm(Declaration())
{
    OnAction(u"previo"_s, [this] { previo(); });
    OnAction(u"definitivo"_s, [this] { definitivo(); });
}

void WCPIMPOCR::QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum, const QString& status)
{
    if (panelOpen())
        return;
    panelOpen() = true;
    WCPIMPOCR panel;
    // These keys have to be in place before the form runs, because QVStart and people bind them in
    // their queries.
    panel.branch_ = branch;
    panel.unit_ = unit;
    panel.provcls_ = provcls;
    panel.provnum_ = provnum;
    panel.status_ = status;
    // The qualified name is needed: the static QVObjDsp of this class hides the base's one without
    // arguments. The call lasts until the panel closes, so the flag is lowered only then.
    panel.QVScreen::QVObjDsp();
    panelOpen() = false;
}

// Resets what the panel looks up by itself. The keys and the status set by QVObjDsp are left
// alone, since nothing in the form would fill them again.
void WCPIMPOCR::qv_Init_all()
{
    RequestForm::qv_Init_all();
    provNom_.clear();
    elabName_.clear();
    elabPost_.clear();
    autoName_.clear();
    autoPost_.clear();
}

// Reads the persons of the panel's branch and unit in ascending number. With withoutZero a person
// numbered 0 is left out, which keeps him from being taken for the "-" entry.
QList<WCPIMPOCR::Person> WCPIMPOCR::people(const QString& cursor, bool withoutZero) const
{
    QList<Person> list;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, u"WCPIMPOCR"_s,
                                withoutZero ? u"SELECT numero, UopCve, SucCve, emplea, puesemplea FROM ZEP.PERSONAS "
                                              "WHERE (SucCve = ? and UopCve = ?) AND (numero <> 0) ORDER BY SucCve, "
                                              "UopCve, numero"_s
                                            : u"SELECT numero, UopCve, SucCve, emplea, puesemplea FROM ZEP.PERSONAS "
                                              "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve, numero"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch_).SetShort(2, unit_);
    // Positions follow the SELECT: 1 is numero, 4 is emplea, 5 is puesemplea. A change to the
    // column list must keep them or move these reads too.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        list << Person{c.GetShort(1), c.GetText(4), c.GetText(5)};
    c.SetClosable();
    return list;
}

// Elaboro: the persons by descending number, then "-".
QList<FormEntry> WCPIMPOCR::elabEntries(const DeclaredForm& form)
{
    QList<FormEntry> entries;
    // If the form's parent is not this panel there is no branch or unit to read by, and the list
    // holds just "-". Otherwise prepending turns the query's order round: numbers 1, 2, 5 become
    // 5, 2, 1.
    if (const auto* panel = qobject_cast<const WCPIMPOCR*>(form.parent())) {
        for (const Person& p : panel->people(u"W00213"_s, false))
            entries.prepend({.key = int(p.number), .caption = p.name});
    }
    entries << FormEntry{.key = 0, .caption = u"-"_s};
    return entries;
}

// Autorizo: "-", then the persons by number.
QList<FormEntry> WCPIMPOCR::autoEntries(const DeclaredForm& form)
{
    // The "-" is not added here; it is the fixed entry of kAuto in Declaration.
    QList<FormEntry> entries;
    if (const auto* panel = qobject_cast<const WCPIMPOCR*>(form.parent()))
        for (const Person& p : panel->people(u"W00213"_s, false))
            entries << FormEntry{.key = int(p.number), .caption = p.name};
    return entries;
}

void WCPIMPOCR::QVStart()
{
    RequestForm::QVStart();
    // The supplier's paying level and name, from its delivery-note headers.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00212"_s, u"WCPIMPOCR"_s,
                                u"SELECT T1.aniio, T1.provnum, T1.provcls, T1.emprsuc, T1.emprempr, T2.provent, "
                                "T2.provnom FROM (ZEP.CARGA T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND "
                                "T2.provnum = T1.provnum) WHERE (T1.provcls = ? and T1.provnum = ?) AND (T1.emprempr = "
                                "?) AND (T1.emprsuc = ?) ORDER BY T1.provcls, T1.provnum"_s);
    c.SetFetchSize(10);
    c.SetShort(1, provcls_).SetLong(2, provnum_).SetShort(3, branch_).SetShort(4, unit_);
    // A supplier can have several headers, and the last row fetched decides the level and the
    // name. With no header at all this stays an invalid QVariant, and the name is left as it was.
    QVariant pago;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        pago = int(c.GetShort(6));
        provNom_ = c.GetText(7);
    }
    c.SetClosable();
    Values().SetKey(kPago, pago);
    Values().ShowAll();
    if (QWidget* w = Values().Widget(kNumber))
        w->setFocus();
}

// Looks up the name and post of the two persons chosen. The old values are cleared first, because
// key 0 matches nobody and must print blank instead of the previous signer.
void WCPIMPOCR::signatories()
{
    elabName_.clear();
    elabPost_.clear();
    autoName_.clear();
    autoPost_.clear();
    const int elab = Values().KeyNumber(kElab);
    const int autoriza = Values().KeyNumber(kAuto);
    for (const Person& p : people(u"W00219"_s, true)) {
        if (p.number == elab) {
            elabName_ = p.name;
            elabPost_ = p.post;
        }
        // A separate test, not an else: one person may have both prepared and authorised.
        if (p.number == autoriza) {
            autoName_ = p.name;
            autoPost_ = p.post;
        }
    }
}

void WCPIMPOCR::print(bool draft)
{
    signatories();
    // The print routines take their arguments by non-const reference, so they get local copies and
    // cannot change the panel's keys. The names and posts are passed as the members themselves,
    // and a supplier name changed by the routine stays in the panel.
    short branch = branch_, unit = unit_, cls = provcls_;
    std::int32_t number = Values().WholeOf(kNumber), supplier = provnum_;
    // Key 1 alone gives "C"; whatever else the list returns, a missing choice included, goes out
    // as "L".
    QString iden = Values().KeyNumber(kPago) == 1 ? u"C"_s : u"L"_s;
    // Text made of blanks alone becomes empty. Otherwise only the blanks at the end are cut, so "
    // abc  " is sent as "  abc".
    QString observ = Values().TextOf(kObserv).trimmed().isEmpty() ? QString() : Values().TextOf(kObserv);
    while (observ.endsWith(u' '))
        observ.chop(1);
    short ob = Values().Ticked(kOb) ? 1 : 0;
    short impFactura = Values().Ticked(kImpFactura) ? 1 : 0;
    QString status = status_;
    if (draft)
        PRECIBO_MOD::Execute(branch, unit, number, cls, supplier, provNom_, iden, observ, ob, autoName_, autoPost_,
                             elabName_, elabPost_, status, impFactura);
    else
        PCRECIBO_MOD::Execute(branch, unit, number, cls, supplier, provNom_, iden, observ, ob, autoName_, autoPost_,
                              elabName_, elabPost_, status, impFactura);
    // The routine may have replaced the text with a stored one, so the screen shows what came
    // back.
    Values().SetText(kObserv, observ);
}

void WCPIMPOCR::previo()
{
    const std::int32_t number = Values().WholeOf(kNumber);
    if (number == 0) {
        Values().ShowAll();
        qv::ShowMessage(u"Para continuar con la impresión debe capturar un número de contra recibo valido..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The lines' amounts.
    qv::Currency lines;
    // This filter and the one of the UUID query below must stay the same, otherwise the two totals
    // would cover different lines.
    Cursor& c = Cursor::Declare(conn, u"W00214"_s, u"WCPIMPOCR"_s,
                                u"SELECT empralma, notent, linea, tiporne, status1, crecib, provnum, provcls, emprsuc, "
                                "emprempr, observ, impieps, ivarne, imprne, aniio FROM ZEP.CARGA1 WHERE (status1 <> "
                                "'P' and ( tiporne <> 22 and tiporne <> 24)) AND (emprempr = ?) AND (emprsuc = ?) AND "
                                "(provcls = ?) AND (provnum = ?) AND (crecib = ?) ORDER BY aniio, emprempr, emprsuc, "
                                "provcls, provnum"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch_).SetShort(2, unit_).SetShort(3, provcls_).SetLong(4, provnum_).SetLong(5, number);
    // Adds imprne, ivarne and impieps: 100.00 + 16.00 + 0.00 gives 116.00. The ISR and the
    // rounding, which count in a line's net on the entry screen, are not part of this total.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        lines += c.GetCurrency(14) + c.GetCurrency(13) + c.GetCurrency(12);
    c.SetClosable();

    // The CFDI of the lines: each UUID once per column.
    qv::Currency cfdi;
    const short cfdiConn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCFDI);
    Cursor& one = Cursor::Declare(cfdiConn, u"W00218"_s, u"WCPIMPOCR"_s,
                                  u"SELECT CFDIUUID, CFDITIPO, CFDIMONTOTOTAL, CFDICOMPROBANTETIPO, CFDIFOLIO, CFDISERIE "
                                  "FROM CFD.CFDI WHERE CFDIUUID = ? ORDER BY CFDIUUID, CFDISERIE, CFDIFOLIO"_s);
    const struct { const char16_t* cursor; const char16_t* column; } columns[] = {
        {u"W00215", u"FacturUUID"}, {u"W00216", u"FacturUUID2"}, {u"W00217", u"FacturUUID3"}};
    for (const auto& col : columns) {
        const QString column = QString::fromUtf16(col.column);
        // Both %1 marks take the column name. Sorting by that column brings equal UUIDs together,
        // and the loop below depends on it.
        Cursor& u = Cursor::Declare(
            conn, QString::fromUtf16(col.cursor), u"WCPIMPOCR"_s,
            u"SELECT aniio, empralma, notent, linea, emprempr, emprsuc, provcls, provnum, crecib, tiporne, status1, "
            "observ, %1 FROM ZEP.CARGA1 WHERE (emprempr = ?) AND (emprsuc = ?) AND (provcls = ?) AND (provnum = ?) "
            "AND (crecib = ?) AND (status1 <> 'P' and ( tiporne <> 22 and tiporne <> 24)) ORDER BY %1"_s.arg(column));
        u.SetFetchSize(10);
        u.SetShort(1, branch_).SetShort(2, unit_).SetShort(3, provcls_).SetLong(4, provnum_).SetLong(5, number);
        QStringList uuids;
        QString previous;
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext()) {
            const QString uuid = u.GetText(13).trimmed();
            // Comparing with the previous value is enough on sorted rows: A, A, B yields A, B. As
            // previous starts empty for each column, a UUID present in two columns counts in both.
            if (uuid.isEmpty() || uuid == previous)
                continue;
            previous = uuid;
            uuids << uuid;
        }
        u.SetClosable();
        for (const QString& uuid : uuids) {
            one.SetText(1, uuid);
            // Cleared for each UUID so that one without a CFDI row adds nothing instead of
            // repeating the last amount. If several rows come back, the last one counts.
            short kind = 0;
            qv::Currency total;
            QString type;
            for (int st = one.FetchFirst(); st == 0; st = one.FetchNext()) {
                kind = one.GetShort(2);
                total = one.GetCurrency(3);
                type = one.GetText(4).toUpper().trimmed();
            }
            one.SetClosable();
            // An INGRESO of kind 4 for 1,160.00 and an EGRESO of kind 4 for 160.00 leave 1,000.00.
            // Kind 2 turns both signs round, and other pairings leave the total as it is.
            if ((type == u"INGRESO" && kind == 4) || (type == u"EGRESO" && kind == 2))
                cfdi += total;
            else if ((type == u"EGRESO" && kind == 4) || (type == u"INGRESO" && kind == 2))
                cfdi -= total;
        }
    }

    // The match must be exact; a difference of one cent stops the draft. A number without lines
    // compares zero with zero and goes on to the print routine.
    if (lines != cfdi) {
        Values().ShowAll();
        qv::ShowMessage(u"No se puede generar la impresión del contra recibo, los importes no coinciden: Total RNE "_s
                            + qv_stdfu_mod::StrNumber(lines, 14, 2) + u"  Total Factura Electrónica  "_s
                            + qv_stdfu_mod::StrNumber(cfdi, 14, 2),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        print(true);
    }
    // Cleared after a refusal as well as after a print, so storing the observation or generating
    // the invoice has to be ticked again for the next run.
    Values().SetTicked(kOb, false);
    Values().SetTicked(kImpFactura, false);
    Values().ShowAll();
}

// Skips the comparison made in previo; a number other than zero is the one condition here, and the
// print routine decides the rest.
void WCPIMPOCR::definitivo()
{
    if (Values().WholeOf(kNumber) == 0) {
        Values().ShowAll();
        qv::ShowMessage(u"Para continuar con la impresión del contra recibo debe capturar un número valido..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    print(false);
    Values().SetTicked(kOb, false);
    Values().SetTicked(kImpFactura, false);
    Values().ShowAll();
}

} // namespace payables
