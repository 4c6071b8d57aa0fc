/*
 * Looks a client up with a query chosen by client type and copies the row into the caller's
 * variables. Each call clears found, reads a control row whose values go unused, then runs the
 * case for the type; for employees a second query may overrule the first. The Get calls take a
 * column's position in the SELECT list, counted from 1, so a change to a list must be matched in
 * the reads below it.
 */
#include "revenue/lookups/PTIPCLIEN_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"

namespace PTIPCLIEN_MOD {

using qv::data::Cursor;

namespace {
const QString kObject = QStringLiteral("PTIPCLIEN");
}

void Execute(short branch, short unit, short warehouse, short clientType, int client,
             int& number, QString& name, QString& rfc, QString& address1, QString& address2, QString& city,
             short& found, QString& providerPostalCode, short& providerPaymentMethod,
             short& paymentForm, QString& paymentMethodKey, QString& cfdiUse, QString& postalCode)
{
    // Cleared before any query, so a missing client or a type outside 1 to 3 returns 0 and not the
    // caller's earlier value.
    found = 0;
    qvcsgral_MOD::ConnectOnce();

    // The warehouse control row of the work area is read first; it does not
    // change the answer.
    Cursor& ctl = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P05322"), kObject,
                                  QStringLiteral("SELECT cralmace, crsucurs, crempres FROM ZEP.CONTROL2 "
                                                 "WHERE crempres = ? AND crsucurs = ? AND cralmace = ?"));
    ctl.SetShort(1, branch);
    ctl.SetShort(2, unit);
    ctl.SetShort(3, warehouse);
    qv::data::IgnoreStatus(ctl.FetchFirst(), "read-only: the control row does not change the answer");
    ctl.SetClosable();

    switch (clientType) {
    case 1: {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::Connempleados, QStringLiteral("P05323"), kObject,
                                    QStringLiteral("SELECT Succve, UniCve, ExNum, ExNomCompleto, ExRFC, AreaCve "
                                                   "FROM PLONDA.EMPLEADO_VIEW WHERE ExNum = ? AND Succve = ? "
                                                   "AND UniCve = ? ORDER BY ExNum"));
        c.SetFetchSize(10);
        c.SetLong(1, client);
        c.SetShort(2, branch);
        c.SetShort(3, unit);
        // Should several rows come back, each overwrites the one before, so the last one stays.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            number = c.GetLong(3);
            name = c.GetText(4);
            rfc = c.GetText(5);
            found = 1;
        }
        c.SetClosable();
        // Both limits are included: branches 20 and 39 run this second query, branch 40 keeps the
        // result above. The query has no branch or unit condition, only company 3 and the employee
        // number.
        if (branch >= 20 && branch <= 39) {
            // The consolidated employees of company 3 decide for these branches.
            Cursor& e = Cursor::Declare(
                qvmdlcon_MOD::Connfinan, QStringLiteral("P05324"), kObject,
                QStringLiteral("SELECT Exp_NumEmp, Exp_NumEmpresa, Exp_NombreCompleto, EXP_RFC "
                               "FROM ZOZIDIZER3.EMPLEADOCONSOLIDADO WHERE Exp_NumEmpresa = 3 AND Exp_NumEmp = ? "
                               "ORDER BY Exp_NumEmpresa, Exp_NumEmp"));
            e.SetLong(1, client);
            if (e.FetchFirst() == 0) {
                number = e.GetLong(1);
                name = e.GetText(3);
                rfc = e.GetText(4);
                found = 1;
            } else {
                // Withdraws a match made by the first query: in branch 25 an employee listed there
                // but absent from company 3 ends as not found.
                found = 0;
            }
            e.SetClosable();
        }
        break;
    }
    case 2: {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P05325"), kObject,
            QStringLiteral("SELECT nemp, UopCve, SucCve, descemp, rfcempr, domici, domici2, ciudad, c_CveFormaPago, "
                           "c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte FROM ZEP.CATEMP "
                           "WHERE SucCve = ? AND UopCve = ? AND nemp = ? ORDER BY SucCve, UopCve, nemp"));
        // The bind order follows the WHERE clause (branch, unit, client), although the SELECT list
        // begins with the client number.
        c.SetShort(1, branch);
        c.SetShort(2, unit);
        c.SetLong(3, client);
        if (c.FetchFirst() == 0) {
            number = c.GetLong(1);
            name = c.GetText(4);
            rfc = c.GetText(5);
            address1 = c.GetText(6);
            address2 = c.GetText(7);
            city = c.GetText(8);
            // Payment data and postal code of a diverse client go to outputs of their own; the
            // provider case fills providerPaymentMethod and providerPostalCode instead.
            paymentForm = c.GetShort(9);
            paymentMethodKey = c.GetText(10);
            cfdiUse = c.GetText(11);
            postalCode = c.GetText(12);
            found = 1;
        }
        c.SetClosable();
        break;
    }
    case 3: {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P05326"), kObject,
            QStringLiteral("SELECT provcls, provnum, provnom, provrfc, provdir, provcol, provpob, provcp, "
                           "PROVMETODOPAGO FROM ZEP.PROV WHERE provcls = 1 AND provnum = ? ORDER BY provcls, provnum"));
        // The client number is the only parameter: providers are looked up without regard to
        // branch or unit.
        c.SetLong(1, client);
        if (c.FetchFirst() == 0) {
            number = c.GetLong(2);
            name = c.GetText(3);
            rfc = c.GetText(4);
            address1 = c.GetText(5);
            address2 = c.GetText(6);
            city = c.GetText(7);
            providerPostalCode = c.GetText(8);
            providerPaymentMethod = c.GetShort(9);
            found = 1;
        }
        c.SetClosable();
        break;
    }
    default:
        break;
    }
}

} // namespace PTIPCLIEN_MOD
