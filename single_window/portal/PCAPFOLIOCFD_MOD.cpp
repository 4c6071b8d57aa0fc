#include "single_window/portal/PCAPFOLIOCFD_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QDate>

using qv::data::Cursor;

namespace PCAPFOLIOCFD_MOD {

namespace {

const QString kObject = QStringLiteral("PCAPFOLIOCFD");

Cursor& declare(const QString& name, const QString& sql)
{
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
}

qv::Currency cents(const qv::Currency& v) { return qv_stdfu_mod::Round(v, 2); }

} // namespace

short ContraReciboType(short branch) { return branch >= 20 && branch <= 39 ? 4 : 0; }

QString Execute(const Document& d)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const QString rfc = qv::Trim(d.rfc), number = qv::Trim(d.number), uuid = qv::Trim(d.uuid);
    const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10) + QStringLiteral(" 00:00:00");

    // The supplier's header for the branch and unit.
    Cursor& head = declare(QStringLiteral("PW0401"),
                           QStringLiteral("SELECT FProvrfc FROM ZEP.FFACTURAS WHERE SucCve = ? AND UopCve = ? AND "
                                          "FProvrfc = ?"));
    head.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc);
    const bool hasHead = head.FetchFirst() == 0;
    head.SetClosable();
    if (!hasHead) {
        Cursor& add = declare(QStringLiteral("PW0402"),
                              QStringLiteral("INSERT INTO ZEP.FFACTURAS (SucCve, UopCve, FProvrfc) VALUES (?, ?, ?)"));
        add.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc);
        add.Execute();   // another session's header is as good
        add.SetClosable();
    }

    // The CFDI recorded meanwhile under another document is not recorded twice.
    Cursor& byUuid = declare(QStringLiteral("PW0403"),
                             QStringLiteral("SELECT SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc FROM ZEP.FFACTURAS1 "
                                            "WHERE FFolioFiscal = ? ORDER BY SucCve, UopCve, FProvrfc, FactNumero, "
                                            "Fatipodoc"));
    byUuid.SetText(1, uuid);
    QString elsewhere;
    for (int st = byUuid.FetchFirst(); st == 0 && elsewhere.isEmpty(); st = byUuid.FetchNext())
        if (byUuid.GetShort(1) != d.branch || byUuid.GetShort(2) != d.unit || qv::Trim(byUuid.GetText(3)) != rfc
            || qv::Trim(byUuid.GetText(4)) != number || byUuid.GetShort(5) != d.type)
            elsewhere = qv::Trim(byUuid.GetText(4));
    byUuid.SetClosable();
    if (!elsewhere.isEmpty()) {
        work.Rollback();
        return QStringLiteral("El C.F.D.I. %1 ya fue capturado como el documento %2; no se capturó de nuevo.")
            .arg(uuid, elsewhere);
    }

    Cursor& row = declare(QStringLiteral("PW0404"),
                          QStringLiteral("SELECT FFolioFiscal FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
                                         "FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
    row.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc).SetText(4, number).SetShort(5, d.type);
    const bool present = row.FetchFirst() == 0;
    const QString storedUuid = present ? qv::Trim(row.GetText(1)) : QString();
    row.SetClosable();
    const QString taken = QStringLiteral("El documento %1 del proveedor ya fue capturado en otra sesión con otro "
                                         "C.F.D.I.; no se capturó.").arg(number);
    if (present && storedUuid != uuid) {
        work.Rollback();
        return taken;
    }

    const QString set = QStringLiteral(
        "FechaFact = ?, FactConcep = ?, FAreaResp = ?, FImporteBru = ?, FIVA = ?, FimpoTot = ?, Fselect = 'S', "
        "Fstatus = 'C', Ftasaiva = ?, FTUA = ?, FReteniva = ?, FRetenISR = ?, FRetHotel = ?, FIepsTotal = ?, "
        "FFolioFiscal = ?, FDepositoReintegro = ?, FGarantia = ?, FVencimiento = ?, FDiaHabil = ?, "
        "FProximoViernes = ?, FNo_Empresa = ?, FUsuarioCap = ?");
    Cursor& w = present
        ? declare(QStringLiteral("PW0405"),
                  QStringLiteral("UPDATE ZEP.FFACTURAS1 SET ") + set
                      + QStringLiteral(" WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? AND "
                                       "Fatipodoc = ?"))
        : declare(QStringLiteral("PW0406"),
                  QStringLiteral("INSERT INTO ZEP.FFACTURAS1 (FechaFact, FactConcep, FAreaResp, FImporteBru, FIVA, "
                                 "FimpoTot, Fselect, Fstatus, Ftasaiva, FTUA, FReteniva, FRetenISR, FRetHotel, "
                                 "FIepsTotal, FFolioFiscal, FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, "
                                 "FProximoViernes, FNo_Empresa, FUsuarioCap, SucCve, UopCve, FProvrfc, FactNumero, "
                                 "Fatipodoc, FTipoCR, factpartida, FechaFact1, FNomAreaResp, FactCR, FactFecheq, "
                                 "FCEGAP, FNumBco, FNumeCta, FNumChe, Ffepublicado, FFecPres, FDiasVen) VALUES "
                                 "(?, ?, ?, ?, ?, ?, 'S', 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, 0, '0001-01-01 00:00:00', ' ', 0, '0001-01-01 00:00:00', 0, 0, ' ', 0, "
                                 "'0001-01-01 00:00:00', '0001-01-01 00:00:00', 0)"));
    int p = 1;
    w.SetDateTime(p++, today).SetText(p++, d.concepto).SetLong(p++, d.area);
    w.SetCurrency(p++, cents(d.subtotal)).SetCurrency(p++, cents(d.vat)).SetCurrency(p++, cents(d.total));
    w.SetCurrency(p++, cents(d.vatRate)).SetCurrency(p++, cents(d.tua + d.yr));
    w.SetCurrency(p++, cents(d.retainedVat)).SetCurrency(p++, cents(d.retainedIsr));
    w.SetCurrency(p++, cents(d.otherRetentions)).SetCurrency(p++, cents(d.ieps));
    w.SetText(p++, uuid).SetCurrency(p++, cents(d.depositAmount)).SetShort(p++, d.deposit);
    w.SetDate(p++, d.due).SetShort(p++, d.workingDays).SetShort(p++, d.nextFriday).SetShort(p++, d.company);
    w.SetText(p++, d.user);
    w.SetShort(p++, d.branch).SetShort(p++, d.unit).SetText(p++, rfc).SetText(p++, number).SetShort(p++, d.type);
    if (!present)
        w.SetShort(p++, ContraReciboType(d.branch));
    const int st = w.Execute();
    w.SetClosable();
    if (st != 0) {   // another session recorded the number meanwhile
        work.Rollback();
        return taken;
    }
    work.Commit();
    return {};
}

} // namespace PCAPFOLIOCFD_MOD
