#include "payables/contra_recibo_elaboration/PCPACTFACTURA_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/Dialogs.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPACTFACTURA_MOD {

namespace {

const QString kObject = u"PCPACTFACTURA"_s;
const QString kKey = u"aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND empralma = ? "
                     "AND tiporne = ? AND notent = ? AND linea = ?"_s;

struct Key {
    short aniio, branch, unit, provcls;
    std::int32_t provnum;
    QString empralma;
    short tiporne;
    std::int32_t notent;
    short linea;
};

void bindKey(Cursor& c, int from, const Key& k)
{
    c.SetShort(from, k.aniio).SetShort(from + 1, k.branch).SetShort(from + 2, k.unit).SetShort(from + 3, k.provcls)
        .SetLong(from + 4, k.provnum).SetText(from + 5, k.empralma).SetShort(from + 6, k.tiporne)
        .SetLong(from + 7, k.notent).SetShort(from + 8, k.linea);
}

Key keyRead(const Cursor& c, int from)
{
    // linea, notent, tiporne, empralma, provnum, provcls, emprsuc, emprempr, aniio
    return {c.GetShort(from + 8), c.GetShort(from + 7), c.GetShort(from + 6), c.GetShort(from + 5),
            c.GetLong(from + 4),  c.GetText(from + 3),  c.GetShort(from + 2), c.GetLong(from + 1),
            c.GetShort(from)};
}

// The new invoice number of the line, when the line is there with that rubro:
// 0 written, 101 no such line, else the status that stopped it.
int invoice(const Key& key, short rubro, const QString& factur)
{
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00162"_s, kObject,
        u"SELECT rubro, linea, notent, tiporne, empralma, provnum, provcls, emprsuc, emprempr, aniio, factur "
        "FROM ZEP.CARGA1 WHERE "_s + kKey + u" AND rubro = ?"_s);
    bindKey(sel, 1, key);
    sel.SetShort(10, rubro);
    int st = sel.FetchFirst();
    if (st == 0 && sel.GetShort(1) != rubro)
        st = 101;
    if (st == 0) {
        const Key read = keyRead(sel, 2);
        Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00163"_s, kObject,
            u"UPDATE ZEP.CARGA1 SET factur = ? WHERE "_s + kKey);
        // An empty number is kept as the system's empty text.
        upd.SetText(1, factur.trimmed().isEmpty() ? u" "_s : factur.left(15));
        bindKey(upd, 2, read);
        st = upd.Execute();
        upd.SetClosable();
    }
    sel.SetClosable();
    return st;
}

// The line's three CFDI emptied, while it still waits for its contra-recibo:
// 0 written, 101 no such line, else the status that stopped it.
int resetCfdi(const Key& key, short rubro)
{
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00164"_s, kObject,
        u"SELECT status1, rubro, linea, notent, tiporne, empralma, provnum, provcls, emprsuc, emprempr, aniio, "
        "FacturUUID, FacturUUID2, FacturUUID3 FROM ZEP.CARGA1 WHERE "_s + kKey + u" AND rubro = ? AND status1 = 'C'"_s);
    bindKey(sel, 1, key);
    sel.SetShort(10, rubro);
    int st = sel.FetchFirst();
    if (st == 0 && (sel.GetShort(2) != rubro || sel.GetText(1) != u"C"_s))
        st = 101;
    if (st == 0) {
        const Key read = keyRead(sel, 3);
        // Still pending when written: a line issued meanwhile keeps its CFDI.
        Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00165"_s, kObject,
            u"UPDATE ZEP.CARGA1 SET FacturUUID = ?, FacturUUID2 = ?, FacturUUID3 = ? WHERE "_s + kKey +
                u" AND status1 = 'C'"_s);
        upd.SetText(1, u" "_s).SetText(2, u" "_s).SetText(3, u" "_s);
        bindKey(upd, 4, read);
        st = upd.Execute();
        upd.SetClosable();
    }
    sel.SetClosable();
    return st;
}

void info(const QString& text)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace

bool Execute(short aniio, short branch, short unit, short provcls, std::int32_t provnum, const QString& empralma,
             short rubro, short tiporne, std::int32_t notent, short linea, const QString& factur, short mode)
{
    QStringList values{QString()};
    short cancelled = 0;
    qv_askm_mod::AskParameters(1, u"Actualiza número de factura en el keld"_s, {2}, {2},
                               {u"Esta opción modificara el registro, desea continuar (S/N)."_s}, values,
                               {u"@!"_s}, {0}, cancelled);
    if (cancelled == -1)
        return false;
    if (values.value(0).trimmed() != u"S"_s) {
        info(u"El documento NO se modificó..."_s);
        return false;
    }
    const Key key{aniio, branch, unit, provcls, provnum, empralma, tiporne, notent, linea};
    qv::data::UnitOfWork work;
    int st = 101;
    if (mode == 1)
        st = invoice(key, rubro, factur);
    else if (mode == 2)
        st = resetCfdi(key, rubro);
    if (st == 101)
        return false;   // no such line: nothing to change
    // The change is told once it is committed; a change that failed is told
    // too, nothing of it kept.
    if (st == 0)
        st = work.Commit();
    if (st == 0)
        info(u"Se modificó el registro..."_s);
    else if (st == 103)
        info(qv::data::HeldMessage(
            u"El documento está siendo modificado por otro usuario; NO se modificó, intente más tarde..."_s,
            u"NO se modificó, intente más tarde"_s));
    else
        info(u"El documento NO se modificó: %1..."_s.arg(qv::data::RefusalCause(st)));
    return st == 0;
}

} // namespace PCPACTFACTURA_MOD
